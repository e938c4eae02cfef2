/*
 * Builds the game's interface as a tree of named objects under one canvas and wires its buttons to
 * the panels they open. Small helpers assemble the HUD cards, the two shop lists and the phone,
 * then attach the component that runs each piece once its children exist, so object names are part
 * of the contract with those components. The shop lists come before the phone, whose button
 * listeners hold references to them, and the menus come last, tied together by pointers and a
 * shared cancel action. Rows and floating labels needed later are made through factory functions
 * handed to the panels and label controllers. Canvas offsets grow rightwards and downwards, so
 * pieces anchored to the bottom or right edge use negative ones.
 */
#include "game/scenes/game_ui.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "game/core/utils.h"
#include "game/presentation/hud/action_toggle.h"
#include "game/presentation/menus/cancel_action.h"
#include "game/presentation/hud/day_time_panel.h"
#include "game/presentation/hud/experience_bar.h"
#include "game/presentation/hud/fps_counter.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/shop/inventory_page.h"
#include "game/presentation/shop/object_button.h"
#include "game/presentation/shop/objects_panel.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/presentation/hud/land_buy_label.h"
#include "game/presentation/hud/money_label.h"
#include "game/presentation/menus/options_menu.h"
#include "game/presentation/effects/panel_animation.h"
#include "game/presentation/shop/phone_panel.h"
#include "game/presentation/labels/pick_up_label.h"
#include "game/presentation/labels/pick_up_labels_controller.h"
#include "game/presentation/hud/poop_label.h"
#include "game/presentation/hud/screen_notice.h"
#include "game/presentation/shop/seed_button.h"
#include "game/presentation/shop/seeds_panel.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/labels/tool_tip_label.h"
#include "game/presentation/labels/world_label.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Row height plus gap is the distance from one row to the next: 78 + 8 = 86 for the shop lists and
// 48 + 8 = 56 for the bag. The row makers and the panels' rowSpacing both use these sums, so they
// stay in step when a value here changes.
constexpr float kRowHeight = 78;
constexpr float kRowGap = 8;
constexpr float kBagRowHeight = 48;

// A text straight on an object (no extra child), as the read-outs find their labels by name.
TextWobbleEffect& TextOn(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 size,
                         Vec2 at, float fontSize, Color color, engine::TextAlign align,
                         bool bold = false, bool wobble = false) {
  GameObject& object = UiKit::Rect(parent, name, anchor, size, at);
  auto& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  // The lower limit for the font size is capped by the size itself, so a text asked for at 10 gets
  // a minimum of 10 and not 12.
  text.minFontSize = std::min(fontSize, 12.0f);
  text.color = color;
  text.align = align;
  text.bold = bold;
  // The effect is attached even when wobble is false, because callers use the returned reference
  // to set the text or to reach the object and its other components.
  auto& effect = object.AddComponent<TextWobbleEffect>();
  effect.wobble = wobble;
  return effect;
}

// The amount is two texts, the shadow shifted by 2 in both directions from the ink one. The change
// text hangs on the HUD and not on the card: the card ends at 16 + 230 = 246, and the change
// starts just past it at 252.
void BuildMoney(GameObject& hud) {
  GameObject& card = UiKit::Card(hud, "MoneyPanel", {0, 0}, {230, 64}, {16, 16});
  UiKit::Icon(card, "Icon", "coin", {0, 0.5f}, {44, 44}, {12, 0});
  GameObject& root = UiKit::Rect(card, "MoneyLabel", {0, 0.5f}, {150, 50}, {66, 0});
  auto& shadow = TextOn(root, "Shadow", {0, 0.5f}, {150, 50}, {2, 2}, 32,
                        Color::Rgb(40, 26, 14, 0.18f), engine::TextAlign::Left, true);
  auto& amount = TextOn(root, "Amount", {0, 0.5f}, {150, 50}, {0, 0}, 32, UiTheme::kInk,
                        engine::TextAlign::Left, true, true);
  auto& change = TextOn(hud, "MoneyChange", {0, 0}, {120, 36}, {252, 30}, 26, UiTheme::kSun,
                        engine::TextAlign::Left, true);
  auto& label = root.AddComponent<MoneyLabel>();
  // The effect's own label pointer may still be unset at this point, so the text is then taken
  // from the object, where TextOn has put it.
  label.parent = shadow.label ? shadow.label : shadow.gameObject().GetComponent<engine::Text>();
  label.amount = &amount;
  label.changeLabel = change.gameObject().GetComponent<engine::Text>();
}

