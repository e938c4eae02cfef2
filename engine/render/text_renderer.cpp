/*
 * Hands its text to the context at the object's position and sets the colours on the item that
 * comes back.
 */
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/scene/game_object.h"

namespace engine {

TextRenderer::TextRenderer(std::string text, float fontSize)
    : text(std::move(text)), fontSize(fontSize) {}

void TextRenderer::Emit(DrawContext& context) {
  if (text.empty() || fontSize <= 0) return;
  const GameObject& object = gameObject();
  // A mirrored object still gets a positive height: size 0.3 at scale -2 gives 0.6.
  const float height = fontSize * std::abs(WorldScale(object).y);
  const Vec3 at = object.Position();
  // The offset is added in world units, neither turned nor scaled with the object.
  DrawItem* item = context.AddText(text, {at.x + offset.x, at.y + offset.y}, height, align);
  if (!item) return;
  // Labels keep their own colours at night: text is not lit.
  item->color = color;
  item->outline = outline;
  item->outlineColor = outlineColor;
}

}  // namespace engine
