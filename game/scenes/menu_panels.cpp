/*
 * Lays out the menu panels shared by the main menu and the game: load, delete, transfer, notice,
 * pause and options, plus the painted field behind them. A builder makes the card, places its
 * controls, stores in the menu component the ones it must reach later and connects clicks to that
 * component's methods. Buttons whose effect depends on the scene, such as "back" in the load menu
 * and the options, are handed to the caller unconnected. Offsets count from the anchor with y
 * growing downwards, so controls on a card's bottom edge have negative ones.
 */
#include "game/scenes/menu_panels.h"

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/persistence/save_info_data.h"
#include "game/presentation/effects/image_wobble_effect.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/labels/tool_tip.h"
#include "game/presentation/menus/delete_save_menu.h"
#include "game/presentation/menus/focus_loss_pause.h"
#include "game/presentation/menus/in_game_menu.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/options_menu.h"
#include "game/presentation/menus/save_slot_gui.h"
#include "game/presentation/menus/transfer_picker.h"
#include "game/scenes/options_pages.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Sky, hills and a few crops that sway: the field the farm is made of.
void MenuPanels::Backdrop(GameObject& canvas) {
  // The field is made from back to front: sky, sun, hills, soil, crops. The plain fills are no
  // raycast targets, so they catch no pointer.
  GameObject& sky = UiKit::Stretched(canvas, "Sky");
  UiKit::Fill(sky, Color::Rgb(132, 196, 236)).raycastTarget = false;
  GameObject& haze = UiKit::Rect(sky, "Haze", {0.5f, 1}, {1400, 420}, {0, 0});
  UiKit::Fill(haze, Color::Rgb(186, 222, 242), 200).raycastTarget = false;

  engine::Image& sun = UiKit::Icon(sky, "Sun", "Sun", {0.84f, 0.18f}, {130, 130});
  auto& sunWobble = sun.gameObject().AddComponent<ImageWobbleEffect>();
  sunWobble.wobble = true;
  // Slower than the crops, 0.25 against 0.6, so the sun drifts while the plants sway.
  sunWobble.speedMultiplier = 0.25f;
  sunWobble.distanceMultiplier = {6, 4};

  // The hills hang on the bottom edge and are pushed down by a positive offset, so their lower
  // part lies outside the canvas and just the crown shows.
  GameObject& far = UiKit::Rect(canvas, "FarHill", {0.25f, 1}, {1100, 380}, {0, 120});
  UiKit::Fill(far, Color::Rgb(142, 200, 102), 190).raycastTarget = false;
  GameObject& farRight = UiKit::Rect(canvas, "FarHillRight", {0.85f, 1}, {1000, 360}, {0, 130});
  UiKit::Fill(farRight, Color::Rgb(130, 190, 95), 180).raycastTarget = false;
  GameObject& near = UiKit::Rect(canvas, "NearHill", {0.5f, 1}, {1600, 300}, {0, 150});
  UiKit::Fill(near, Color::Rgb(108, 176, 78), 150).raycastTarget = false;
  GameObject& soil = UiKit::Rect(canvas, "Soil", {0.72f, 1}, {420, 120}, {0, -30});
  UiKit::Fill(soil, Color::Rgb(150, 104, 66), 40).raycastTarget = false;

  // The anchor is a fraction of the canvas, so the crops keep their places when its shape changes;
  // the size is the side of a square.
  struct Crop {
    const char* sprite;
    Vec2 anchor;
    float size;
  };
  const Crop crops[] = {{"sunflower", {0.62f, 0.80f}, 92}, {"carrot", {0.69f, 0.86f}, 70},
                        {"tulip", {0.75f, 0.82f}, 72},     {"strawberry", {0.81f, 0.87f}, 64},
                        {"tomato", {0.87f, 0.83f}, 70},    {"bee", {0.70f, 0.62f}, 44},
                        {"butterfly", {0.90f, 0.58f}, 48}};
  for (const Crop& crop : crops) {
    // The sprite's name is also the name of the object.
    engine::Image& image =
        UiKit::Icon(canvas, crop.sprite, crop.sprite, crop.anchor, {crop.size, crop.size});
    auto& wobble = image.gameObject().AddComponent<ImageWobbleEffect>();
    wobble.wobble = true;
    wobble.speedMultiplier = 0.6f;
    wobble.distanceMultiplier = {3, 5};
  }
}