void BuildExperience(GameObject& hud) {
  GameObject& card = UiKit::Card(hud, "ExperiencePanel", {0.5f, 0}, {440, 64}, {0, 16});
  GameObject& root = UiKit::Stretched(card, "ExperienceBar");
  // A side of 46 with a corner radius of 23 makes the badge a full circle. Changing one of the two
  // numbers means changing the other.
  auto badge = [&](const char* name, Vec2 anchor, Vec2 at) {
    GameObject& circle = UiKit::Rect(root, name, anchor, {46, 46}, at);
    UiKit::Fill(circle, UiTheme::kLeaf, 23).raycastTarget = false;
    auto& text = circle.AddComponent<engine::Text>();
    text.fontSize = 24;
    text.bold = true;
    text.color = UiTheme::kWhite;
    circle.AddComponent<TextWobbleEffect>();
  };
  badge("CurrentLevelLabel", {0, 0.5f}, {10, 0});
  badge("NextLevelLabel", {1, 0.5f}, {-10, 0});
  GameObject& bar = UiKit::Rect(root, "Bar", {0.5f, 0.5f}, {300, 26});
  UiKit::Fill(bar, UiTheme::kTrack, 13).raycastTarget = false;
  // With anchors from 0 to 1 and no size delta the fill covers the whole bar. Its pivot is on the
  // left edge, so narrowing it moves the right end while the left end stays put.
  GameObject& mask = bar.CreateChild("Mask");
  auto& maskRect = mask.AddComponent<engine::RectTransform>();
  maskRect.anchorMin = {0, 0};
  maskRect.anchorMax = {1, 1};
  maskRect.pivot = {0, 0.5f};
  maskRect.sizeDelta = {0, 0};
  UiKit::Fill(mask, UiTheme::kSun, 13).raycastTarget = false;
  TextOn(bar, "Label", {0.5f, 0.5f}, {300, 26}, {}, 18, UiTheme::kInk, engine::TextAlign::Center,
         true);
  root.AddComponent<ExperienceBar>();
}

// The components here sit on the stretched child and not on the card, so the names of the icon and
// texts have to stay below that child. The season's caption is parented to the season icon itself
// and moves with it.
void BuildDayTime(GameObject& hud) {
  GameObject& card = UiKit::Card(hud, "DayTimeCard", {1, 0}, {260, 76}, {-16, 16});
  GameObject& root = UiKit::Stretched(card, "DayTimePanel");
  engine::Image& season = UiKit::Icon(root, "SeasonImage", "spring", {0, 0.5f}, {56, 56}, {10, -6});
  TextOn(season.gameObject(), "Label", {0.5f, 1}, {90, 20}, {0, 16}, 15, UiTheme::kInkSoft,
         engine::TextAlign::Center, true);
  UiKit::Icon(root, "ClockIcon", "clock", {0, 0}, {26, 26}, {84, 12});
  TextOn(root, "ClockLabel", {0, 0}, {120, 34}, {116, 8}, 28, UiTheme::kInk,
         engine::TextAlign::Left, true);
  TextOn(root, "DayLabel", {0, 0}, {150, 28}, {86, 42}, 20, UiTheme::kInkSoft,
         engine::TextAlign::Left);
  root.AddComponent<DayTimePanel>();
}

// The seed the shovel plants next, shown by the plants controller.
void BuildNextSeed(GameObject& hud) {
  // Continues the bottom row after the fertiliser card, which ends at 16 + 130 = 146; a gap of 10
  // gives 156.
  GameObject& card = UiKit::Card(hud, "NextSeedPanel", {0, 1}, {64, 56}, {156, -16});
  UiKit::Icon(card, "PlantIcon", "carrot", {0.5f, 0.5f}, {42, 42});
}

// The object the hammer builds next, shown by the objects controller while one is chosen.
void BuildNextObject(GameObject& hud) {
  // The seed card ends at 156 + 64 = 220, so 230 keeps the same gap of 10. The icon has no card of
  // its own: 21 up plus half of 46 puts its middle 44 above the edge, level with the cards at 16
  // plus half of 56.
  UiKit::Icon(hud, "ObjectIcon", "", {0, 1}, {46, 46}, {230, -21});
}

