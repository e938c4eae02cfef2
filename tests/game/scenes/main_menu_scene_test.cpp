/*
 * Runs the main menu over a save folder of its own, first for its walking creatures and its quit
 * label, then for the export and import of save slots. The base fixture sets up storage, input and
 * scenes; the second fixture builds on it, opens the load menu and keeps the export folders under
 * the same root. Input is queued and then followed by frames in which the scene can act on it. The
 * save helpers share one static controller, and its slot stays where the last of them left it.
 */
#include "game/scenes/main_menu_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/creatures/main_menu_ai.h"
#include "game/creatures/main_menu_ai_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/hover_label.h"

namespace {

namespace fs = std::filesystem;

// The real main menu over an empty save folder that already has its slot table, so the menu
// stays up (the very first start would go straight into a game).
class MainMenuSceneTest : public ::testing::Test {
 protected:
  static constexpr int kMouse = 2;

  // The order matters: storage gets its root and the scenes are registered before the first load,
  // as loading the menu already reads and writes the save folder. The folder carries the test's
  // name, so two tests do not share one, and it is emptied first in case an earlier run left files
  // behind.
  MainMenuSceneTest() {
    root = fs::temp_directory_path() /
           ("sunpatch-menu-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    engine.storage().SetRoot(root);
    engine.input().actions().LoadFile(SUNPATCH_SOURCE_DIR "/data/input/actions.json");
    game::MainMenuScene::Register(engine);
    // An empty scene is enough under this name: it gives a start that leaves the menu somewhere to
    // go without building a game.
    engine.RegisterScene("LoadingScene", [](engine::Scene&) {});
    engine.input().Queue(engine::InputEvent::Added(kMouse, "Mouse"));
    engine.LoadScene(game::MainMenuScene::kName);
    Frames(1);
    // Back into the menu: now the slot table exists.
    engine.LoadScene(game::MainMenuScene::kName);
    Frames(1);
  }
  ~MainMenuSceneTest() override {
    // The pointer is static and outlives the fixture, so it is cleared here to keep the next test
    // from reaching a controller that went with this engine.
    game::SaveLoadController::instance = nullptr;
    fs::remove_all(root);
  }
  void Frames(int n) { engine.RunFrames(n, 1.0f / 60); }
  game::MainMenuAIController& Walkers() {
    return *engine.scene().Find("GameController")->GetComponent<game::MainMenuAIController>();
  }

  engine::Engine engine{1};
  fs::path root;
};

TEST_F(MainMenuSceneTest, CreaturesCrossFromEdgeToEdgeAndGoBackToThePool) {
  auto& walkers = Walkers();
  const engine::Bounds box = walkers.cameraEdgeWorldPositions;
  EXPECT_GT(box.extents.x, 2);
  EXPECT_GT(box.extents.y, 2);
  // 182 frames of 1/60 second are about 3.03 seconds, just past the moment the first ones set off.
  // The position read below is therefore still within 0.1 of the edge it started from.
  Frames(60 * 3 + 2);
  ASSERT_FALSE(walkers.activeAI.empty()) << "the first ones set off at three seconds";
  game::MainMenuAI* first = walkers.activeAI.front();
  const engine::Vec2 start = first->gameObject().Position().XY();
  const engine::Vec2 target = first->targetPosition;
  // From one edge of the box to the opposite one.
  const bool sideways = std::abs(std::abs(start.x) - box.extents.x) < 0.1f;
  if (sideways) {
    EXPECT_NEAR(target.x, -start.x, 0.1f);
  } else {
    EXPECT_NEAR(target.y, -start.y, 0.1f);
  }
  // Facing its way: mirrored when it walks to the left.
  const float facing = first->spritesTransform->LocalScale().x;
  EXPECT_EQ(facing, target.x < start.x ? -1.0f : 1.0f);

  Frames(60);
  const engine::Vec2 later = first->gameObject().Position().XY();
  EXPECT_LT((later - target).Length(), (start - target).Length());

  // All the way across, then back in its pool within a frame of arriving.
  const std::string kind = first->id;
  // The bound of 3600 frames, one minute of play, ends the loop if the creature never arrives.
  // Single frames are run so that its position is read right after it is disabled.
  for (int i = 0; i < 60 * 60 && !first->disabled; ++i)
    Frames(1);
  ASSERT_TRUE(first->disabled);
  // The margin comes to 0.1 + 0.016 = 0.116, so the creature may stop a little short of its
  // target.
  EXPECT_LT((first->gameObject().Position().XY() - target).Length(), 0.1f + 0.8f / 50);
  EXPECT_FALSE(first->gameObject().ActiveSelf());
  EXPECT_EQ(std::count(walkers.activeAI.begin(), walkers.activeAI.end(), first), 0);
  EXPECT_GE(walkers.PoolSize(kind), 1u);
}

TEST_F(MainMenuSceneTest, NoMoreThanTenCreaturesAtOnce) {
  auto& walkers = Walkers();
  walkers.maxAI = 10;
  while (walkers.activeAI.size() < 9)
    walkers.SpawnSome();
  // One call may add several creatures, so the loop can end with more than nine. Cutting the list
  // to nine leaves exactly one place free; it drops entries of the list, not the creatures in the
  // scene.
  walkers.activeAI.resize(9);
  walkers.SpawnSome();
  EXPECT_EQ(walkers.activeAI.size(), 10u) << "one more with a single place free";
  walkers.SpawnSome();
  EXPECT_EQ(walkers.activeAI.size(), 10u);
}

TEST_F(MainMenuSceneTest, QuitBrightensUnderThePointer) {
  engine::GameObject* quit = engine.scene().Find("MenuCanvas/MainMenuPanel/MenuPanel/QuitButton");
  ASSERT_NE(quit, nullptr);
  auto* hover = quit->GetComponent<game::HoverLabel>();
  ASSERT_NE(hover, nullptr);
  // The label gets a second to settle before its alpha is taken as the faint value to compare
  // with.
  Frames(60);
  const float faint = hover->label->color.a;
  EXPECT_LT(faint, 0.6f);
  const engine::Vec2 at = quit->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine.input().Queue(engine::InputEvent::Pointer(kMouse, at));
  Frames(240);
  EXPECT_GT(hover->label->color.a, faint + 0.2f);
}

}  // namespace

#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/persistence/save_transfer.h"
#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/slot_transfer.h"
#include "game/presentation/menus/transfer_picker.h"

namespace {

// The load menu's export and import, played through the picker: the exports go to the folders
// of this test only.
class SlotTransferTest : public MainMenuSceneTest {
 protected:
  // These numbers tell the devices apart in the queue, so they must differ from each other and
  // from kMouse, which is 2.
  static constexpr int kKeyboard = 1;
  static constexpr int kPad = 5;