// The title line along the top of a card. The effect is returned so that a caller can change the
// words later, as the transfer picker does by keeping it.
TextWobbleEffect& MenuPanels::Title(GameObject& card, const std::string& key) {
  const float y = 22;
  GameObject& area = UiKit::Rect(card, "Title", {0.5f, 0}, {0, 56}, {0, y});
  auto& rect = *area.GetComponent<engine::RectTransform>();
  // Anchored to both top corners, the line follows the card's width. The zero width passed above
  // is replaced by the size below.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  // With stretched anchors the width is a difference: minus two paddings leaves one padding free
  // on either side.
  rect.sizeDelta = {-2 * UiTheme::kPadding, 56};
  // The Text is there before the effect that works on it.
  area.AddComponent<engine::Text>();
  auto& text = *area.GetComponent<engine::Text>();
  text.fontSize = UiTheme::kTitleSize * 0.85f;
  text.bold = true;
  text.color = UiTheme::kInk;
  auto& effect = area.AddComponent<TextWobbleEffect>();
  effect.wobble = true;
  effect.distanceMultiplier = {1.0f, 1.5f};
  // An empty key leaves the line without words, for dialogs whose title depends on what they ask.
  if (!key.empty()) effect.SetLabelTextWithLocalization(key);
  return effect;
}

// Makes one row of controls per save slot, then connects them in a second pass. The caller gets
// the back button, since where it leads is the scene's business.
LoadMenu& MenuPanels::BuildLoadMenu(GameObject& canvas, engine::Button*& back) {
  GameObject* card = nullptr;
  auto& menu = Make<LoadMenu>(canvas, "LoadMenuPanel", {0.5f, 0.5f}, {620, 560}, false, card);
  Title(*card, "load_menu_title");
  for (int i = 0; i < SaveInfoData::kNumberSlots; ++i) {
    // Rows are 104 high and 118 apart, so slot 0 starts at 100, slot 1 at 218, with a gap of 14.
    const float y = 100 + i * 118.0f;
    engine::Button& row = UiKit::Button(*card, "Slot" + std::to_string(i), "", ButtonStyle::Quiet,
                                        {0, 0}, {424, 104}, {UiTheme::kPadding, y});
    GameObject& rowObject = row.gameObject();
    // The row's own caption area gives way to a title and a date line.
    if (auto* area = rowObject.FindChild("LabelArea")) area->SetActive(false);
    UiKit::Icon(rowObject, "Icon", "seedling", {0, 0.5f}, {64, 64}, {18, 0});
    GameObject& titleArea = UiKit::Rect(rowObject, "SlotTitle", {0, 0}, {320, 40}, {96, 12});
    auto& slotTitle = UiKit::Label(titleArea, "Label", "", UiTheme::kBodySize + 2, UiTheme::kInk,
                                   engine::TextAlign::Left, true);
    GameObject& dateArea = UiKit::Rect(rowObject, "SlotDate", {0, 0}, {320, 36}, {96, 54});
    auto& date = UiKit::Label(dateArea, "Label", "", UiTheme::kBodySize - 2, UiTheme::kInkSoft,
                              engine::TextAlign::Left);
    // A child of the card and not of the row, so pressing it is not also a press on the row. The
    // offset of 20 centres 64 in the row's height: (104 - 64) / 2.
    engine::Button& remove =
        UiKit::Button(*card, "Delete" + std::to_string(i), "delete", ButtonStyle::Danger, {1, 0},
                      {64, 64}, {-UiTheme::kPadding, y + 20}, "");
    // The icon takes the place of the caption.
    if (auto* area = remove.gameObject().FindChild("LabelArea")) area->SetActive(false);
    UiKit::Icon(remove.gameObject(), "Icon", "Remove", {0.5f, 0.5f}, {38, 38});

    // Export and import by pointer or touch, as E and I do for the slot under the pointer.
    auto transferButton = [&](const char* name, const char* icon, float top) -> engine::Button& {
      // Placed 8 to the right of the row, which is 424 wide. The index in the name keeps the
      // buttons of different slots apart.
      engine::Button& button =
          UiKit::Button(*card, name + std::to_string(i), "", ButtonStyle::Secondary, {0, 0},
                        {44, 44}, {UiTheme::kPadding + 432, y + top}, "");
      if (auto* area = button.gameObject().FindChild("LabelArea")) area->SetActive(false);
      UiKit::Icon(button.gameObject(), "Icon", icon, {0.5f, 0.5f}, {30, 30});
      return button;
    };
    // Two buttons of 44 share the height of 104: export covers 6 to 50 and import 54 to 98,
    // leaving 4 between them and 6 at either end.
    engine::Button& exportButton = transferButton("Export", "gift", 6);
    engine::Button& importButton = transferButton("Import", "bag", 54);

    auto& slot = rowObject.AddComponent<SaveSlotGUI>();
    // Stored but not connected here. The main menu scene listens to them, as it owns the picker
    // they open.
    slot.exportButton = &exportButton;
    slot.importButton = &importButton;
    slot.slotID = i;
    slot.titleText = &slotTitle;
    slot.dateText = &date;
    slot.button = &row;
    slot.deleteButton = &remove;
    menu.saveSlots.push_back(&slot);
  }
  GameObject& hint = UiKit::Rect(*card, "DeleteHint", {0.5f, 1}, {560, 30}, {0, -86});
  UiKit::Label(hint, "Label", "delete_hint", UiTheme::kSmallSize, UiTheme::kInkSoft);
  back = &UiKit::Button(*card, "BackButton", "back", ButtonStyle::Secondary, {0.5f, 1},
                        {240, UiTheme::kButtonHeight}, {0, -22});
  // Needs at least one slot, since front() on an empty list is undefined.
  menu.firstSelectedObject = menu.saveSlots.front()->button;
  for (SaveSlotGUI* slot : menu.saveSlots) {
    // A copy for each handler, so the handlers do not depend on the slot after the loop.
    const int id = slot->slotID;
    menu.Listen(slot->button->onClick, [&menu, id] { menu.LoadGame(id); });
    // Leaving a row reports -1, meaning no slot, so that key commands for the slot under the
    // pointer have nothing to act on.
    menu.Listen(slot->button->onHover, [&menu, id](bool on) { menu.Hover(on ? id : -1); });
    menu.Listen(slot->deleteButton->onClick, [&menu, id] { menu.DeleteSaveGame(id); });
  }
  return menu;
}