// The frame rate, for bug reports: hidden until F3.
void BuildFrameRate(GameObject& hud) {
  auto& text = TextOn(hud, "FPSCounter", {0, 0}, {200, 50}, {20, 96}, 18, UiTheme::kInk,
                      engine::TextAlign::Left, true);
  text.gameObject().AddComponent<FPSCounter>();
  text.gameObject().SetActive(false);
  // The toggle sits on the HUD, which stays active, because the counter starts inactive and could
  // not be relied on to notice the key that should switch it on.
  auto& toggle = hud.AddComponent<ActionToggle>();
  toggle.actionName = "FrameRate";
  toggle.target = &text.gameObject();
}

// Where a screenshot went, for a few seconds.
void BuildScreenNotice(GameObject& hud) {
  // The experience card above ends at 16 + 64 = 80, so 92 leaves the notice 12 clear of it.
  auto& text = TextOn(hud, "ScreenNotice", {0.5f, 0}, {760, 30}, {0, 92}, 18, UiTheme::kInk,
                      engine::TextAlign::Center, true);
  text.gameObject().AddComponent<ScreenNotice>();
}

void BuildFertiliser(GameObject& hud) {
  GameObject& card = UiKit::Card(hud, "PoopPanel", {0, 1}, {130, 56}, {16, -16});
  UiKit::Icon(card, "Icon", "poop", {0, 0.5f}, {40, 40}, {10, 0});
  auto& count = TextOn(card, "PoopLabel", {0, 0.5f}, {70, 40}, {56, 0}, 26, UiTheme::kInk,
                       engine::TextAlign::Left, true);
  // Gives the text a starting count of zero before the component that keeps it up to date is
  // attached.
  count.SetLabelText(0);
  count.gameObject().AddComponent<PoopLabel>();
}

// One row of a shop list: icon and name, and the price or the unlocking level.
GameObject& MakeShopRow(GameObject& content, const char* name, ToolTipLabel& hint, int index) {
  // The index sets the place in the list: row 0 is at the top and row 2 starts at 2 * 86 = 172.
  // The button gets an empty caption because the row brings its own texts.
  engine::Button& button = UiKit::Button(content, name, "", ButtonStyle::Quiet, {0.5f, 0},
                                         {404, kRowHeight}, {0, index * (kRowHeight + kRowGap)});
  GameObject& row = button.gameObject();
  // The button's built-in caption area would lie over the row's own icon and texts, so it is
  // switched off if the button has one.
  if (auto* area = row.FindChild("LabelArea")) area->SetActive(false);
  UiKit::Icon(row, "Icon", "", {0, 0.5f}, {58, 58}, {12, 0});
  TextOn(row, "Amount", {0, 0}, {200, 34}, {82, 8}, 22, UiTheme::kInk, engine::TextAlign::Left,
         true);
  GameObject& costs = UiKit::Rect(row, "CostsPanel", {1, 0.5f}, {110, 44}, {-12, 0});
  // Decoration inside the button gives up pointer hits so that a click on it still reaches the
  // row. The ring further down does the same, since it covers the whole row.
  UiKit::Fill(costs, UiTheme::kPaper, 12).raycastTarget = false;
  UiKit::Icon(costs, "Coin", "coin", {0, 0.5f}, {30, 30}, {8, 0});
  TextOn(costs, "Cost", {0, 0.5f}, {64, 36}, {42, 0}, 22, UiTheme::kInk, engine::TextAlign::Left,
         true);
  // Has the same anchor, size and offset as the costs panel, so the two cover each other. Both are
  // left active here; whoever fills the row has to show one and hide the other.
  GameObject& levels = UiKit::Rect(row, "LevelsPanel", {1, 0.5f}, {110, 44}, {-12, 0});
  UiKit::Fill(levels, Color::Rgb(226, 214, 196), 12).raycastTarget = false;
  UiKit::Icon(levels, "Lock", "lock", {0, 0.5f}, {28, 28}, {8, 0});
  TextOn(levels, "Level", {0, 0.5f}, {64, 36}, {42, 0}, 22, UiTheme::kInkSoft,
         engine::TextAlign::Left, true);
  // A ring around the entry in hand.
  GameObject& chosen = UiKit::Stretched(row, "Chosen");
  auto& ring = UiKit::Fill(chosen, UiTheme::kLeaf, UiTheme::kButtonRadius);
  ring.outline = 3;
  ring.raycastTarget = false;
  chosen.SetActive(false);
  // The rows of a list share one hint line. Just its address is kept, so the hint must live as
  // long as the rows do.
  auto& tip = row.AddComponent<ToolTip>();
  tip.toolTipLabel = &hint;
  return row;
}

