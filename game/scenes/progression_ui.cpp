/*
 * Builds the progression screens of the game, from tasks, statistics and plant upgrades to unlocks
 * and the tutorial, and connects their buttons. Build creates the objects under fixed names; Wire
 * finds them again by those names, together with the GameController and the in-game menu, so it
 * must run after all of these exist. What Wire doesn't find it skips. Some buttons get their
 * handler where they are built, others in Wire. The order in which Build makes the four screens is
 * the reverse of the order in which the cancel action closes them.
 */
#include "game/scenes/progression_ui.h"

#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/field/plants_upgrades_controller.h"
#include "game/presentation/effects/image_wobble_effect.h"
#include "game/presentation/effects/panel_animation.h"
#include "game/presentation/menus/cancel_action.h"
#include "game/presentation/panels/plant_upgrades_label.h"
#include "game/presentation/panels/plant_upgrades_panel.h"
#include "game/presentation/panels/stat_label.h"
#include "game/presentation/panels/stats_menu.h"
#include "game/presentation/panels/task_label.h"
#include "game/presentation/panels/tasks_menu.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "game/progression/bonus_multiplier_button.h"
#include "game/progression/unlock_land_button.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Row heights. Task rows follow each other every 84 + 8 = 92 units; stat rows use a gap of 6 of
// their own, so every 58.
constexpr float kTaskRow = 84;
constexpr float kStatRow = 52;
constexpr float kGap = 8;

// A named box with its text in "Label" under it.
TextWobbleEffect& Caption(GameObject& parent, const std::string& name, const std::string& key,
                          Vec2 anchor, Vec2 size, Vec2 at, float fontSize,
                          Color color = UiTheme::kInk,
                          engine::TextAlign align = engine::TextAlign::Left, bool bold = false) {
  // The box carries the name and the text sits one level down in "Label", so a lookup by name
  // reaches the box first.
  GameObject& area = UiKit::Rect(parent, name, anchor, size, at);
  return UiKit::Label(area, "Label", key, fontSize, color, align, bold);
}

// Makes the button without a listener; the caller attaches one, or Wire does for the upgrade page.
// The object is called "CloseButton" whatever text `key` gives it.
engine::Button& CloseButton(GameObject& card, const std::string& key = "close") {
  return UiKit::Button(card, "CloseButton", key, ButtonStyle::Secondary, {0.5f, 1},
                       {240, UiTheme::kButtonHeight}, {0, -22});
}

TaskLabel& MakeTaskRow(GameObject& content) {
  // The place comes from the number of children before this row is added: 0 for the first, 92 for
  // the second, 184 for the third. Other children in the content would push the rows down.
  const float y = static_cast<float>(content.Children().size()) * (kTaskRow + kGap);
  GameObject& row = UiKit::Rect(content, "TaskLabel", {0.5f, 0}, {540, kTaskRow}, {0, y});
  // The row's fill leaves the pointer to what lies behind it.
  UiKit::Fill(row, UiTheme::kPaperDeep, 14).raycastTarget = false;
  UiKit::Icon(row, "Icon", "", {0, 0.5f}, {52, 52}, {12, 0});
  Caption(row, "Name", "", {0, 0}, {236, 36}, {74, 8}, 21, UiTheme::kInk, engine::TextAlign::Left,
          true);
  Caption(row, "Amount", "", {0, 0}, {236, 32}, {74, 44}, 19, UiTheme::kInkSoft);
  // Across the 540 of the row, the texts end at 310, this icon takes 330 to 374 and the button 384
  // to 528. Widening one means moving the others.
  UiKit::Icon(row, "ClaimIcon", "", {1, 0.5f}, {44, 44}, {-166, 0});
  UiKit::Button(row, "Button", "claim", ButtonStyle::Primary, {1, 0.5f}, {144, 54}, {-12, 0});
  // Added last, when the row's named children are in place.
  return row.AddComponent<TaskLabel>();
}

void BuildTaskMenu(GameObject& canvas) {
  GameObject* card = nullptr;
  auto& menu =
      MenuPanels::Make<TasksMenu>(canvas, "TaskPanel", {0.5f, 0.5f}, {620, 620}, true, card);
  MenuPanels::Title(*card, "tasks_title");
  engine::ScrollList& list = UiKit::ScrollView(*card, {572, 430}, {0, 90});
  GameObject& content = list.content->gameObject();
  // The prefab is a real row in the content and takes the first place, so while it stays there the
  // next row made lands at 92.
  menu.taskLabelPrefab = &MakeTaskRow(content);
  menu.taskLabelsParent = &content;
  // Builds a new row from scratch with the same function as the prefab, so the two can't drift
  // apart.
  menu.makeLabel = [](GameObject& parent) -> TaskLabel& { return MakeTaskRow(parent); };
  // Must equal the step MakeTaskRow uses for its rows.
  menu.rowSpacing = kTaskRow + kGap;
  menu.Listen(CloseButton(*card).onClick, [&menu] { menu.CloseMenu(); });
}

