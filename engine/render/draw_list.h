#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

class Drawable;
class RuntimeTexture;

enum class DrawKind : uint8_t { Sprite, Texture, Text, Rect };
enum class TextAlign : uint8_t { Left, Center, Right };

// One thing to draw, already in screen pixels (origin top-left, y down), in the order drawn.
// A backend only has to copy it; everything else (camera, sorting, culling, the light) has
// been decided when the list was built.
struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  int sprite = -1;  // a name from Graphics::SpriteName, for Sprite
  // Which look of a neighbour-aware sprite: a bit per set neighbour (see TileNeighbour) in
  // the low byte. Tiles add a steady number of their cell above it (bits 8 to 15), so that art
  // may vary its look from cell to cell without shimmering.
  int variant = 0;
  const RuntimeTexture* texture = nullptr;  // for Texture
  uint32_t text = 0;                        // index into DrawList::texts, for Text

  // Destination rectangle before rotation; rotation turns it about (x + pivotX, y + pivotY).
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  float pivotX = 0;
  float pivotY = 0;
  float angle = 0;  // degrees, clockwise on screen
  bool flipX = false;
  bool flipY = false;
  Color color;
  // Blend towards `flashColor` by this much (0 = normal colours), for hit flashes.
  float flash = 0;
  Color flashColor = Color::White();

  // Panels and bars: a border of `slice` (a fraction of the sprite's side) keeps its shape and
  // is drawn `slicePixels` wide; only the middle stretches.
  float slice = 0;
  float slicePixels = 0;

  // Text: line height in pixels, alignment about x, and an outline as a fraction of the height.
  float fontPixels = 0;
  TextAlign align = TextAlign::Left;
  float outline = 0;
  Color outlineColor = Color::Black();

  // Where it sorted, kept for inspection.
  int sortingLayer = 0;
  int sortingOrder = 0;
  const Drawable* source = nullptr;
};

// What one frame shows. Rebuilt every frame into the same storage.
struct DrawList {
  std::vector<DrawItem> items;
  std::vector<std::string> texts;
  Color clearColor{0.18f, 0.26f, 0.16f, 1};
  Color tint = Color::White();  // the light over the world, already applied to world items
  int screenWidth = 0;
  int screenHeight = 0;
  // Things that could have drawn this frame, and how many of them lay outside the view.
  size_t considered = 0;
  size_t culled = 0;

  void Clear() {
    items.clear();
    texts.clear();
    considered = 0;
    culled = 0;
  }
  const std::string& TextOf(const DrawItem& item) const { return texts.at(item.text); }
  // A screen-space item for interface layers, drawn in the order added.
  DrawItem& AddScreenRect(float x, float y, float w, float h, Color color);
  DrawItem& AddScreenSprite(int sprite, float x, float y, float w, float h, Color color);
  DrawItem& AddScreenText(std::string text, float x, float y, float fontPixels, Color color,
                          TextAlign align = TextAlign::Left);
};

}  // namespace engine
