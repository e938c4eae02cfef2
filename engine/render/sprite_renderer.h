#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vec.h"
#include "engine/render/color.h"
#include "engine/render/drawable.h"

namespace engine {

class RuntimeTexture;

// A named sprite (or a run-time texture) drawn at its object's world transform: position,
// rotation and the product of the scales, times `size` in world units.
class SpriteRenderer : public Drawable {
 public:
  explicit SpriteRenderer(std::string sprite = {}, Vec2 size = {1, 1});

  void SetSprite(std::string_view name);
  const std::string& Sprite() const { return sprite_; }
  // Shows a run-time texture instead of the named sprite; null goes back to the sprite.
  void SetTexture(std::shared_ptr<RuntimeTexture> texture) { texture_ = std::move(texture); }
  const std::shared_ptr<RuntimeTexture>& Texture() const { return texture_; }

  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vec2 size{1, 1};
  // The point of the sprite that sits on the object, in fractions from its bottom-left corner.
  Vec2 pivot{0.5f, 0.5f};
  // Shift from the object in its own (scaled, turned) frame.
  Vec2 offset;
  // Which look of a neighbour-aware sprite (a fence linking to its neighbours).
  int variant = 0;
  // 0 = normal colours, 1 = fully `flashColor`.
  float flash = 0;
  Color flashColor = Color::White();
  // Foliage sways about its pivot by up to this many degrees, each plant in its own time.
  float swayDegrees = 0;
  // Gives its own light (a lantern's glow): the light over the world does not darken it.
  bool unlit = false;
  // What the game calls this sprite ("Foliage", "NoFlash"); drawing ignores it.
  std::string tag;

  void Emit(DrawContext& context) override;

 private:
  std::string sprite_;
  int spriteId_ = -1;
  std::shared_ptr<RuntimeTexture> texture_;
};

}  // namespace engine