  // The base constructor has loaded the menu by now, so the panels can be found. The folders are
  // replaced before anything is exported. Only "home" is created; "documents" stays absent until a
  // test or an export makes it.
  SlotTransferTest() {
    load = engine.scene().Find("MenuCanvas/LoadMenuPanel")->GetComponent<game::LoadMenu>();
    transfer = load->gameObject().GetComponent<game::SlotTransfer>();
    picker =
        engine.scene().Find("MenuCanvas/TransferPickerPanel")->GetComponent<game::TransferPicker>();
    notice = engine.scene().Find("MenuCanvas/NoticePanel")->GetComponent<game::NoticeMenu>();
    transfer->folders = {root / "documents", root / "home"};
    fs::create_directories(root / "home");
    engine.input().Queue(engine::InputEvent::Added(kKeyboard, "Keyboard"));
    load->OpenMenu();
    Frames(30);
  }
  // Down and up fall in separate frames, so the press is seen before the release. The 20 frames
  // after it give a panel time to open or close before the caller looks.
  void Press(int device, const char* control) {
    engine.input().Queue(engine::InputEvent::Button(device, control, true));
    Frames(1);
    engine.input().Queue(engine::InputEvent::Button(device, control, false));
    Frames(20);
  }
  void OnSlot(int slot, const char* key) {
    // The slot is set directly, without a pointer resting on it; the key then acts on that slot.
    load->hoverSlotID = slot;
    Press(kKeyboard, key);
  }
  // Moves the pointer one frame ahead of the press, so the button is already under it. A failed
  // ASSERT leaves just this helper, and the calling test goes on.
  void Click(const std::string& path) {
    engine::GameObject* object = engine.scene().Find("MenuCanvas/" + path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec2 at = object->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    engine.input().Queue(engine::InputEvent::Pointer(kMouse, at));
    Frames(1);
    Press(kMouse, "Left");
  }
  void Row(int row) { Click("TransferPickerPanel/MenuPanel/Row" + std::to_string(row)); }
  void SaveMoney(int slot, uint32_t money) {
    auto& saves = *game::SaveLoadController::instance;
    // The slot must be chosen before Load, and Load must come before the change, so that the data
    // saved back belongs to this slot. The controller stays on it afterwards.
    saves.slotID = slot;
    saves.Load();
    saves.saveData->money = money;
    ASSERT_TRUE(saves.Save());
  }
  uint32_t MoneyIn(int slot) {
    auto& saves = *game::SaveLoadController::instance;
    saves.slotID = slot;
    saves.Load();
    return saves.saveData->money;
  }
  bool Used(int slot) { return game::SaveTransfer::SlotUsed(root, slot); }
  // Exports slot 0 into the home folder (the second row) by the mouse.
  fs::path ExportToHome() {
    OnSlot(0, "E");
    EXPECT_TRUE(picker->show);
    EXPECT_TRUE(picker->Exporting());
    Row(1);
    EXPECT_FALSE(picker->show);
    EXPECT_TRUE(notice->show);
    notice->Continue();
    Frames(30);
    const auto files = transfer->Exports();
    EXPECT_EQ(files.size(), 1u);
    // ASSERT cannot be used in a function that returns a value, so an empty list is answered with
    // an empty path instead of reading its front.
    return files.empty() ? fs::path{} : files.front().path;
  }

  game::LoadMenu* load = nullptr;
  game::SlotTransfer* transfer = nullptr;
  game::TransferPicker* picker = nullptr;
  game::NoticeMenu* notice = nullptr;
};

TEST_F(SlotTransferTest, ExportsToTheChosenFolderAndImportsFromTheListIntoAnEmptySlot) {
  SaveMoney(0, 777);
  const fs::path file = ExportToHome();
  EXPECT_EQ(file.parent_path(), root / "home");
  EXPECT_FALSE(fs::exists(root / "documents")) << "nothing went to the folder not chosen";

  OnSlot(2, "I");
  ASSERT_TRUE(picker->show);
  ASSERT_EQ(picker->Choices().size(), 1u);
  EXPECT_EQ(picker->Choices().front(), file);
  Row(0);
  EXPECT_TRUE(notice->show);
  EXPECT_FALSE(notice->otherButton->gameObject().ActiveSelf()) << "an empty slot is not asked for";
  notice->Continue();
  Frames(30);
  ASSERT_TRUE(game::SaveLoadController::instance->savesInfo->slots[2].has_value());
  EXPECT_EQ(MoneyIn(2), 777u);
}

TEST_F(SlotTransferTest, ListsTheNewestFirstAPageAtATime) {
  fs::create_directories(root / "documents");
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 7; ++i) {
    const fs::path file = root / "documents" / ("f" + std::to_string(i) + ".sunpatch");
    std::ofstream(file) << "x";
    // Set by hand so that the order does not hang on how fast the files were written: f0 is from
    // now, f6 from six hours ago. The stream above is a temporary, closed before this line, so its
    // write cannot change the time again.
    fs::last_write_time(file, now - std::chrono::hours(i));
  }
  std::ofstream(root / "home" / "notes.txt") << "not an export";
  OnSlot(1, "I");
  ASSERT_EQ(picker->Choices().size(), 7u);
  EXPECT_EQ(picker->Choices().front().filename(), "f0.sunpatch");
  EXPECT_EQ(picker->Choices().back().filename(), "f6.sunpatch");
  EXPECT_FALSE(picker->previousButton->gameObject().ActiveSelf());
  Click("TransferPickerPanel/MenuPanel/NextButton");
  // Seven files fill a first page of kRows and leave two, in rows 0 and 1, which makes row 2 the
  // first hidden one.
  EXPECT_EQ(picker->First(), game::TransferPicker::kRows);
  EXPECT_FALSE(picker->rows[2]->gameObject().ActiveSelf()) << "two files on the second page";
  EXPECT_FALSE(picker->nextButton->gameObject().ActiveSelf());
}

TEST_F(SlotTransferTest, AnOccupiedSlotIsReplacedOnlyAfterYes) {
  SaveMoney(0, 777);
  ExportToHome();
  // Gives slot 2 a sum of its own, so 5 or 777 tells later whether the import replaced it.
  SaveMoney(2, 5);
  OnSlot(2, "I");
  Row(0);
  ASSERT_TRUE(notice->show);
  ASSERT_TRUE(notice->otherButton->gameObject().ActiveSelf()) << "the question is asked";
  notice->Continue();  // "No", where the pad lands
  Frames(30);
  EXPECT_EQ(MoneyIn(2), 5u);

  OnSlot(2, "I");
  Row(0);
  Click("NoticePanel/MenuPanel/OtherButton");  // "Yes"
  EXPECT_TRUE(notice->show) << "and then says what it did";
  notice->Continue();
  Frames(30);
  EXPECT_EQ(MoneyIn(2), 777u);
}

TEST_F(SlotTransferTest, ADamagedFileIsRefusedAndChangesNothing) {
  SaveMoney(0, 777);
  const fs::path file = ExportToHome();
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Flips some bits of the middle byte. The mask is not zero, so the byte surely changes while the
  // length of the file stays the same.
  bytes[bytes.size() / 2] ^= 0x5a;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  SaveMoney(2, 5);
  // Slot 1 is empty and slot 2 is in use: the file is refused in both, and the question about
  // replacing does not come up even for the second.
  for (int slot : {1, 2}) {
    OnSlot(slot, "I");
    Row(0);
    ASSERT_TRUE(notice->show);
    EXPECT_FALSE(notice->otherButton->gameObject().ActiveSelf()) << "refused, not asked";
    notice->Continue();
    Frames(30);
  }
  EXPECT_FALSE(Used(1));
  EXPECT_EQ(MoneyIn(2), 5u);
}

// Touch alone: the slot's own export and import buttons open the picker, no key needed.
TEST_F(SlotTransferTest, ATapPicksTheFolderAndAnotherTheFile) {
  constexpr int kTouch = 6;
  SaveMoney(0, 777);
  engine.input().Queue(engine::InputEvent::Added(kTouch, "Touchscreen", "test screen"));
  Frames(1);
  // Finger 0 goes down and up at the same point, with a frame between, and no pointer is moved
  // beforehand as there is for the mouse.
  const auto tap = [&](const std::string& path) {
    engine::GameObject* object = engine.scene().Find("MenuCanvas/" + path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec2 at = object->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    engine.input().Queue(
        engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchDown, 0, at));
    Frames(1);
    engine.input().Queue(engine::InputEvent::Touch(kTouch, engine::InputEventType::TouchUp, 0, at));
    Frames(20);
  };
  tap("LoadMenuPanel/MenuPanel/Export0");
  ASSERT_TRUE(picker->show);
  EXPECT_TRUE(picker->Exporting());
  tap("TransferPickerPanel/MenuPanel/Row0");
  ASSERT_EQ(transfer->Exports().size(), 1u);
  EXPECT_EQ(transfer->Exports().front().path.parent_path(), root / "documents");
  tap("NoticePanel/MenuPanel/ContinueButton");
  EXPECT_FALSE(notice->show);
  tap("LoadMenuPanel/MenuPanel/Import1");
  ASSERT_TRUE(picker->show);
  EXPECT_FALSE(picker->Exporting());
  tap("TransferPickerPanel/MenuPanel/Row0");
  tap("NoticePanel/MenuPanel/ContinueButton");
  EXPECT_EQ(MoneyIn(1), 777u);
}

TEST_F(SlotTransferTest, WorksWithThePadAlone) {
  SaveMoney(0, 777);
  engine.input().Queue(engine::InputEvent::Added(kPad, "Gamepad", "test pad"));
  Press(kPad, "DPadDown");
  Press(kPad, "DPadUp");
  // Set after the two D-pad steps, so whatever they moved to does not decide which slot is
  // exported.
  load->hoverSlotID = 0;
  Press(kPad, "North");
  ASSERT_TRUE(picker->show);
  // One step down goes from the first row to the second, the home folder, as the parent path below
  // confirms.
  Press(kPad, "DPadDown");
  Press(kPad, "South");
  EXPECT_FALSE(picker->show);
  ASSERT_TRUE(notice->show);
  EXPECT_TRUE(fs::exists(root / "home"));
  ASSERT_EQ(transfer->Exports().size(), 1u);
  EXPECT_EQ(transfer->Exports().front().path.parent_path(), root / "home");
  Press(kPad, "South");  // the notice's button
  EXPECT_FALSE(notice->show);

  // East closes the picker and changes nothing.
  load->hoverSlotID = 1;
  Press(kPad, "North");
  ASSERT_TRUE(picker->show);
  Press(kPad, "East");
  EXPECT_FALSE(picker->show);
  EXPECT_TRUE(load->show);
  EXPECT_FALSE(Used(1));
}

}  // namespace
