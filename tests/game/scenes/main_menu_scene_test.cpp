#include "game/scenes/main_menu_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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

  MainMenuSceneTest() {
    root = fs::temp_directory_path() /
           ("sunpatch-menu-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    engine.storage().SetRoot(root);
    engine.input().actions().LoadFile(SUNPATCH_SOURCE_DIR "/data/input/actions.json");
    game::MainMenuScene::Register(engine);
    engine.RegisterScene("LoadingScene", [](engine::Scene&) {});
    engine.input().Queue(engine::InputEvent::Added(kMouse, "Mouse"));
    engine.LoadScene(game::MainMenuScene::kName);
    Frames(1);
    // Back into the menu: now the slot table exists.
    engine.LoadScene(game::MainMenuScene::kName);
    Frames(1);
  }
  ~MainMenuSceneTest() override {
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
  for (int i = 0; i < 60 * 60 && !first->disabled; ++i)
    Frames(1);
  ASSERT_TRUE(first->disabled);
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
  Frames(60);
  const float faint = hover->label->color.a;
  EXPECT_LT(faint, 0.6f);
  const engine::Vec2 at = quit->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine.input().Queue(engine::InputEvent::Pointer(kMouse, at));
  Frames(240);
  EXPECT_GT(hover->label->color.a, faint + 0.2f);
}

}  // namespace

#include "game/presentation/menus/load_menu.h"
#include "game/presentation/menus/notice_menu.h"
#include "game/presentation/menus/slot_transfer.h"

namespace {

TEST_F(MainMenuSceneTest, TheLoadMenuExportsASlotAndImportsItIntoAnEmptyOne) {
  auto& saves = *game::SaveLoadController::instance;
  saves.slotID = 0;
  saves.Load();
  saves.saveData->money = 777;
  ASSERT_TRUE(saves.Save());
  auto& load = *engine.scene().Find("MenuCanvas/LoadMenuPanel")->GetComponent<game::LoadMenu>();
  auto& transfer = *load.gameObject().GetComponent<game::SlotTransfer>();
  auto& notice = *engine.scene().Find("MenuCanvas/NoticePanel")->GetComponent<game::NoticeMenu>();
  transfer.exportFolder = root / "documents";
  constexpr int kKeyboard = 1;
  engine.input().Queue(engine::InputEvent::Added(kKeyboard, "Keyboard"));
  load.OpenMenu();
  Frames(30);
  auto onSlot = [&](int slot, const char* key) {
    load.hoverSlotID = slot;
    engine.input().Queue(engine::InputEvent::Button(kKeyboard, key, true));
    Frames(1);
    engine.input().Queue(engine::InputEvent::Button(kKeyboard, key, false));
    Frames(1);
  };
  onSlot(0, "E");
  const fs::path file = transfer.NewestExport();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(notice.show);
  notice.Continue();
  Frames(30);

  onSlot(2, "I");
  EXPECT_TRUE(notice.show);
  notice.Continue();
  Frames(30);
  ASSERT_TRUE(saves.savesInfo->slots[2].has_value()) << "the menu shows the slot as used";
  saves.slotID = 2;
  saves.Load();
  EXPECT_EQ(saves.saveData->money, 777u);

  // Never over a game from the menu.
  saves.saveData->money = 5;
  saves.Save();
  onSlot(2, "I");
  saves.Load();
  EXPECT_EQ(saves.saveData->money, 5u);
}

}  // namespace
