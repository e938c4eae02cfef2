/*
 * Assembles the first scene: the long-lived controllers, a backdrop with walking animals, and a
 * canvas with the menus. The panels are built first and joined afterwards, because the load menu,
 * the delete dialog, the notice and the transfer picker point at one another. Button clicks then
 * move between the menus through one helper that hides or shows the main card. Cancel walks the
 * same menus from the topmost down, so a new dialog needs a place in that chain as well.
 */
#include "game/scenes/main_menu_scene.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/performance_controller.h"
#include "game/creatures/main_menu_ai_controller.h"
#include "game/interaction/input_device_controller.h"
#include "game/interaction/touch_device.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/audio/volume_controller.h"
#include "game/presentation/effects/image_wobble_effect.h"
#include "game/presentation/effects/panel_animation.h"
#include "game/presentation/effects/text_wobble_effect.h"
#include "game/presentation/hud/screen_notice.h"
#include "game/presentation/labels/hover_label.h"
#include "game/presentation/menus/cancel_action.h"
#include "game/presentation/menus/delete_save_menu.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/main_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/options_menu.h"
#include "game/presentation/menus/save_slot_gui.h"
#include "game/presentation/menus/slot_transfer.h"
#include "game/presentation/menus/transfer_picker.h"
#include "game/scenes/main_menu_ai_template_builder.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/ui_kit.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Sets all four references for the caller, who connects the buttons once the menus they open
// exist.
void BuildMainMenuPanel(GameObject& canvas, MainMenu*& mainMenu, engine::Button*& play,
                        engine::Button*& options, engine::Button*& quit) {
  GameObject* card = nullptr;
  mainMenu =
      &MenuPanels::Make<MainMenu>(canvas, "MainMenuPanel", {0.27f, 0.5f}, {460, 470}, false, card);
  GameObject& title = UiKit::Rect(*card, "GameTitle", {0.5f, 0}, {420, 90}, {0, 22});
  UiKit::Label(title, "Label", "game_title", 72, UiTheme::kLeaf, engine::TextAlign::Center, true,
               true);
  GameObject& tagline = UiKit::Rect(*card, "Tagline", {0.5f, 0}, {400, 34}, {0, 112});
  UiKit::Label(tagline, "Label", "game_tagline", UiTheme::kBodySize, UiTheme::kInkSoft);
  const Vec2 size{340, UiTheme::kButtonHeight};
  // The three buttons stand 72 apart, at 180, 252 and 324 from the top of the card.
  play = &UiKit::Button(*card, "PlayButton", "play", ButtonStyle::Primary, {0.5f, 0}, size,
                        {0, 180}, "seed_bag");
  options = &UiKit::Button(*card, "OptionsButton", "options", ButtonStyle::Secondary, {0.5f, 0},
                           size, {0, 180 + 72}, "gear");
  quit = &UiKit::Button(*card, "QuitButton", "quit", ButtonStyle::Quiet, {0.5f, 0}, size,
                        {0, 180 + 144});
  // The way out stays faint until the pointer or the focus is on it.
  if (auto* label = quit->gameObject().Find("LabelArea/Label")) {
    auto& hover = quit->gameObject().AddComponent<HoverLabel>();
    hover.label = label->GetComponent<engine::Text>();
    // Just the alpha changes, so the label keeps its colour. A button without a Text on its label
    // is left as it is.
    if (hover.label) hover.label->color.a = 0.55f;
  }
  mainMenu->firstSelectedObject = play;
}

}  // namespace

// The name and the builder are stored together; Build runs anew for each scene the engine makes
// under this name.
void MainMenuScene::Register(engine::Engine& engine) {
  engine.RegisterScene(kName, [](engine::Scene& scene) { Build(scene); });
}

