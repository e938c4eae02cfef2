/*
 * Turns the object's transform into one world quad, hands it to the context and fills in the
 * returned item. A texture takes precedence over the named sprite. The sprite's id is looked up
 * when it is first drawn and kept until SetSprite changes the name.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/graphics.h"
#include "engine/scene/game_object.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string sprite, Vec2 size)
    : size(size), sprite_(std::move(sprite)) {}

void SpriteRenderer::SetSprite(std::string_view name) {
  if (name == sprite_) return;
  sprite_ = std::string(name);
  spriteId_ = -1;
}

void SpriteRenderer::Emit(DrawContext& context) {
  if (!texture_ && sprite_.empty()) return;
  const GameObject& object = gameObject();
  const Vec2 scale = WorldScale(object);
  WorldQuad quad;
  // Mirroring is a negative size, so a flip on an object already scaled by -1 cancels out.
  quad.size = {size.x * scale.x * (flipX ? -1.0f : 1.0f),
               size.y * scale.y * (flipY ? -1.0f : 1.0f)};
  quad.pivot = pivot;
  quad.rotation = object.WorldRotation().degrees;
  if (swayDegrees != 0) {
    // A slow swing, out of step from plant to plant by where it stands.
    const Vec3 at = object.Position();
    // One swing takes 2 pi / 1.3, about 4.8 seconds, and a step of one unit in x shifts it by 1.7
    // radians.
    const double phase = context.Seconds() * 1.3 + at.x * 1.7 + at.y * 2.3;
    quad.rotation += swayDegrees * static_cast<float>(std::sin(phase));
  }
  const Vec3 at =
      offset == Vec2{} ? object.Position() : object.TransformPoint({offset.x, offset.y, 0});
  quad.position = at.XY();
  DrawItem* item = context.AddQuad(quad, texture_ ? DrawKind::Texture : DrawKind::Sprite);
  // No item means there is nothing to fill in for this frame.
  if (!item) return;
  if (texture_) {
    // The item holds a raw pointer, so the texture must live until the list has been drawn.
    item->texture = texture_.get();
  } else {
    if (spriteId_ < 0) spriteId_ = context.graphics().SpriteId(sprite_);
    item->sprite = spriteId_;
  }
  item->variant = variant;
  item->color = unlit ? color : color * context.Tint();
  item->flash = flash;
  item->flashColor = flashColor;
}

}  // namespace engine