// At the side and without a dimmer: play goes on while the card is up.
void BuildUnlockCard(GameObject& canvas) {
  // Put together by hand because MenuPanels::Make rests its card at kShown, while this one rests
  // at its own offset from the left edge.
  GameObject& root = UiKit::Stretched(canvas, "UnlocksPanel");
  const Vec2 shown{16, 40};
  GameObject& card = UiKit::Card(root, "MenuPanel", {0, 0.5f}, {360, 360}, shown);
  // The hidden place is counted from the shown one: {16, 40} becomes {16, 940}. No backdrop is
  // passed.
  PanelAnimation::Add(card, shown, shown + MenuPanels::kBelow);
  auto& panel = root.AddComponent<UnlocksPanel>();
  MenuPanels::Title(card, "");
  UiKit::Icon(card, "Icon", "", {0.5f, 0}, {88, 88}, {0, 80});
  Caption(card, "Description", "", {0.5f, 0}, {316, 96}, {0, 176}, UiTheme::kBodySize - 2,
          UiTheme::kInkSoft, engine::TextAlign::Center);
  engine::Button& ok = CloseButton(card, "continue");
  panel.firstSelectedObject = &ok;
  panel.Listen(ok.onClick, [&panel] { panel.CloseMenu(); });
}

// Has no slide animation and no listeners of its own. Wire reaches the arrows and the close button
// by paths such as "PlantDetails/NextButton", so these names must change in both places.
void BuildUpgradePage(GameObject& canvas) {
  GameObject& root = UiKit::Stretched(canvas, "PlantUpgradesPanel");
  GameObject& dim = UiKit::Stretched(root, "Backdrop");
  UiKit::Fill(dim, Color::Rgb(30, 20, 10, 0.45f));
  GameObject& card = UiKit::Card(root, "PlantDetails", {0.5f, 0.5f}, {600, 640});
  UiKit::Icon(card, "Icon", "", {0.5f, 0}, {72, 72}, {0, 20});
  Caption(card, "Name", "", {0.5f, 0}, {360, 44}, {0, 96}, UiTheme::kTitleSize * 0.8f,
          UiTheme::kInk, engine::TextAlign::Center, true);
  UiKit::Button(card, "PreviousButton", "arrow_previous", ButtonStyle::Quiet, {0, 0}, {64, 64},
                {24, 44});
  UiKit::Button(card, "NextButton", "arrow_next", ButtonStyle::Quiet, {1, 0}, {64, 64}, {-24, 44});
  // Five rows of 58 at a step of 66 leave gaps of 8; the last starts at 264 and ends at 322 of
  // 330. A sixth needs a larger box as well as a new loop bound.
  GameObject& rows = UiKit::Rect(card, "Panel", {0.5f, 0}, {552, 5 * 66.0f}, {0, 152});
  // First the name of the row object, then the string its label component receives.
  const char* names[5][2] = {{"GrowTime", "upgrade_growtime"},
                             {"HarvestTime", "upgrade_harvesttime"},
                             {"Range", "upgrade_range"},
                             {"Damage", "upgrade_damage"},
                             {"Cooldown", "upgrade_cooldown"}};
  for (int i = 0; i < 5; ++i) {
    GameObject& row = UiKit::Rect(rows, names[i][0], {0.5f, 0}, {552, 58}, {0, i * 66.0f});
    UiKit::Fill(row, UiTheme::kPaperDeep, 12).raycastTarget = false;
    Caption(row, "Value", "", {0, 0.5f}, {370, 40}, {16, 0}, 21);
    UiKit::Button(row, "Button", "upgrade", ButtonStyle::Primary, {1, 0.5f}, {150, 46}, {-8, 0});
    row.AddComponent<PlantUpgradesLabel>().valueString = names[i][1];
  }
  Caption(card, "Points", "", {0.5f, 1}, {480, 36}, {0, -96}, UiTheme::kBodySize, UiTheme::kLeaf,
          engine::TextAlign::Center, true);
  CloseButton(card);
  // Added once the card and its five rows exist.
  root.AddComponent<PlantUpgradesPanel>();
}

