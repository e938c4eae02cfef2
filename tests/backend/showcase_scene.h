/*
 * Builds the scene that the tests photograph, with its contents at fixed world positions.
 * Constructing it fills the given engine's scene: camera and sun, then the tile layers cell by
 * cell, then plants, marker, label, coin and tool. The objects live in that scene and the pointers
 * kept here only refer to them, so they are usable no longer than the engine.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/global_light.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tile.h"
#include "engine/render/tile_map_layer.h"

namespace testing_scene {

// A small field as the game lays one out: grass around a block of soil, the fence around the
// field, plants on soil cells, a marker, a label and the tool under the pointer. Everything a
// test checks is at a known world position.
struct ShowcaseScene {
  static constexpr int kLevel = 12;  // tiles
  static constexpr float kCell = 0.5f;

  engine::Engine& engine;
  engine::Camera* camera = nullptr;
  engine::GlobalLight* sun = nullptr;
  engine::TileMapLayer* grass = nullptr;
  engine::TileMapLayer* sand = nullptr;
  engine::TileMapLayer* fence = nullptr;
  std::vector<engine::SpriteRenderer*> plants;
  engine::SpriteRenderer* cursor = nullptr;

  explicit ShowcaseScene(engine::Engine& e, engine::Vec2 cameraAt = {0.4f, 1.2f}) : engine(e) {
    using namespace engine;
    Scene& scene = engine.scene();
    GameObject& rig = scene.CreateObject("Main Camera");
    rig.SetPosition({cameraAt.x, cameraAt.y, 0});
    camera = &rig.AddComponent<Camera>();
    camera->orthographicSize = 4;
    sun = &scene.CreateObject("Sun").AddComponent<GlobalLight>();
    sun->color = {1, 0.98f, 0.94f, 1};

    auto grassTile = std::make_shared<RuleTile>("grass");
    auto soilTile = std::make_shared<Tile>("soil");
    auto fenceTile = std::make_shared<RuleTile>("fence_border");
    fenceTile->AddRule("xxxxxxxx", "");  // inside the ring: no fence
    grass = &Layer("GrassTilemap", "Ground", 0);
    sand = &Layer("SandTilemap", "Ground", 1);
    fence = &Layer("FenceTilemap", "Objects", -1000);
    const int half = kLevel / 2;
    // Runs from -10 to 9 on both axes, four tiles beyond the field, so there is grass outside the
    // fence too.
    for (int y = -half - 4; y < half + 4; ++y) {
      for (int x = -half - 4; x < half + 4; ++x) {
        // A cell gets soil or grass, not both, so the grass layer has a real hole whose edge its
        // rule tile can see.
        if (IsSoil(x, y)) {
          sand->SetTile({x, y}, soilTile);
        } else {
          grass->SetTile({x, y}, grassTile);
        }
        // Fills -7 to 6 on both axes, 196 cells. The inner 144 have neighbours on all eight sides
        // and match the empty rule, which leaves a ring of 52.
        if (x >= -half - 1 && x <= half && y >= -half - 1 && y <= half)
          fence->SetTile({x, y}, fenceTile);
      }
    }
    const char* crops[] = {"carrot", "carrot", "carrot", "tomato", "sunflower", "strawberry"};
    const engine::Vec2 cells[] = {{-0.75f, 0.75f},  {-0.25f, 0.75f}, {0.25f, 0.75f},
                                  {-0.75f, -0.25f}, {0.75f, -0.75f}, {0.75f, 0.25f}};
    // Crops and cells are paired by index, so a new crop needs a cell as well.
    for (size_t i = 0; i < std::size(crops); ++i)
      plants.push_back(&Plant(crops[i], cells[i]));

    GameObject& marker = scene.CreateObject("GridCursor");
    marker.SetPosition({0.25f, -0.25f, 0});
    marker.AddComponent<SpriteRenderer>("grid_marker", Vec2{kCell, kCell})
        .SetSortingLayer("GroundOverlay");

    GameObject& label = scene.CreateObject("Label");
    label.SetPosition({-0.25f, 1.35f, 0});
    auto& text = label.AddComponent<TextRenderer>("+5", 0.32f);
    text.color = {0.62f, 0.86f, 1, 1};
    text.SetSortingLayer("Foreground");

    GameObject& coin = scene.CreateObject("Coin");
    coin.SetPosition({1.6f, 1.1f, 0});
    coin.AddComponent<SpriteRenderer>("coin", Vec2{0.34f, 0.34f}).SetSortingLayer("Objects");

    GameObject& cursors = scene.CreateObject("Cursors");
    cursors.SetPosition({0.45f, -0.05f, 0});
    cursor = &cursors.AddComponent<SpriteRenderer>("WateringCan", Vec2{0.55f, 0.55f});
    // The object's position is the pointer's; a pivot near the lower left corner puts most of the
    // can above and to the right of it.
    cursor->pivot = {0.2f, 0.2f};
    cursor->SetSortingLayer("Cursor");
  }

  // Tiles -2 to 1 on each axis, 16 in all, covering the world from -2 to 2.
  static bool IsSoil(int x, int y) { return x >= -2 && x < 2 && y >= -2 && y < 2; }

  engine::TileMapLayer& Layer(const char* name, const char* sortingLayer, int order) {
    auto& layer = engine.scene().CreateObject(name).AddComponent<engine::TileMapLayer>();
    layer.SetSortingLayer(sortingLayer);
    layer.sortingOrder = order;
    return layer;
  }

  engine::SpriteRenderer& Plant(const std::string& sprite, engine::Vec2 at) {
    engine::GameObject& object = engine.scene().CreateObject(sprite);
    object.SetPosition({at.x, at.y, 0});
    auto& renderer =
        object.AddComponent<engine::SpriteRenderer>(sprite, engine::Vec2{0.48f, 0.48f});
    renderer.pivot = {0.5f, 0.3f};
    // A plant lower on the screen gets a higher order and so overlaps the one behind it: y = 0.75
    // gives -75, y = -0.75 gives 75. The fence's -1000 keeps it behind them all.
    renderer.sortingOrder = static_cast<int>(-100 * at.y);
    renderer.SetSortingLayer("Objects");
    return renderer;
  }
};

}  // namespace testing_scene
