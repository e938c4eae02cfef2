/*
 * Gives save tests a running engine whose files and time they control. The constructor empties a
 * temporary folder, hands storage that folder and the clock its time source, registers the scenes
 * and loads the menu, so a test begins with a controller in place and nothing saved. Loading
 * "Game" adds an owner of plants that writes into the record through OnSave. The helpers work on
 * the files directly, past the controller, so that its results can be checked independently.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_load_controller.h"

namespace sunpatch_test {

// Stands for a game-scene controller that owns saved state: on every save it puts its plants
// into the record, as the plants controller will.
class PlantsOwner : public engine::Behaviour {
 public:
  int plants = 1;

 protected:
  void Awake() override {
    // The controller must exist before this object wakes, so the menu has to be loaded before
    // "Game".
    ListenWhileEnabled(game::SaveLoadController::instance->OnSave, [this] {
      auto& list = game::SaveLoadController::instance->saveData->plants;
      // The record stays in memory between saves; without clearing, two saves with 3 plants would
      // leave 6.
      list.clear();
      for (int i = 0; i < plants; ++i) {
        list.push_back(std::make_shared<game::PlantSaveData>("carrot", engine::Vec3{1.0f * i, 0},
                                                             engine::Rotation{}, 1.0f, 1.0f, 0.0f,
                                                             false, 0.0f, 1));
      }
    });
  }
};

// An engine with the three scenes (the menu makes the save controller), a save folder of its
// own and a clock the test moves by hand.
class SaveSlotsTest : public ::testing::Test {
 protected:
  SaveSlotsTest() {
    // Process id and test name keep tests running side by side out of each other's folders.
    root = std::filesystem::temp_directory_path() /
           ("sunpatch-slots-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    engine.storage().SetRoot(root);
    // The source reads now on each call, so a change made by Advance is seen at once.
    engine.clock().SetSource([this] { return now; });
    engine.RegisterScene("MainMenu", [](engine::Scene& scene) {
      scene.CreateObject("SaveLoadController").AddComponent<game::SaveLoadController>();
    });
    engine.RegisterScene("LoadingScene", [](engine::Scene&) {});
    engine.RegisterScene("Game", [this](engine::Scene& scene) {
      owner = &scene.CreateObject("GameController").AddComponent<PlantsOwner>();
    });
    engine.LoadScene("MainMenu");
    engine.Step(0.02f);
  }
  ~SaveSlotsTest() override {
    // An autosave may still be writing on its worker, and must finish before its folder is
    // removed.
    if (game::SaveLoadController::instance) game::SaveLoadController::instance->WaitForSaves();
    std::filesystem::remove_all(root);
  }

  game::SaveLoadController& Controller() { return *game::SaveLoadController::instance; }
  // Negative seconds set the clock back.
  void Advance(double seconds) {
    now = engine::DateTime(
        now.Ticks() + static_cast<int64_t>(seconds * engine::DateTime::kTicksPerSecond),
        engine::DateTime::Kind::Local);
  }
  std::filesystem::path Slot(int slot, const char* file) const {
    return root / ("slot" + std::to_string(slot)) / file;
  }
  // A file that cannot be opened gives an empty string, the same as an empty file.
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Keeps the first half, so 101 bytes become 50. The bytes are read first, because opening for
  // writing empties the file.
  static void Spoil(const std::filesystem::path& path) {
    const std::string bytes = Bytes(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  }
  // A save that does not read fails the test but still returns a default record, so the caller
  // carries on.
  game::SaveData SavedRecord(int slot) const {
    auto read = game::SaveFileCodec::ReadSaveData(Bytes(Slot(slot, "save.dat")));
    EXPECT_TRUE(read.record) << read.error;
    return read.record.value_or(game::SaveData());
  }
  std::vector<std::string> Damaged(int slot) const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(root / ("slot" + std::to_string(slot)))) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        names.push_back(entry.path().filename().string());
      }
    }
    // Directory order is unspecified; sorting makes indexing the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root;
  engine::DateTime now =
      *engine::DateTime::FromCivil(2025, 6, 1, 9, 30, 0, 0, engine::DateTime::Kind::Local);
  // Null until "Game" is loaded, and not reset when that scene is left.
  PlantsOwner* owner = nullptr;
  engine::Engine engine;  // last, so that it goes first and its scenes never outlive the rest
};

}  // namespace sunpatch_test