void MainMenuScene::Build(engine::Scene& scene) {
  // Made here and kept for the whole run; a second one from a later visit removes itself.
  GameObject& saves = scene.CreateObject("SaveLoadController");
  saves.AddComponent<SaveLoadController>().startNewGameFirstStart = true;
  // The game starts here, so the frame rate is judged from here; the watcher outlives the menu.
  scene.CreateObject("PerformanceController").AddComponent<PerformanceController>();

  // A touch seen at the menu already makes the run a touch run (the game shows its controls).
  if (!TouchDevice::instance) scene.CreateObject("TouchDevice").AddComponent<TouchDevice>();

  // The creatures cross the backdrop in the world, in front of its hills and under the menus.
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().orthographicSize = 3.5f;
  camera.SetLocalPosition({0, 0, -3.5f});
  scene.CreateObject("AI");
  GameObject& backdrop = UiKit::Canvas(scene, "BackdropCanvas", -1, {760, 690});
  // Order -1 puts this canvas under the menu canvas at 0, but that alone orders canvases among
  // themselves; this flag puts it behind the world's sprites too.
  backdrop.GetComponent<engine::Canvas>()->behindWorld = true;
  MenuPanels::Backdrop(backdrop);

  GameObject& controller = scene.CreateObject("GameController");
  controller.AddComponent<InputDeviceController>();
  controller.AddComponent<VolumeController>();
  auto& walkers = controller.AddComponent<MainMenuAIController>();
  // One template for each kind, in the order of the list.
  for (const std::string& kind : MainMenuAITemplateBuilder::Kinds())
    walkers.prefabs.push_back(MainMenuAITemplateBuilder::Make(kind));

  GameObject& canvas = UiKit::Canvas(scene, "MenuCanvas", 0, {760, 690});
  // Where a screenshot went, for a few seconds.
  GameObject& noticeLine = UiKit::Rect(canvas, "ScreenNotice", {0.5f, 0}, {740, 30}, {0, 8});
  auto& noticeText = noticeLine.AddComponent<engine::Text>();
  noticeText.fontSize = UiTheme::kSmallSize;
  noticeText.minFontSize = 12;
  noticeText.color = UiTheme::kInk;
  noticeText.align = engine::TextAlign::Center;
  noticeLine.AddComponent<ScreenNotice>();

  // These start empty and are filled by the panel builders through reference parameters. The
  // handlers further down copy the pointers, so they have to be made after the builders have run.
  MainMenu* mainMenu = nullptr;
  engine::Button* play = nullptr;
  engine::Button* optionsButton = nullptr;
  engine::Button* quit = nullptr;
  BuildMainMenuPanel(canvas, mainMenu, play, optionsButton, quit);
  engine::Button* loadBack = nullptr;
  LoadMenu& loadMenu = MenuPanels::BuildLoadMenu(canvas, loadBack);
  DeleteSaveMenu& deleteMenu = MenuPanels::BuildDeleteMenu(canvas);
  engine::Button* language = nullptr;
  engine::Button* optionsBack = nullptr;
  OptionsMenu& options = MenuPanels::BuildOptionsMenu(canvas, language, optionsBack);
  TransferPicker& picker = MenuPanels::BuildTransferPicker(canvas);
  NoticeMenu& notice = MenuPanels::BuildNoticeMenu(canvas);
  // The load menu and the delete dialog point at each other, so the links wait until both are
  // built.
  loadMenu.deleteSaveMenu = &deleteMenu;
  loadMenu.noticeMenu = &notice;
  // Sits on the load menu's own object. It and the picker refer to each other, so one opens the
  // list of files and the other can act on the choice.
  auto& transfer = loadMenu.gameObject().AddComponent<SlotTransfer>();
  transfer.loadMenu = &loadMenu;
  transfer.noticeMenu = &notice;
  transfer.picker = &picker;
  picker.transfer = &transfer;
  for (SaveSlotGUI* slot : loadMenu.saveSlots) {
    // Copied for the handlers, so each button keeps its own slot: the export button of slot 1
    // opens the picker for slot 1 whatever the loop does next.
    const int id = slot->slotID;
    if (slot->exportButton)
      picker.Listen(slot->exportButton->onClick, [&picker, id] { picker.OpenExport(id); });
    if (slot->importButton)
      picker.Listen(slot->importButton->onClick, [&picker, id] { picker.OpenImport(id); });
  }
  deleteMenu.loadMenu = &loadMenu;

  // The main menu's card leaves while another menu is open and comes back after it.
  auto showMain = [mainMenu](bool show) {
    // Without an animator the card does not move, but the focus still comes back below.
    if (mainMenu->animator) mainMenu->animator->SetBool("Show", show);
    // Focus is taken on the way back and not on the way out, where the menu being opened should
    // have it.
    if (show) mainMenu->Focus();
  };
  // The main card leaves before the other menu opens. The pointer is copied into the helper, since
  // the local variable is gone once Build returns.
  mainMenu->Listen(play->onClick, [showMain, &loadMenu] {
    showMain(false);
    loadMenu.OpenMenu();
  });
  mainMenu->Listen(optionsButton->onClick, [showMain, &options] {
    showMain(false);
    options.OpenMenu();
  });
  mainMenu->Listen(quit->onClick, [mainMenu] { mainMenu->QuitGame(); });
  // Closing comes first, so that giving the focus to the main card is the last step.
  loadMenu.Listen(loadBack->onClick, [showMain, &loadMenu] {
    loadMenu.CloseMenu();
    showMain(true);
  });
  options.Listen(optionsBack->onClick, [showMain, &options] {
    options.CloseMenu();
    showMain(true);
  });

  // Cancel closes the topmost dialog, then the open menu.
  auto& cancel = canvas.AddComponent<CancelAction>();
  // The menus are captured by reference, and those references name components on the canvas, so
  // they outlast this function. The helper is a local object and is copied instead.
  cancel.action = [&, showMain] {
    if (notice.show) return;  // a notice is read and confirmed, not dismissed
    // The dialogs are tested before the load menu because they open over it. Tested the other way
    // round, cancel would close the load menu underneath and leave the dialog standing.
    if (picker.show) {
      // The main card is not called back here, as the load menu is still open beneath.
      picker.CloseMenu();
    } else if (deleteMenu.show) {
      // Cancel takes the same path as the button "no".
      deleteMenu.No();
    } else if (loadMenu.show) {
      loadMenu.CloseMenu();
      showMain(true);
    } else if (options.PageOpen()) {
      // From a page of the options back to the options.
      options.CloseMenu();
      // Closed and opened again to land on the first page. The main card stays away, since the
      // options remain open.
      options.OpenMenu();
    } else if (options.show) {
      // The last case: with no menu open, cancel falls through and the main card stays as it is.
      options.CloseMenu();
      showMain(true);
    }
  };
}

}  // namespace game