// One row of the seed list: a shop row with the plant's seasons.
SeedButton& MakeSeedButton(GameObject& content, ToolTipLabel& hint, int index) {
  GameObject& row = MakeShopRow(content, "SeedButton", hint, index);
  GameObject& seasons = UiKit::Rect(row, "Seasons", {0, 0}, {140, 28}, {82, 42});
  const char* names[4][2] = {
      {"Spring", "spring"}, {"Summer", "summer"}, {"Fall", "fall"}, {"Winter", "winter"}};
  // Icons of 26 at steps of 30 start at 0, 30, 60 and 90; the last ends at 116, inside the width
  // of 140. The capitalised names are the object names, the lower-case ones the pictures.
  for (int i = 0; i < 4; ++i)
    UiKit::Icon(seasons, names[i][0], names[i][1], {0, 0.5f}, {26, 26}, {i * 30.0f, 0});
  return row.AddComponent<SeedButton>();
}

ObjectButton& MakeObjectButton(GameObject& content, ToolTipLabel& hint, int index) {
  return MakeShopRow(content, "ObjectButton", hint, index).AddComponent<ObjectButton>();
}

// A shop list on the left, clear of the field in the middle, which stays in view while
// choosing: its title, the hint line for locked entries and the scrolling rows.
GameObject& BuildShopList(GameObject& canvas, const char* name, const char* icon,
                          const char* titleKey, ToolTipLabel*& hint) {
  // Returns the scroll content, where rows go, and not the card; the hint line comes back through
  // the reference parameter. The list runs from 64 to 404 and the hint starts at 452 - 12 - 30 =
  // 410, so they do not overlap.
  GameObject& root = UiKit::Card(canvas, name, {0, 1}, {460, 452});
  auto& rect = *root.GetComponent<engine::RectTransform>();
  // Holding the card by its lower left corner makes the positions set in PlaceShopList distances
  // of its bottom edge from the bottom of the canvas.
  rect.pivot = {0, 1};
  GameObject& title = UiKit::Rect(root, "Title", {0, 0}, {300, 44}, {22, 14});
  UiKit::Icon(title, "Icon", icon, {0, 0.5f}, {36, 36});
  GameObject& titleText = UiKit::Rect(title, "Text", {0, 0.5f}, {250, 44}, {46, 0});
  UiKit::Label(titleText, "Label", titleKey, 28, UiTheme::kInk, engine::TextAlign::Left, true);
  GameObject& hintArea = UiKit::Rect(root, "Hint", {0.5f, 1}, {420, 30}, {0, -12});
  auto& hintEffect = UiKit::Label(hintArea, "Label", "", UiTheme::kSmallSize, UiTheme::kBerry);
  hint = &hintEffect.gameObject().AddComponent<ToolTipLabel>();
  engine::ScrollList& list = UiKit::ScrollView(root, {436, 340}, {0, 64});
  // The content starts one row high, matching the single row that the callers add straight away.
  list.content->sizeDelta = {0, kRowHeight};
  return list.content->gameObject();
}

// Works for both list panels because they share these field names. Shown, the card's bottom is 96
// above the canvas edge, clear of the bottom row of cards, which reaches up to 16 + 56 = 72.
// Hidden, its top is 640 - 452 = 188 below the edge, fully out of view. It starts hidden, so the
// first show has somewhere to come from.
template <class Panel>
void PlaceShopList(Panel& panel) {
  panel.rowSpacing = kRowHeight + kRowGap;
  panel.showPosition = {16, -96};
  panel.hidePosition = {16, 640};
  panel.gameObject().template GetComponent<engine::RectTransform>()->anchoredPosition =
      panel.hidePosition;
}

SeedsPanel& BuildSeeds(GameObject& canvas) {
  ToolTipLabel* hint = nullptr;
  GameObject& content = BuildShopList(canvas, "SeedsPanel", "seed_bag", "seeds_title", hint);
  MakeSeedButton(content, *hint, 0);
  // Climbs from the scroll content to the card made in BuildShopList, which is where the panel
  // component belongs. The three steps depend on how UiKit::ScrollView nests its objects; if that
  // nesting changes, PlaceShopList would move the wrong object.
  auto& panel = content.Parent()->Parent()->Parent()->AddComponent<SeedsPanel>();
  // The hint pointer is captured by value because the local variable is gone when the panel calls
  // this later. The new row's index is the number of children already there: with the first row
  // present the next gets index 1 and starts at 86. This holds as long as rows are not taken out,
  // since a lower count would place a new row over an existing one.
  panel.makeButton = [hint](GameObject& parent) -> SeedButton& {
    return MakeSeedButton(parent, *hint, static_cast<int>(parent.Children().size()));
  };
  PlaceShopList(panel);
  return panel;
}