// Asks before a save is deleted. It dims what lies behind it, and its title starts empty because
// it depends on the slot.
DeleteSaveMenu& MenuPanels::BuildDeleteMenu(GameObject& canvas) {
  GameObject* card = nullptr;
  auto& menu =
      Make<DeleteSaveMenu>(canvas, "DeleteSaveMenuPanel", {0.5f, 0.5f}, {520, 300}, true, card);
  Title(*card, "");
  GameObject& warning = UiKit::Rect(*card, "Warning", {0.5f, 0}, {460, 60}, {0, 96});
  UiKit::Label(warning, "Label", "delete_save_warning", UiTheme::kBodySize, UiTheme::kInkSoft);
  // The pair stands around the middle: "no" covers -215 to -15 and "yes" 15 to 215.
  engine::Button* no = &UiKit::Button(*card, "NoButton", "no", ButtonStyle::Secondary, {0.5f, 1},
                                      {200, 58}, {-115, -28});
  engine::Button* yes = &UiKit::Button(*card, "YesButton", "yes", ButtonStyle::Danger, {0.5f, 1},
                                       {200, 58}, {115, -28});
  // The safe answer is the one a pad lands on.
  menu.firstSelectedObject = no;
  menu.Listen(yes->onClick, [&menu] { menu.Yes(); });
  menu.Listen(no->onClick, [&menu] { menu.No(); });
  return menu;
}