StatLabel& MakeStatRow(GameObject& content) {
  // The same counting as for task rows, with a step of 58.
  const float y = static_cast<float>(content.Children().size()) * (kStatRow + 6);
  GameObject& row = UiKit::Rect(content, "StatLabel", {0.5f, 0}, {540, kStatRow}, {0, y});
  UiKit::Fill(row, UiTheme::kPaperDeep, 12).raycastTarget = false;
  UiKit::Icon(row, "Icon", "", {0, 0.5f}, {38, 38}, {10, 0});
  Caption(row, "Name", "", {0, 0.5f}, {380, 36}, {58, 0}, 20);
  Caption(row, "Amount", "", {1, 0.5f}, {90, 36}, {-14, 0}, 21, UiTheme::kInk,
          engine::TextAlign::Right, true);
  return row.AddComponent<StatLabel>();
}

void BuildStatsMenu(GameObject& canvas) {
  GameObject* card = nullptr;
  auto& menu =
      MenuPanels::Make<StatsMenu>(canvas, "StatsMenu", {0.5f, 0.5f}, {620, 640}, true, card);
  MenuPanels::Title(*card, "stats_title");
  // First the button's name, then the group of statistics. The group serves twice: "plants" gives
  // the text key "stats_tab_plants" and is what the click passes to ShowStats.
  const char* tabs[4][2] = {{"PlantsTab", "plants"},
                            {"ItemsTab", "items"},
                            {"ObjectsTab", "objects"},
                            {"OtherTab", "misc"}};
  for (int i = 0; i < 4; ++i) {
    // Tabs start at 24, 168, 312 and 456; the last ends at 590 on a card 620 wide, so a fifth
    // doesn't fit at this width.
    engine::Button& tab =
        UiKit::Button(*card, tabs[i][0], std::string("stats_tab_") + tabs[i][1], ButtonStyle::Quiet,
                      {0, 0}, {134, 48}, {24 + i * 144.0f, 88});
    // The handler keeps its own copy of the group, since the loop's variables are gone when the
    // click comes.
    const std::string name = tabs[i][1];
    menu.Listen(tab.onClick, [&menu, name] { menu.ShowStats(name); });
    if (i == 0) menu.firstSelectedObject = &tab;
  }
  engine::ScrollList& list = UiKit::ScrollView(*card, {572, 380}, {0, 150});
  GameObject& content = list.content->gameObject();
  menu.statLabelPrefab = &MakeStatRow(content);
  menu.statLabelsParent = &content;
  menu.makeLabel = [](GameObject& parent) -> StatLabel& { return MakeStatRow(parent); };
  // Must equal the step in MakeStatRow.
  menu.rowSpacing = kStatRow + 6;
  menu.Listen(CloseButton(*card).onClick, [&menu] { menu.CloseMenu(); });
}

// The pointer goes through: a guide never stands between the player and the field.
void PassThrough(GameObject& object) {
  // Objects without an image are passed over, but their children are still visited.
  if (auto* image = object.GetComponent<engine::Image>()) image->raycastTarget = false;
  for (const auto& child : object.Children())
    PassThrough(*child);
}

// The card of the step under way below the experience bar, and the hand pointing at what the
// bubble asks for.
void BuildTutorialCard(GameObject& canvas) {
  GameObject& root = UiKit::Stretched(canvas, "Tutorial");
  GameObject& panel = UiKit::Rect(root, "TutorialPanel", {0.5f, 0}, {540, 132}, {0, 92});
  GameObject& card = UiKit::Card(panel, "Panel", {0.5f, 0.5f}, {540, 132});
  UiKit::Icon(card, "Icon", "seedling", {0, 0.5f}, {56, 56}, {14, 0});
  Caption(card, "Title", "", {0, 0}, {440, 36}, {84, 10}, 22, UiTheme::kInk,
          engine::TextAlign::Left, true);
  Caption(card, "Description", "", {0, 0}, {440, 78}, {84, 46}, 18, UiTheme::kInkSoft);
  // Hangs from the root and not from the card, so it can be moved over the screen without taking
  // the card along.
  engine::Image& hand =
      UiKit::Icon(root, "TutorialInstructionsPointer", "Hand", {0.5f, 0.5f}, {64, 64});
  hand.raycastTarget = false;
  auto& bob = hand.gameObject().AddComponent<ImageWobbleEffect>();
  bob.wobble = true;
  bob.distanceMultiplier = {4, 8};
  // Comes last, because it reaches only the images that exist by now; one added later has to
  // switch off its own raycastTarget.
  PassThrough(root);
}

