#pragma once

#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/math/vec_int.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class RuntimeTexture;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Darkens the ground where water falls (whitens it in winter) and lets it dry back over about
// ten seconds. Purely for show: it paints a texture over the field and touches no plant.
class WetOverlay : public engine::Behaviour {
 public:
  static constexpr int kTextureSize = 512;

  engine::SpriteRenderer* spriteRenderer = nullptr;
  std::shared_ptr<engine::RuntimeTexture> texture;
  int diameter = 10;
  float width = 0;
  float height = 0;
  // Row-major from the bottom-left, as the texture.
  std::vector<engine::Color> colors;
  engine::Color wetColor{0, 0, 0, 1};
  engine::Color rainColor{0, 0, 0, 1};
  engine::Color snowColor{1, 1, 1, 1};
  engine::Color dryColor{0, 0, 0, 0};
  bool fullyDried = true;

  // Where the watering can or the cloud pours on bare ground.
  void WateringCan(engine::Vec2 position);
  // One spray line through `position`, `radius` to each side, at `rotation` degrees.
  void Sprinkler(engine::Vec2 position, float rotation, float radius);
  void OnSeasonChange(Season season);
  void Dry();
  void ChangePixels(int x, int y, int brush, engine::Color color);
  void ChangePixelsLine(int x0, int y0, int x1, int y1, engine::Color color);

  // The texture's pixel under a world point.
  engine::Vec2Int ToPixel(engine::Vec2 world) const;
  engine::Color Pixel(int x, int y) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool Paused() const;
  bool Inside(int x, int y) const {
    return x >= 0 && y >= 0 && static_cast<float>(x) < width && static_cast<float>(y) < height;
  }
  void Set(int x, int y, engine::Color color);
  // Copies the changed pixels into the texture, which the renderer then uploads.
  void Upload();

  // Half-size of the sprite in its own units, and its pixels per unit.
  engine::Vec2 extents_{1, 1};
  float pixelsPerUnit_ = 1;
  // The pixels changed since the last upload, and those that may still be wet.
  engine::Vec2Int changedMin_{kTextureSize, kTextureSize};
  engine::Vec2Int changedMax_{-1, -1};
  engine::Vec2Int wetMin_{kTextureSize, kTextureSize};
  engine::Vec2Int wetMax_{-1, -1};
};

}  // namespace game