// Follows the same steps as BuildSeeds, so the notes there on the climb to the card, the captured
// pointer and the row index hold here too.
ObjectsPanel& BuildObjects(GameObject& canvas) {
  ToolTipLabel* hint = nullptr;
  GameObject& content = BuildShopList(canvas, "ObjectsPanel", "Hammer", "objects_title", hint);
  MakeObjectButton(content, *hint, 0);
  auto& panel = content.Parent()->Parent()->Parent()->AddComponent<ObjectsPanel>();
  panel.makeButton = [hint](GameObject& parent) -> ObjectButton& {
    return MakeObjectButton(parent, *hint, static_cast<int>(parent.Children().size()));
  };
  PlaceShopList(panel);
  return panel;
}

// One line of the bag: the item's picture, its name and how many are held.
GameObject& MakeBagRow(GameObject& content) {
  // The children are counted before the new row is created, so the row does not count itself: with
  // two rows in the bag the third starts at 2 * 56 = 112.
  const float y = static_cast<float>(content.Children().size()) * (kBagRowHeight + kRowGap);
  GameObject& row = UiKit::Rect(content, "BagRow", {0.5f, 0}, {236, kBagRowHeight}, {0, y});
  UiKit::Fill(row, UiTheme::kPaperDeep, 12).raycastTarget = false;
  UiKit::Icon(row, "Icon", "", {0, 0.5f}, {36, 36}, {8, 0});
  TextOn(row, "Name", {0, 0.5f}, {130, 30}, {52, 0}, 19, UiTheme::kInk, engine::TextAlign::Left);
  TextOn(row, "Amount", {1, 0.5f}, {50, 30}, {-10, 0}, 20, UiTheme::kInk, engine::TextAlign::Right,
         true);
  return row;
}

// Unlike the shop lists, the bag starts without rows. The note for an empty bag takes up the same
// area as the list, so it has to be hidden once there are rows.
void BuildBag(GameObject& page) {
  GameObject& note = UiKit::Rect(page, "Empty", {0.5f, 0}, {230, 60}, {0, 80});
  UiKit::Label(note, "Label", "inventory_empty", UiTheme::kSmallSize, UiTheme::kInkSoft);
  UiKit::ScrollView(page, {252, 320}, {0, 66});
  auto& bag = page.AddComponent<InventoryPage>();
  bag.makeRow = [](GameObject& parent) -> GameObject& { return MakeBagRow(parent); };
  bag.rowSpacing = kBagRowHeight + kRowGap;
}