// The bubble on the field, with the tool the hint asks for beside its text.
void BuildTutorialBubble(engine::Scene& scene) {
  // An object of the scene and not of the canvas: its sizes are in world units, and it stays with
  // the field.
  GameObject& root = scene.CreateObject("TutorialInstructions");
  // Below the start area, clear of its cells and of the step's card at the top.
  root.SetPosition({0, -1.45f, 0});
  GameObject& bubbleObject = root.CreateChild("TutorialInstructionsLabel");
  auto& bubble = bubbleObject.AddComponent<engine::SpriteRenderer>("bubble", Vec2{3.6f, 0.56f});
  bubble.color = Color{1, 0.97f, 0.88f, 0.95f};
  bubble.SetSortingLayer("Foreground");
  GameObject& text = bubbleObject.CreateChild("Label");
  auto& label = text.AddComponent<engine::TextRenderer>("", 0.2f);
  label.color = Color::Rgb(74, 52, 38);
  label.outline = 0;
  label.SetSortingLayer("Foreground");
  // Within the "Foreground" layer the text is ordered at 1 and the tool pictures at 2, so that
  // they come out above the bubble.
  label.sortingOrder = 1;
  GameObject& cursors = root.CreateChild("TutorialCursors");
  // The bubble is 3.6 wide and reaches 1.8 to the left; the tool, 0.42 wide at -1.6, covers its
  // left end.
  cursors.SetLocalPosition({-1.6f, 0, 0});
  const char* hints[3][2] = {
      {"Cursors_Shovel", "Shovel"}, {"Cursors_Cloud", "Cloud"}, {"Cursors_Sun", "Sun"}};
  for (int i = 0; i < 3; ++i) {
    GameObject& hint = cursors.CreateChild(hints[i][0]);
    auto& sprite = hint.AddComponent<engine::SpriteRenderer>(hints[i][1], Vec2{0.42f, 0.42f});
    sprite.SetSortingLayer("Foreground");
    sprite.sortingOrder = 2;
    // Starts with the shovel alone; the cloud and the sun are built but hidden.
    hint.SetActive(i == 0);
  }
}

// An input line needs a text to write into, so the Text is made first and its address handed to
// the field.
void BuildConsole(GameObject& canvas) {
  GameObject& field = UiKit::Rect(canvas, "CheatsInput", {0.5f, 1}, {620, 46}, {0, -104});
  UiKit::Fill(field, Color::Rgb(40, 30, 24, 0.85f), 10);
  GameObject& area = UiKit::Stretched(field, "Text", 10);
  auto& text = area.AddComponent<engine::Text>();
  text.fontSize = 22;
  text.color = UiTheme::kWhite;
  text.align = engine::TextAlign::Left;
  field.AddComponent<engine::InputField>().textComponent = &text;
}

// Both buttons bring their behaviour as a component, so Wire has nothing to connect for them.
void BuildRewardButtons(GameObject& canvas) {
  engine::Button& bonus =
      UiKit::Button(canvas, "BonusMultiplierButton", "bonus_button", ButtonStyle::Primary, {1, 0},
                    {168, 60}, {-16, 326}, "star");
  bonus.gameObject().AddComponent<BonusMultiplierButton>();
  engine::Button& land =
      UiKit::Button(canvas, "UnlockLandButton", "free_land", ButtonStyle::Secondary, {0, 1},
                    {220, 58}, {16, -86}, "gift");
  land.gameObject().AddComponent<UnlockLandButton>();
}

// Round buttons down the right side, under the clock.
void BuildMenuButtons(GameObject& canvas) {
  // First the name by which Wire finds the button, then its icon's sprite. The buttons start at
  // 106, 178 and 250; the last ends at 314, just above the bonus button at 326.
  const char* buttons[3][2] = {
      {"TasksButton", "trophy"}, {"PlantUpgradesButton", "sparkle"}, {"StatsButton", "chart"}};
  for (int i = 0; i < 3; ++i) {
    engine::Button& button = UiKit::Button(canvas, buttons[i][0], "", ButtonStyle::Secondary,
                                           {1, 0}, {64, 64}, {-16, 106 + i * 72.0f});
    // These buttons show a picture alone, so the empty text area is switched off.
    if (auto* area = button.gameObject().FindChild("LabelArea")) area->SetActive(false);
    UiKit::Icon(button.gameObject(), "Icon", buttons[i][1], {0.5f, 0.5f}, {44, 44});
  }
}

// Null both when the object is missing and when it lacks the component, so callers need a single
// check.
template <class T>
T* On(engine::Scene& scene, const char* name) {
  GameObject* object = scene.Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}

