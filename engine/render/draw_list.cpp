/*
 * Appends interface items straight in pixels, without culling or sort keys. Sprites and texts
 * start as a rectangle and then change its kind, so position, size and colour are set in one
 * place.
 */
#include "engine/render/draw_list.h"

namespace engine {

DrawItem& DrawList::AddScreenRect(float x, float y, float w, float h, Color color) {
  DrawItem& item = items.emplace_back();
  item.kind = DrawKind::Rect;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  item.color = color;
  return item;
}

DrawItem& DrawList::AddScreenSprite(int sprite, float x, float y, float w, float h, Color color) {
  DrawItem& item = AddScreenRect(x, y, w, h, color);
  item.kind = DrawKind::Sprite;
  item.sprite = sprite;
  return item;
}

DrawItem& DrawList::AddScreenText(std::string text, float x, float y, float fontPixels, Color color,
                                  TextAlign align) {
  // Width stays 0 because the text is not measured here; x and align place it.
  DrawItem& item = AddScreenRect(x, y, 0, fontPixels, color);
  item.kind = DrawKind::Text;
  item.text = static_cast<uint32_t>(texts.size());
  texts.push_back(std::move(text));
  item.fontPixels = fontPixels;
  item.align = align;
  return item;
}

}  // namespace engine