// A paged list with a fixed set of row buttons, which the menu keeps so that it can fill them anew
// instead of making more.
TransferPicker& MenuPanels::BuildTransferPicker(GameObject& canvas) {
  GameObject* card = nullptr;
  auto& menu =
      Make<TransferPicker>(canvas, "TransferPickerPanel", {0.5f, 0.5f}, {640, 560}, true, card);
  menu.title = &Title(*card, "");
  GameObject& where = UiKit::Rect(*card, "Where", {0.5f, 0}, {580, 34}, {0, 82});
  menu.where = &UiKit::Label(where, "Label", "", UiTheme::kSmallSize, UiTheme::kInkSoft);
  for (int i = 0; i < TransferPicker::kRows; ++i) {
    // Row 0 starts at 124, row 1 at 188; a height of 56 leaves 8 between them.
    engine::Button& row = UiKit::Button(*card, "Row" + std::to_string(i), "", ButtonStyle::Quiet,
                                        {0.5f, 0}, {580, 56}, {0, 124 + i * 64.0f});
    if (auto* label = row.gameObject().Find("LabelArea/Label")) {
      if (auto* text = label->GetComponent<engine::Text>()) {
        // Smaller than a usual button caption, to fit longer texts on one line.
        text->fontSize = UiTheme::kSmallSize;
      }
    }
    menu.rows.push_back(&row);
    // The number is the row's place on the screen, counted from 0, whichever page is shown.
    menu.Listen(row.onClick, [&menu, i] { menu.Pick(i); });
  }
  // The bottom line holds three buttons on a card reaching from -320 to 320: previous covers -300
  // to -140, back -100 to 100 and next 140 to 300.
  menu.previousButton = &UiKit::Button(*card, "PreviousButton", "picker_previous",
                                       ButtonStyle::Quiet, {0.5f, 1}, {160, 58}, {-220, -22});
  menu.nextButton = &UiKit::Button(*card, "NextButton", "picker_next", ButtonStyle::Quiet,
                                   {0.5f, 1}, {160, 58}, {220, -22});
  engine::Button& back = UiKit::Button(*card, "BackButton", "back", ButtonStyle::Secondary,
                                       {0.5f, 1}, {200, UiTheme::kButtonHeight}, {0, -22});
  // Relies on the loop having made at least one row.
  menu.firstSelectedObject = menu.rows.front();
  // The argument is a step and not a page number: -1 goes back, 1 goes on.
  menu.Listen(menu.previousButton->onClick, [&menu] { menu.Page(-1); });
  menu.Listen(menu.nextButton->onClick, [&menu] { menu.Page(1); });
  menu.Listen(back.onClick, [&menu] { menu.CloseMenu(); });
  return menu;
}

// One dialog for messages with one or two answers. Title and body are left empty for the menu to
// fill.
NoticeMenu& MenuPanels::BuildNoticeMenu(GameObject& canvas) {
  GameObject* card = nullptr;
  auto& menu = Make<NoticeMenu>(canvas, "NoticePanel", {0.5f, 0.5f}, {600, 340}, true, card);
  Title(*card, "");
  GameObject& body = UiKit::Rect(*card, "Body", {0.5f, 0}, {540, 150}, {0, 90});
  UiKit::Label(body, "Label", "", UiTheme::kBodySize, UiTheme::kInk);
  engine::Button* ok = &UiKit::Button(*card, "ContinueButton", "continue", ButtonStyle::Primary,
                                      {0.5f, 1}, {240, UiTheme::kButtonHeight}, {0, -24});
  engine::Button* other = &UiKit::Button(*card, "OtherButton", "leave_anyway", ButtonStyle::Danger,
                                         {0.5f, 1}, {240, UiTheme::kButtonHeight}, {130, -24});
  // Hidden at first, as the two cannot both show where they are placed here: the continue button
  // covers -120 to 120 and this one starts at 10.
  other->gameObject().SetActive(false);
  // Both are kept by the menu, so it can switch between one answer and two.
  menu.continueButton = ok;
  menu.otherButton = other;
  menu.firstSelectedObject = ok;
  menu.Listen(ok->onClick, [&menu] { menu.Continue(); });
  menu.Listen(other->onClick, [&menu] { menu.Other(); });
  return menu;
}

