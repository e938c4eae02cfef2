#include "game/scenes/season_decor_builder.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/effects/billboard.h"
#include "game/presentation/effects/sprite_wobble_effect.h"
#include "game/progression/enable_per_season.h"

namespace game {

namespace {

// Spots on the grass of the default field, clear of the start area in the middle.
constexpr engine::Vec2 kSpots[] = {{-4.6f, 3.1f},  {-3.4f, -2.6f}, {-2.1f, 3.8f},  {-4.9f, -0.4f},
                                   {2.3f, -3.7f},  {3.8f, 2.4f},   {5.1f, -1.2f},  {2.9f, 3.9f},
                                   {-1.8f, -3.9f}, {5.2f, 3.6f},   {-5.1f, -3.3f}, {1.4f, 4.2f}};

struct Dress {
  const char* name;
  const char* sprite;
  Season season;
  bool drifts;  // leaves and flakes float; blossoms stand and lean back with the view
};
constexpr Dress kDresses[] = {{"SpringBlossoms", "blossom", Season::Spring, false},
                              {"FallLeaves", "fall", Season::Fall, true},
                              {"WinterSnow", "winter", Season::Winter, true}};

}  // namespace

void SeasonDecorBuilder::Build(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("SeasonDecor");
  int offset = 0;
  for (const Dress& dress : kDresses) {
    engine::GameObject& group = root.CreateChild(dress.name);
    auto& seasons = group.AddComponent<EnablePerSeason>();
    seasons.springEnable = dress.season == Season::Spring;
    seasons.summerEnable = dress.season == Season::Summer;
    seasons.fallEnable = dress.season == Season::Fall;
    seasons.winterEnable = dress.season == Season::Winter;
    // Each season on its own third of the spots, so the field never looks stamped.
    for (int i = 0; i < 8; ++i) {
      const engine::Vec2 at = kSpots[(i + offset) % std::size(kSpots)];
      engine::GameObject& piece = group.CreateChild(dress.name + std::string("Piece"));
      piece.SetLocalPosition({at.x, at.y, 0});
      auto& sprite =
          piece.AddComponent<engine::SpriteRenderer>(dress.sprite, engine::Vec2{0.32f, 0.32f});
      sprite.SetSortingLayer("Background");
      sprite.sortingOrder = 5;
      if (dress.drifts) {
        auto& drift = piece.AddComponent<SpriteWobbleEffect>();
        drift.wobble = true;
        drift.speedMultiplier = 0.4f;
        drift.distanceMultiplier = {0.12f, 0.08f};
        drift.spriteRenderer = &sprite;
      } else {
        sprite.pivot = {0.5f, 0};
        piece.AddComponent<Billboard>();
      }
    }
    offset += 4;
  }
}

}  // namespace game
