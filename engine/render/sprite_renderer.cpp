#include "engine/render/sprite_renderer.h"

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
  quad.size = {size.x * scale.x * (flipX ? -1.0f : 1.0f),
               size.y * scale.y * (flipY ? -1.0f : 1.0f)};
  quad.pivot = pivot;
  quad.rotation = object.WorldRotation().degrees;
  const Vec3 at =
      offset == Vec2{} ? object.Position() : object.TransformPoint({offset.x, offset.y, 0});
  quad.position = at.XY();
  DrawItem* item = context.AddQuad(quad, texture_ ? DrawKind::Texture : DrawKind::Sprite);
  if (!item) return;
  if (texture_) {
    item->texture = texture_.get();
  } else {
    if (spriteId_ < 0) spriteId_ = context.graphics().SpriteId(sprite_);
    item->sprite = spriteId_;
  }
  item->variant = variant;
  item->color = color * context.Tint();
  item->flash = flash;
  item->flashColor = flashColor;
}

}  // namespace engine