// The pad's East button closes the topmost of these screens, unless the in-game menu is open
// over them (it closes first). Escape is the menu key on the keyboard and leaves them be.
void WireCancel(engine::Scene& scene) {
  GameObject* canvas = scene.Find("GameCanvas");
  if (!canvas) return;
  // Looked up once and kept by the action below. A screen that doesn't exist yet stays null there
  // and won't be closed by it.
  auto* unlocks = On<UnlocksPanel>(scene, "UnlocksPanel");
  auto* tasks = On<TasksMenu>(scene, "TaskPanel");
  auto* stats = On<StatsMenu>(scene, "StatsMenu");
  auto* upgrades = On<PlantsUpgradesController>(scene, "GameController");
  auto* menu = On<GUIPanel>(scene, "InGameMenu");
  auto& cancel = canvas->CreateChild("ProgressionCancel").AddComponent<CancelAction>();
  // The pointers are copied and the scene is held by reference, so the screens and the scene must
  // outlive this action.
  cancel.action = [=, &scene] {
    const engine::InputAction* menuKey = scene.GetEngine().input().actions().Find("Menu");
    // The first test keeps a press of the menu key from also closing a screen; the second leaves
    // the press to the in-game menu. Past them, one press closes one screen: with statistics open
    // over tasks, the first closes statistics and the second tasks.
    if ((menuKey && menuKey->WasPressedThisFrame()) || (menu && menu->show)) return;
    // In drawing order, the last drawn first.
    if (unlocks && unlocks->show) {
      unlocks->CloseMenu();
    } else if (upgrades && upgrades->show) {
      // Goes through the controller, which holds the shown state of the upgrade page.
      upgrades->Show(false);
    } else if (stats && stats->show) {
      stats->CloseMenu();
    } else if (tasks && tasks->show) {
      tasks->CloseMenu();
    }
  };
}

}  // namespace

// The small controls come first and the large screens after them, so the screens are drawn on top.
// If the last four calls change places, the chain in WireCancel must change with them.
void ProgressionUi::Build(engine::Scene& scene, GameObject& canvas) {
  BuildMenuButtons(canvas);
  BuildRewardButtons(canvas);
  BuildTutorialCard(canvas);
  BuildTutorialBubble(scene);
  BuildConsole(canvas);
  BuildTaskMenu(canvas);
  BuildStatsMenu(canvas);
  BuildUpgradePage(canvas);
  BuildUnlockCard(canvas);
}

// Call it after Build, with the GameController and the in-game menu already in the scene; nothing
// is looked up again later.
void ProgressionUi::Wire(engine::Scene& scene) {
  WireCancel(scene);
  auto* upgrades = On<PlantsUpgradesController>(scene, "GameController");
  auto* tasks = On<TasksMenu>(scene, "TaskPanel");
  auto* stats = On<StatsMenu>(scene, "StatsMenu");
  auto* page = On<PlantUpgradesPanel>(scene, "PlantUpgradesPanel");
  const auto click = [&scene](const char* name) -> engine::Button* {
    return On<engine::Button>(scene, name);
  };
  // A missing menu or button leaves just that pair unconnected.
  if (tasks) {
    if (auto* button = click("TasksButton"))
      tasks->Listen(button->onClick, [tasks] { tasks->ToggleShow(); });
  }
  if (stats) {
    if (auto* button = click("StatsButton"))
      stats->Listen(button->onClick, [stats] { stats->ToggleShow(); });
  }
  // Both are needed: the page owns the listeners, and the controller does the work.
  if (upgrades && page) {
    if (auto* button = click("PlantUpgradesButton"))
      page->Listen(button->onClick, [upgrades] { upgrades->ToggleShow(); });
    // Paths are relative to the page. The close button calls the same ToggleShow as the button
    // that opens the page, so the controller decides which way it goes.
    const std::pair<const char*, void (PlantsUpgradesController::*)()> actions[] = {
        {"PlantDetails/PreviousButton", &PlantsUpgradesController::PreviousPlant},
        {"PlantDetails/NextButton", &PlantsUpgradesController::NextPlant},
        {"PlantDetails/CloseButton", &PlantsUpgradesController::ToggleShow}};
    for (const auto& entry : actions) {
      // A plain copy: lambdas may not capture a structured binding everywhere yet.
      const auto step = entry.second;
      // A click on "NextButton" thus runs NextPlant on the controller through the stored member
      // pointer; a path that leads nowhere is skipped.
      if (auto* button = page->gameObject().GetComponentAt<engine::Button>(entry.first))
        page->Listen(button->onClick, [upgrades, step] { (upgrades->*step)(); });
    }
  }
}

}  // namespace game
