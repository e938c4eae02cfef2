#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextVerticalAlign { Top, Middle, Bottom };

// Measures the width in pixels of a run of text at a pixel size. The backend supplies the
// font's real metrics; headless runs use an estimate.
using TextMeasure = std::function<float(std::string_view text, float pixelSize)>;

// A text in the interface. Inline icons are written as <sprite name="coin"> and drawn as a
// square of the line height. Long texts wrap at the rectangle's width and, with
// `shrinkToFit`, get smaller down to `minFontSize` until they fit its height; nothing is ever
// drawn outside the rectangle.
class Text : public Graphic {
 public:
  Text* AsText() override { return this; }
  struct Run {
    std::string text;  // empty for an icon
    std::string icon;  // sprite name of an inline icon
    float x = 0;       // offset from the rectangle's left edge, pixels
    float width = 0;
    size_t index = 0;  // byte position of its first character in the text
  };
  struct Line {
    std::vector<Run> runs;
    float y = 0;  // offset of the line's top from the rectangle's top, pixels
    float width = 0;
  };

  Text() { raycastTarget = false; }

  const std::string& Value() const { return text_; }
  void SetText(std::string text);

  float fontSize = 24;  // canvas units
  float minFontSize = 12;
  bool wrap = true;
  bool shrinkToFit = true;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  float lineSpacing = 1.15f;

  // Lays the text out for a rectangle of `width` x `height` pixels at `scale` pixels per unit.
  // With a `measureVersion` (which changes whenever the measure does), a layout asked again for
  // the same text, style and rectangle keeps the one it has: most texts of a screen stand still
  // from frame to frame.
  void Layout(float width, float height, float scale, const TextMeasure& measure,
              uint64_t measureVersion = 0);
  const std::vector<Line>& Lines() const { return lines_; }
  // The pixel size chosen by the last layout.
  float PixelSize() const { return pixelSize_; }
  // Whether the last layout had to cut lines because even the smallest size did not fit.
  bool Overflowed() const { return overflowed_; }

  // The words and icons of a text, in order; exposed for tests and effects.
  static std::vector<Run> Tokenize(std::string_view text);

  // Per-glyph displacement in canvas units, by byte position in the text (effects that move
  // letters write it; positions past its end stay in place). Cleared when the text changes.
  std::vector<Vec2> glyphOffsets;
  Vec2 GlyphOffset(size_t index) const {
    return index < glyphOffsets.size() ? glyphOffsets[index] : Vec2{};
  }
  // A run cut where the displacement changes: whole words move as one piece, letters that
  // move apart become pieces of their own. `x` is the piece's offset within the run, pixels.
  struct Piece {
    std::string_view text;
    float x = 0;
    Vec2 offset;  // canvas units
  };
  std::vector<Piece> Pieces(const Run& run, float pixelSize, const TextMeasure& measure) const;

 private:
  bool LayoutAt(float pixelSize, float width, float height, const TextMeasure& measure);

  // Everything a layout depends on, to tell whether the last one still holds.
  struct LayoutKey {
    float width, height, scale, fontSize, minFontSize, lineSpacing;
    bool wrap, shrinkToFit, bold;
    TextAlign align;
    TextVerticalAlign verticalAlign;
    uint64_t measureVersion;
    bool operator==(const LayoutKey&) const = default;
  };
  std::string text_;
  LayoutKey laidOutFor_{};
  bool laidOut_ = false;
  std::vector<Line> lines_;
  float pixelSize_ = 0;
  bool overflowed_ = false;
};

}  // namespace engine
