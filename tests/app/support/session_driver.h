#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/engine.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace app {

// Plays the real game through its real scenes, headless at 1/60 s a frame, with input queued
// the way the devices would send it: a keyboard, a mouse, a gamepad and a touch screen are
// plugged in from the start. Every step that must find something on screen says what it missed.
class SessionDriver {
 public:
  static constexpr int kKeyboard = 1;
  static constexpr int kMouse = 2;
  static constexpr int kPad = 3;
  static constexpr int kTouch = 4;
  // A second at 60 frames: long enough for any panel to slide into place.
  static constexpr int kSettleFrames = 60;

  // Over a save folder of its own (made empty), with the wall clock at `now`.
  SessionDriver(const std::filesystem::path& saves, engine::DateTime now);
  ~SessionDriver();
  SessionDriver(const SessionDriver&) = delete;
  SessionDriver& operator=(const SessionDriver&) = delete;

  engine::Engine& engine() { return engine_; }
  // What the save dates read from now on.
  void SetClock(engine::DateTime now) { now_ = now; }

  // The program's start: the main menu, which on a first start goes straight into the game.
  void Start();
  void Frames(int count = 1);
  ::testing::AssertionResult RunUntil(const std::string& what, const std::function<bool()>& done,
                                      int maxFrames);
  ::testing::AssertionResult RunUntilScene(const std::string& name, int maxFrames = 120);
  bool InScene(const std::string& name) { return engine_.SceneName() == name; }

  engine::GameObject* Find(const std::string& path) { return engine_.scene().Find(path); }
  template <class T>
  T* Component(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Whether the menu panel at `path` is open.
  template <class Panel>
  bool Shown(const std::string& path) {
    auto* panel = Component<Panel>(path);
    return panel && panel->show;
  }
  // The text shown by the element at `path` (its own text, or its child "Label"'s).
  std::string TextOf(const std::string& path);
  // Whether a press at the element's centre would reach it: active, interactable, on screen,
  // on top there, and resting (where it was the frame before).
  bool Pressable(const std::string& path);
  bool Pressable(engine::GameObject& element) { return Pressable(&element); }
  // Waits until the element is pressable.
  ::testing::AssertionResult WaitPressable(const std::string& path);

  // The mouse: moves over the element's centre and clicks it.
  ::testing::AssertionResult ClickOn(const std::string& path);
  // The same for an element with no path of its own (one row of a list).
  ::testing::AssertionResult ClickOn(engine::GameObject& element);
  // The mouse resting over the element, as a player does before a shortcut.
  ::testing::AssertionResult HoverOver(const std::string& path);
  // The mouse at a point of the world, as the pointer over the field.
  void PointAtWorld(engine::Vec2 world);
  void MouseButton(bool down);
  // A key pressed and released, one frame each.
  void Key(const std::string& key);

  // A finger down and up on the element's centre.
  ::testing::AssertionResult Tap(const std::string& path);

  // The gamepad's stick nudged and let go: the pad is in use, nothing is chosen with it.
  void PadWake();
  // A pad button pressed and released, one frame each.
  void PadPress(const std::string& control);
  void PadSubmit() { PadPress("South"); }
  // One push of the left stick (y up positive, as the stick reads) and back to rest.
  void PadPush(engine::Vec2 direction);
  // How the pad moves the focus: its d-pad, or its left stick pushed all the way and let go.
  enum class Steer { DPad, Stick };
  // Moves the interface focus step by step towards the element until it is there; fails when
  // the focus is nowhere or gets stuck.
  ::testing::AssertionResult PadFocus(const std::string& path, Steer steer = Steer::DPad);
  engine::Selectable* Focused() { return engine_.ui().Selected(); }
  bool IsFocused(const std::string& path);

  // The state of the running game, as the script mode dumps it.
  nlohmann::json State();

 private:
  std::optional<engine::Vec2> CentreOf(engine::GameObject* element);
  bool Pressable(engine::GameObject* element);
  ::testing::AssertionResult WaitPressable(engine::GameObject* element, const std::string& name);
  bool OnTop(engine::GameObject& element, engine::Vec2 at);

  engine::Engine engine_;
  std::filesystem::path saves_;
  engine::DateTime now_;
  std::map<const engine::GameObject*, engine::Vec2> lastCentre_;
};

}  // namespace app
