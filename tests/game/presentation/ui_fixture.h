#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::testing {

// An engine with one interface canvas at the reference size, English and German tables
// with a few keys, and frames of a fixed length.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine.ui().SetScreenSize({1280, 720});
    engine.strings().SetTable("en",
                              {{"greeting", "Hello"}, {"requires_level", "Requires level {0}"}});
    engine.strings().SetTable("de",
                              {{"greeting", "Hallo"}, {"requires_level", "Benötigt Stufe {0}"}});
    canvas = &engine.scene().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>().Stretch();
    canvas->AddComponent<engine::Canvas>();
  }

  // A child of the canvas pinned at its top-left corner.
  engine::GameObject& Element(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& object = (parent ? *parent : *canvas).CreateChild(name);
    object.AddComponent<engine::RectTransform>().Pin({0, 0}, size, at, {0, 0});
    return object;
  }

  void Frame(float seconds = 1.0f / 60) { engine.Step(seconds); }
  void Frames(int count, float seconds = 1.0f / 60) {
    for (int i = 0; i < count; ++i)
      Frame(seconds);
  }

  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
};

}  // namespace game::testing
