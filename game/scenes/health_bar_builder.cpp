/*
 * Hangs a small bar on an enemy from three sprites: a frame and two fills stacked on the same spot
 * by sorting order. One helper makes the pieces as children of a root at the caller's offset, and
 * the component that drives them joins that root last, once the pieces exist.
 */
#include "game/scenes/health_bar_builder.h"

#include <tuple>

#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/presentation/effects/flash_component.h"
#include "game/presentation/hud/health_bar.h"

namespace game {

namespace {
engine::SpriteRenderer& Piece(engine::GameObject& parent, const char* name, const char* sprite,
                              engine::Vec2 size, engine::Color color, int order) {
  engine::GameObject& object = parent.CreateChild(name);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite, size);
  // The colour is a copy, so clearing its alpha hides the piece but keeps the tint for fading in.
  color.a = 0;
  renderer.color = color;
  renderer.SetSortingLayer("Foreground");
  renderer.sortingOrder = order;
  renderer.tag = kNoFlashTag;
  return renderer;
}
}  // namespace

HealthBar& HealthBarBuilder::Build(engine::GameObject& enemy, engine::Vec3 offset) {
  engine::GameObject& root = enemy.CreateChild("WorldHealthBar");
  root.SetLocalPosition(offset);
  Piece(root, "Frame", "bar_back", {kWidth + 0.08f, 0.17f}, engine::Color::White(), 0);
  // Both bars grow from their left end.
  for (auto [name, color, order] : {std::tuple{"BarBack", engine::Color::Rgb(255, 214, 122), 1},
                                    std::tuple{"Bar", engine::Color::Rgb(226, 84, 72), 2}}) {
    engine::SpriteRenderer& bar = Piece(root, name, "bar_fill", {kWidth, 0.09f}, color, order);
    bar.pivot = {0, 0.5f};
    // Half the width to the left: 0.8 gives x = -0.4, so the bar spans -0.4 to 0.4 inside the 0.88
    // wide frame.
    bar.gameObject().SetLocalPosition({-kWidth / 2, 0, 0});
  }
  return root.AddComponent<HealthBar>();
}

}  // namespace game