// The pause menu is put together by hand and not through Make: a stretched root carries the
// component, and the backdrop and the card hang below it. All its buttons call the menu itself, so
// none is handed to the caller.
InGameMenu& MenuPanels::BuildInGameMenu(GameObject& canvas) {
  GameObject& root = UiKit::Stretched(canvas, "InGameMenu");
  GameObject& backdrop = UiKit::Backdrop(root);
  GameObject& card = UiKit::Card(root, "MenuPanel", {0.5f, 0.5f}, {440, 446});
  // The backdrop is passed along so that it can follow the card's coming and going.
  PanelAnimation::Add(card, {0, 0}, {0, 900}, &backdrop);
  GameObject& title = UiKit::Rect(card, "Title", {0.5f, 0}, {380, 56}, {0, 22});
  UiKit::Label(title, "Label", "paused", UiTheme::kTitleSize, UiTheme::kInk,
               engine::TextAlign::Center, true, true);
  const Vec2 size{320, UiTheme::kButtonHeight};
  engine::Button& resume = UiKit::Button(card, "ContinueButton", "continue", ButtonStyle::Primary,
                                         {0.5f, 0}, size, {0, 100});
  engine::Button& save = UiKit::Button(card, "SaveButton", "save_game", ButtonStyle::Secondary,
                                       {0.5f, 0}, size, {0, 172});
  // Steps of 72 are broken here: from 172 to 282 there are 110, which makes room for the line
  // "game_saved" at 236.
  engine::Button& options = UiKit::Button(card, "OptionsButton", "options", ButtonStyle::Quiet,
                                          {0.5f, 0}, size, {0, 282});
  engine::Button& leave = UiKit::Button(card, "MainMenuButton", "main_menu", ButtonStyle::Quiet,
                                        {0.5f, 0}, size, {0, 354});
  GameObject& saved = UiKit::Rect(card, "GameSavedLabel", {0.5f, 0}, {320, 36}, {0, 236});
  auto& savedText = saved.AddComponent<engine::Text>();
  savedText.fontSize = UiTheme::kBodySize;
  savedText.bold = true;
  savedText.color = UiTheme::kLeaf;
  auto& savedEffect = saved.AddComponent<TextWobbleEffect>();
  savedEffect.SetLabelTextWithLocalization("game_saved");
  auto& tip = saved.AddComponent<ToolTip>();
  // The tip and the wobble share one Text, so the words set above are the ones the tip shows.
  tip.toolTip = &savedText;

  auto& menu = root.AddComponent<InGameMenu>();
  menu.firstSelectedObject = &resume;
  menu.Listen(resume.onClick, [&menu] { menu.Continue(); });
  menu.Listen(save.onClick, [&menu] { menu.SaveGame(); });
  menu.Listen(options.onClick, [&menu] { menu.OpenOptions(); });
  menu.Listen(leave.onClick, [&menu] { menu.MainMenu(); });
  // On the same object as the menu it points at, so the two go together.
  root.AddComponent<FocusLossPause>().menu = &menu;
  return menu;
}

// Used with and without a dimmed background, as the caller chooses. The language button is
// connected here and also handed out; the back button is left for the caller to connect.
OptionsMenu& MenuPanels::BuildOptionsMenu(GameObject& canvas, engine::Button*& language,
                                          engine::Button*& back, bool dims) {
  GameObject* card = nullptr;
  auto& menu = MenuPanels::Make<OptionsMenu>(canvas, "OptionsMenuPanel", {0.5f, 0.5f}, {560, 626},
                                             dims, card);
  MenuPanels::Title(*card, "options_title");
  // This table and the next run in step: entry i here names the slider stored through entry i
  // there. A slider added or moved in one has to change in the other, and the count of 4 with
  // them.
  const char* sliders[4][2] = {{"MusicSlider", "music_volume"},
                               {"AmbienceSlider", "ambience_volume"},
                               {"SoundsSlider", "sound_volume"},
                               {"InterfaceSizeSlider", "interface_size"}};
  // Pointers to the menu's own pointer fields, so the loop can set those fields.
  engine::Slider** targets[4] = {&menu.musicSlider, &menu.ambienceSlider, &menu.soundsSlider,
                                 &menu.interfaceSizeSlider};
  // The sliders start at 96, 182, 268 and 354. The last ends at 354 + 74 = 428, just above the
  // language caption at 446.
  for (int i = 0; i < 4; ++i) {
    *targets[i] = &UiKit::Slider(*card, sliders[i][0], sliders[i][1], {0.5f, 0}, {460, 74},
                                 {0, 96 + i * 86.0f});
  }
  GameObject& caption = UiKit::Rect(*card, "LanguageCaption", {0.5f, 0}, {460, 30}, {0, 446});
  UiKit::Label(caption, "Label", "language", UiTheme::kBodySize, UiTheme::kInk,
               engine::TextAlign::Left, true);
  language = &UiKit::Button(*card, "LanguageButton", "language_name", ButtonStyle::Quiet, {0.5f, 0},
                            {460, 50}, {0, 480});
  // The menu keeps the effect and not the bare Text, because the words are set through it. Without
  // a label the field keeps its starting value.
  if (auto* label = language->gameObject().Find("LabelArea/Label"))
    menu.languageLabel = label->GetComponent<TextWobbleEffect>();
  back = &UiKit::Button(*card, "BackButton", "back", ButtonStyle::Secondary, {0.5f, 1},
                        {240, UiTheme::kButtonHeight}, {0, -22});
  // Has to follow the loop, which is what sets the slider.
  menu.firstSelectedObject = menu.musicSlider;
  menu.Listen(language->onClick, [&menu] { menu.NextLanguage(); });
  // Comes last, since the pages work with the finished card and its back button, and they dim or
  // not as this panel does.
  OptionsPages::Build(canvas, menu, *card, *back, dims);
  return menu;
}

}  // namespace game
