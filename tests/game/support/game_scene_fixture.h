#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/math/vec.h"

namespace game {
class SaveLoadController;
}

namespace testing_support {

// The real "Game" scene, headless, from the test content: a fixed seed, a fixed frame time of
// 1/60 s and a fresh save folder. Starts a new game in slot 0 and runs its first frame.
class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameSceneFixture();
  ~GameSceneFixture() override;

  void SetUp() override;

  // Reads the slot and builds the game scene again from it, as loading a slot does.
  void ReloadScene();
  void Frames(long count) { engine.RunFrames(count, kFrame); }
  // Whole seconds of frames at the fixed frame time.
  void Seconds(float seconds);

  template <class T>
  T& Controller() {
    T* found = engine.scene().Find("GameController")->GetComponent<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  template <class T>
  T& Component(const std::string& object) {
    engine::GameObject* holder = engine.scene().Find(object);
    EXPECT_NE(holder, nullptr) << object;
    T* found = holder->GetComponent<T>();
    EXPECT_NE(found, nullptr) << object;
    return *found;
  }
  game::SaveLoadController& Saves();

  // The centre of a cell of the grid.
  engine::Vec3 CellCentre(int x, int y);

  // The player's hands: the mouse pointer at a world position (seen from the next frame on),
  // its button, the keys. Each queues what the devices would report.
  void MoveTo(engine::Vec3 world);
  void Press();
  void Release();
  // Move, press, one frame, release (the release is seen on the next frame).
  void Click(engine::Vec3 world);
  void Key(const std::string& key);
  // Clicks the interface button at `path` (from the scene's root) where it is on screen, as
  // the mouse would, and lets a frame see the release. False when it is not on screen.
  bool ClickButton(const std::string& path);
  bool ClickButton(engine::GameObject& button);

  static constexpr int kKeyboard = 1;
  static constexpr int kMouse = 2;

  engine::Engine engine{1};
  std::filesystem::path saveDir;
};

}  // namespace testing_support