// Makes the four pages first, then the panel component that points to them, and after that the
// tabs and buttons, whose listeners need the panel. The lists are taken by reference and have to
// outlive the phone's listeners.
PhonePanel& BuildPhone(GameObject& canvas, SeedsPanel& seeds, ObjectsPanel& objects) {
  GameObject& phone = UiKit::Card(canvas, "PhonePanel", {1, 0.5f}, {300, 540}, {-24, 10},
                                  Color::Rgb(64, 58, 72), 34);
  GameObject& screen = UiKit::Rect(phone, "Screen", {0.5f, 0.5f}, {270, 470}, {0, -8});
  UiKit::Fill(screen, UiTheme::kPaper, 22);
  GameObject& notch = UiKit::Rect(phone, "Notch", {0.5f, 0}, {80, 10}, {0, 12});
  UiKit::Fill(notch, Color::Rgb(40, 36, 46), 5).raycastTarget = false;

  // The pages all stretch over the same screen and are left active here, so choosing the visible
  // one is left to the panel's state.
  auto page = [&](const char* name, const char* titleKey) -> GameObject& {
    GameObject& p = UiKit::Stretched(screen, name, 0);
    GameObject& title = UiKit::Rect(p, "Title", {0.5f, 0}, {240, 40}, {0, 14});
    UiKit::Label(title, "Label", titleKey, 26, UiTheme::kInk, engine::TextAlign::Center, true);
    return p;
  };
  GameObject& home = page("Home", "home_greeting");
  GameObject& homeHint = UiKit::Rect(home, "Hint", {0.5f, 0}, {230, 120}, {0, 70});
  UiKit::Label(homeHint, "Label", "home_hint", UiTheme::kSmallSize + 2, UiTheme::kInkSoft);
  UiKit::Icon(home, "Sprout", "seedling", {0.5f, 0}, {110, 110}, {0, 200});

  GameObject& shop = page("Shop", "shop_title");
  engine::Button& seedsButton = UiKit::Button(shop, "SeedsButton", "seeds", ButtonStyle::Primary,
                                              {0.5f, 0}, {230, 64}, {0, 80}, "seed_bag");
  engine::Button& objectsButton =
      UiKit::Button(shop, "ObjectsButton", "objects", ButtonStyle::Primary, {0.5f, 0}, {230, 64},
                    {0, 156}, "Hammer");
  GameObject& inventory = page("Inventory", "inventory_title");
  BuildBag(inventory);
  GameObject& settings = page("Settings", "settings_title");
  engine::Button& menuButton = UiKit::Button(settings, "MenuButton", "main_menu",
                                             ButtonStyle::Secondary, {0.5f, 0}, {230, 58}, {0, 80});

  auto& panel = phone.AddComponent<PhonePanel>();
  panel.homePanel = &home;
  panel.shopPanel = &shop;
  panel.inventoryPanel = &inventory;
  panel.settingsPanel = &settings;

  GameObject& nav = UiKit::Rect(screen, "Nav", {0.5f, 1}, {250, 58}, {0, -8});
  UiKit::Fill(nav, UiTheme::kPaperDeep, 16);
  const char* tabs[4][3] = {{"HomeTab", "star", "home"},
                            {"ShopTab", "cart", "shop"},
                            {"InventoryTab", "bag", "inventory"},
                            {"SettingsTab", "gear", "settings"}};
  // Tabs of width 54 at steps of 61 start at 6, 67, 128 and 189; the last ends at 243, inside the
  // bar's 250. The third column is the state passed to ChangeState, so it must match the names
  // PhonePanel knows.
  for (int i = 0; i < 4; ++i) {
    engine::Button& tab = UiKit::Button(nav, tabs[i][0], "", ButtonStyle::Quiet, {0, 0.5f},
                                        {54, 48}, {6 + i * 61.0f, 0});
    if (auto* area = tab.gameObject().FindChild("LabelArea")) area->SetActive(false);
    UiKit::Icon(tab.gameObject(), "Icon", tabs[i][1], {0.5f, 0.5f}, {34, 34});
    // A copy for the listener to own, as it runs long after this pass of the loop has ended.
    const std::string state = tabs[i][2];
    panel.Listen(tab.onClick, [&panel, state] { panel.ChangeState(state); });
  }
  // One list at a time: they open in the same place.
  panel.Listen(seedsButton.onClick, [&seeds, &objects] {
    // The other list is closed before this one is toggled. With the objects open, a press swaps
    // the lists; with the seeds open already, it closes them.
    objects.Show(false);
    seeds.ToggleShow();
  });
  panel.Listen(objectsButton.onClick, [&seeds, &objects] {
    seeds.Show(false);
    objects.ToggleShow();
  });
  // The menu is looked up at the click because GameUi::Build creates it after the phone, so there
  // is nothing to point to yet. If no such object is found, the click does nothing.
  panel.Listen(menuButton.onClick, [&canvas] {
    if (auto* menu = canvas.GetScene().Find("InGameMenu"))
      menu->GetComponent<InGameMenu>()->Show(true);
  });

  // Slides in from the right edge; real time, as the rest of the interface.
  auto& animator = phone.AddComponent<engine::Animator>();
  animator.clock = engine::AnimationClock::Unscaled;
  auto* rect = phone.GetComponent<engine::RectTransform>();
  // The shown position repeats the one given to the card above; change both together. The card is
  // held by its right edge, so at 340 its left edge lies 340 - 300 = 40 beyond the canvas.
  const Vec2 shown{-24, 10};
  const Vec2 hidden{340, 10};
  rect->anchoredPosition = hidden;
  // The start position is recorded at time 0 of each slide and not fixed in advance, so a slide
  // that begins while the phone is part of the way carries on from there without a jump. It sits
  // behind a shared pointer because the callable cannot change its own captures and copies of it
  // must see the same value. This relies on the motion being sampled at exactly 0 when a state
  // begins.
  auto slide = [rect](Vec2 target) {
    return engine::Motion{0.3f, false, [rect, target, from = std::make_shared<Vec2>()](float s) {
                            if (s == 0) *from = rect->anchoredPosition;
                            // Capping at 1 holds the phone on its target after 0.3 seconds. The
                            // curve starts fast and ends gently: at 0.15 seconds u is 0.5 and e is
                            // 1 - 0.125 = 0.875, so most of the way is already done.
                            const float u = std::min(1.0f, s / 0.3f);
                            const float e = 1 - (1 - u) * (1 - u) * (1 - u);
                            rect->anchoredPosition = *from + (target - *from) * e;
                          }};
  };
  animator.AddState("Hidden", slide(hidden));
  animator.AddState("Shown", slide(shown));
  // The two conditions are exact opposites of the same flag, so the phone comes to rest in the
  // state that matches it and cannot swing back and forth while the flag is steady.
  animator.AddTransition("Hidden", "Shown",
                         [](const engine::Animator& a) { return a.GetBool("show"); });
  animator.AddTransition("Shown", "Hidden",
                         [](const engine::Animator& a) { return !a.GetBool("show"); });
  panel.animator = &animator;

  engine::Button& phoneButton = UiKit::Button(canvas, "PhoneButton", "", ButtonStyle::Secondary,
                                              {1, 1}, {84, 84}, {-16, -16});
  if (auto* area = phoneButton.gameObject().FindChild("LabelArea")) area->SetActive(false);
  UiKit::Icon(phoneButton.gameObject(), "Icon", "phone", {0.5f, 0.5f}, {58, 58});
  panel.Listen(phoneButton.onClick, [&panel] { panel.TogglePhone(); });
  return panel;
}

