#pragma once

#include <map>
#include <string>

#include "backend/sdl/pixel_canvas.h"
#include "engine/render/color.h"

namespace backend {

// Named colours of a recipe, from data/art/sprites.json; each recipe has its own defaults.
using Palette = std::map<std::string, engine::Color, std::less<>>;

// Paints the procedural sprite `recipe` (ground tiles, fences, markers, panels, bars, a few
// objects and tools) into the canvas. Neighbour-aware recipes read `variant`, a mask of
// engine::TileNeighbour bits; `look` picks one of a recipe's alternative looks (ground tiles
// vary so that a field does not repeat one tile). False for a recipe it does not know.
bool PaintProcedural(const std::string& recipe, int variant, int look, const Palette& colors,
                     PixelCanvas& canvas);

// Recipes whose look depends on the variant (the rest are painted once).
bool IsNeighbourAware(const std::string& recipe);

// The plain shape drawn for a sprite with no art: a soft disc of `color`.
void PaintPlainShape(engine::Color color, PixelCanvas& canvas);

}  // namespace backend