// The price over a locked tile: a small panel with the amount, both resting transparent.
void BuildLandBuyLabel(engine::Scene& scene) {
  // A scene object and not part of the canvas, because it stands over a tile: its sizes are in
  // world units, not interface units.
  GameObject& root = scene.CreateObject("LandBuyLabel");
  GameObject& panel = root.CreateChild("Panel");
  auto& bubble = panel.AddComponent<engine::SpriteRenderer>("bubble", Vec2{1.3f, 0.55f});
  bubble.color = Color{1, 0.97f, 0.88f, 0};
  bubble.SetSortingLayer("Foreground");
  GameObject& text = panel.CreateChild("Label");
  auto& price = text.AddComponent<engine::TextRenderer>("", 0.3f);
  price.color = Color::Rgb(74, 52, 38);
  price.outline = 0;
  price.SetSortingLayer("Foreground");
  // Bubble and price share a sorting layer, so the higher order is what keeps the price in front.
  price.sortingOrder = 1;
  root.AddComponent<LandBuyLabel>();
}

// Builds the objects for one floating label and returns it as the common base type. A plain label
// has its text directly under the root; the other kinds put it inside a bubble panel, so code that
// looks for the text must allow for both shapes.
WorldLabel& MakeWorldLabel(GameObject& parent, LabelsController::Kind kind) {
  GameObject& root = parent.CreateChild("WorldLabel");
  if (kind == LabelsController::Kind::Plain) {
    GameObject& text = root.CreateChild("Label");
    auto& label = text.AddComponent<engine::TextRenderer>("", 0.34f);
    label.color = Color{1, 1, 1, 0};
    label.SetSortingLayer("Foreground");
    return root.AddComponent<WorldLabel>();
  }
  const bool coin = kind == LabelsController::Kind::Coin;
  GameObject& panel = root.CreateChild("Panel");
  // The coin bubble is narrow because it holds an amount; the other one has to fit a whole
  // sentence. Both start with an alpha of 0 and stay unseen until something fades them in.
  auto& bubble = panel.AddComponent<engine::SpriteRenderer>(
      "bubble", coin ? Vec2{0.9f, 0.45f} : Vec2{2.1f, 0.5f});
  bubble.color = coin ? Color{1, 0.9f, 0.45f, 0} : Color{1, 0.82f, 0.78f, 0};
  bubble.SetSortingLayer("Foreground");
  GameObject& text = panel.CreateChild("Label");
  auto& label = text.AddComponent<engine::TextRenderer>("", 0.28f);
  label.color = Color::Rgb(74, 52, 38);
  label.outline = 0;
  label.SetSortingLayer("Foreground");
  label.sortingOrder = 1;
  // Coin labels leave here with an empty text, as their amount differs from one use to the next.
  // Any kind other than plain and coin goes on to the fixed message below.
  if (coin) return root.AddComponent<CoinLabel>();
  // Its text is its template's.
  label.text =
      Utils::GetLocalizedString(parent.GetScene().GetEngine().strings(), "not_enough_coins");
  return root.AddComponent<NotEnoughCoinsLabel>();
}

// Lines fill four slots going up from the bottom, 44 apart: -150, -194, -238 and -282. The fifth
// has index 4, and 4 % 4 = 0 puts it back at -150, so the stack stays bounded, but a line still
// showing there would be covered.
PickUpLabel& MakePickUpLine(GameObject& panel) {
  const int index = static_cast<int>(panel.Children().size());
  GameObject& line =
      UiKit::Rect(panel, "PickUpLabel", {0, 1}, {320, 40}, {20, -150.0f - 44 * (index % 4)});
  UiKit::Icon(line, "Icon", "", {0, 0.5f}, {36, 36});
  TextOn(line, "Label", {0, 0.5f}, {270, 36}, {44, 0}, 24, UiTheme::kWhite, engine::TextAlign::Left,
         true);
  return line.AddComponent<PickUpLabel>();
}

}  // namespace

// Hands both controllers the means to make their labels, so it has to run before either needs its
// first one. The functions capture nothing and so depend on no object's lifetime.
void GameUi::ConfigureLabels(LabelsController& labels, PickUpLabelsController& pickUps) {
  labels.makeLabel = [](GameObject& parent, LabelsController::Kind kind) -> WorldLabel& {
    return MakeWorldLabel(parent, kind);
  };
  pickUps.makeLabel = [](GameObject& panel) -> PickUpLabel& { return MakePickUpLine(panel); };
}

GameObject& GameUi::Build(engine::Scene& scene) {
  GameObject& canvas = UiKit::Canvas(scene, "GameCanvas", 10, {1100, 720});
  GameObject& hud = UiKit::Stretched(canvas, "HUD");
  BuildMoney(hud);
  BuildExperience(hud);
  BuildDayTime(hud);
  BuildFertiliser(hud);
  BuildNextSeed(hud);
  BuildNextObject(hud);
  BuildFrameRate(hud);
  BuildScreenNotice(hud);
  BuildLandBuyLabel(scene);
  // Left empty on purpose: it is the parent for the lines that MakePickUpLine adds during play.
  UiKit::Stretched(canvas, "PickUpLabelsPanel");
  SeedsPanel& seeds = BuildSeeds(canvas);
  ObjectsPanel& objects = BuildObjects(canvas);
  PhonePanel& phone = BuildPhone(canvas, seeds, objects);
  InGameMenu& menu = MenuPanels::BuildInGameMenu(canvas);
  // Filled in by BuildOptionsMenu through its reference parameters, so the back button can be used
  // only after that call.
  engine::Button* language = nullptr;
  engine::Button* optionsBack = nullptr;
  OptionsMenu& options = MenuPanels::BuildOptionsMenu(canvas, language, optionsBack, true);
  // The link runs both ways: the menu knows its options, and the options' back button returns
  // through the menu, which keeps its own record of what is open.
  menu.optionsMenu = &options;
  options.Listen(optionsBack->onClick, [&menu] { menu.CloseOptions(); });
  // Above the menus: it tells of a failed save and asks before leaving would lose the game.
  NoticeMenu& notice = MenuPanels::BuildNoticeMenu(canvas);
  menu.noticeMenu = &notice;

  // Cancel closes what is open, the in-game menu first.
  auto& cancel = canvas.AddComponent<CancelAction>();
  // Each press closes one thing, the first open one in this order. With the menu, a seed list and
  // the phone open, three presses close them in turn. The captured references must stay valid as
  // long as the canvas keeps this action.
  cancel.action = [&menu, &seeds, &objects, &phone, &notice] {
    if (notice.show) return;  // a notice is read and answered, not dismissed
    // On the keyboard Escape is the menu key too, which has already toggled the menu.
    const engine::InputAction* menuKey = menu.engine().input().actions().Find("Menu");
    // Without this check the press that has just opened the menu would reach the branch below in
    // the same frame and close it again.
    if (menuKey && menuKey->WasPressedThisFrame()) return;
    // Tested before the menu itself, so that cancelling in the options steps back to the menu
    // instead of resuming the game.
    if (menu.OptionsOpen()) {
      menu.CloseOptions();
    } else if (menu.show) {
      menu.Continue();
    } else if (seeds.show) {
      seeds.Show(false);
    } else if (objects.show) {
      objects.Show(false);
    } else if (phone.showPhone) {
      phone.SetPhone(false);
    }
  };
  return canvas;
}

}  // namespace game
