/*
 * Splits a string into word, space, line break and icon runs and places them in lines inside a
 * rectangle. Layout drives the work: it calls LayoutAt at shrinking sizes until the text fits,
 * then cuts surplus lines and aligns the rest. Each LayoutAt pass rebuilds lines_ from nothing, so
 * the last size tried is the one kept. Pieces works afterwards on a single run, cutting it by the
 * glyph offsets.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr std::string_view kIconOpen = "<sprite name=\"";
constexpr std::string_view kIconClose = "\">";
}  // namespace

void Text::SetText(std::string text) {
  // Setting the same text again keeps both the layout and the glyph offsets.
  if (text == text_) return;
  glyphOffsets.clear();
  text_ = std::move(text);
  laidOut_ = false;
}

std::vector<Text::Piece> Text::Pieces(const Run& run, float pixelSize,
                                      const TextMeasure& measure) const {
  std::vector<Piece> pieces;
  const std::string_view all = run.text;
  size_t start = 0;
  Vec2 offset = GlyphOffset(run.index);
  // An icon's run has empty text, so the loop does not run and no pieces come back.
  for (size_t i = 1; i <= all.size(); ++i) {
    const bool end = i == all.size();
    // Only a glyph's lead byte may start a new piece.
    if (!end && (static_cast<unsigned char>(all[i]) & 0xC0) == 0x80) continue;
    const Vec2 next = end ? offset : GlyphOffset(run.index + i);
    if (end || !(next == offset)) {
      // The start is measured as the width of everything before it. If b and c share an offset in
      // "abcd" and its neighbours differ, the pieces are "a", "bc" and "d", and "d" starts at the
      // width of "abc".
      const float x = start == 0 ? 0 : measure(all.substr(0, start), pixelSize);
      pieces.push_back({all.substr(start, i - start), x, offset});
      start = i;
      offset = next;
    }
  }
  return pieces;
}

std::vector<Text::Run> Text::Tokenize(std::string_view text) {
  std::vector<Run> runs;
  std::string word;
  size_t wordStart = 0;
  auto flushWord = [&] {
    if (!word.empty()) runs.push_back({std::move(word), {}, 0, 0, wordStart});
    word.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kIconOpen.size()) == kIconOpen) {
      const size_t end = text.find(kIconClose, i + kIconOpen.size());
      // A tag that is not closed falls through and is read as ordinary characters.
      if (end != std::string_view::npos) {
        flushWord();
        runs.push_back({{},
                        std::string(text.substr(i + kIconOpen.size(), end - i - kIconOpen.size())),
                        0,
                        0,
                        i});
        i = end + kIconClose.size();
        continue;
      }
    }
    const char c = text[i];
    if (c == '\n') {
      flushWord();
      runs.push_back({"\n", {}, 0, 0, i});
    } else if (c == ' ') {
      flushWord();
      runs.push_back({" ", {}, 0, 0, i});
    } else {
      if (word.empty()) wordStart = i;
      word.push_back(c);
    }
    ++i;
  }
  flushWord();
  return runs;
}

bool Text::LayoutAt(float pixelSize, float width, float height, const TextMeasure& measure) {
  lines_.clear();
  const float lineHeight = pixelSize * lineSpacing;
  const float spaceWidth = measure(" ", pixelSize);
  Line line;
  float pendingSpace = 0;
  bool fits = true;
  auto newLine = [&] {
    line.y = static_cast<float>(lines_.size()) * lineHeight;
    lines_.push_back(std::move(line));
    line = Line{};
    pendingSpace = 0;
  };
  for (Run run : Tokenize(text_)) {
    if (run.text == "\n") {
      newLine();
      continue;
    }
    if (run.text == " ") {
      // Spaces are held back until a word follows. They vanish at the start of a line and at a
      // wrap, while two spaces between words count twice.
      if (!line.runs.empty()) pendingSpace += spaceWidth;
      continue;
    }
    run.width = run.icon.empty() ? measure(run.text, pixelSize) : pixelSize;
    // The check for a non-empty line lets an overlong word stand on its own line instead of
    // wrapping forever onto blank ones.
    if (wrap && !line.runs.empty() && line.width + pendingSpace + run.width > width) newLine();
    if (run.width > width) fits = false;  // a single word wider than the box
    run.x = line.width + (line.runs.empty() ? 0 : pendingSpace);
    line.width = run.x + run.width;
    pendingSpace = 0;
    line.runs.push_back(std::move(run));
  }
  // Empty text still yields one line, but a final line break adds no blank line after it.
  if (!line.runs.empty() || lines_.empty()) newLine();
  if (!wrap) {
    for (const auto& l : lines_)
      fits = fits && l.width <= width;
  }
  const float total = static_cast<float>(lines_.size()) * lineHeight;
  return fits && total <= height + 0.5f;
}

void Text::Layout(float width, float height, float scale, const TextMeasure& measure,
                  uint64_t measureVersion) {
  const LayoutKey key{width, height,      scale, fontSize, minFontSize,   lineSpacing,
                      wrap,  shrinkToFit, bold,  align,    verticalAlign, measureVersion};
  // Version 0 means the caller cannot vouch for the measure, so the layout is redone on every
  // call.
  if (measureVersion != 0 && laidOut_ && key == laidOutFor_) return;
  laidOutFor_ = key;
  laidOut_ = true;
  float size = std::max(1.0f, fontSize * scale);
  // Taking the smaller of the two sizes keeps a minimum above fontSize from enlarging the text.
  const float smallest = std::max(1.0f, std::min(fontSize, minFontSize) * scale);
  bool fits = LayoutAt(size, width, height, measure);
  while (!fits && shrinkToFit && size > smallest) {
    // Rounding down makes each step strictly smaller, so the loop ends. From 24 down to a minimum
    // of 12 the sizes are 21, 18, 16, 14 and 12.
    size = std::max(smallest, std::floor(size * 0.9f));
    fits = LayoutAt(size, width, height, measure);
  }
  pixelSize_ = size;
  overflowed_ = !fits;
  // What still does not fit is cut at the last whole line that does, never drawn outside.
  const float lineHeight = size * lineSpacing;
  // The half pixel matches the tolerance in LayoutAt. A height of 60 with lines of 27.6 gives 60.5
  // / 27.6, so two lines stay; one line is kept even in a box too low for it.
  const size_t maxLines = std::max<size_t>(1, static_cast<size_t>((height + 0.5f) / lineHeight));
  if (lines_.size() > maxLines) lines_.resize(maxLines);
  const float total = static_cast<float>(lines_.size()) * lineHeight;
  const float top = verticalAlign == TextVerticalAlign::Top      ? 0
                    : verticalAlign == TextVerticalAlign::Bottom ? height - total
                                                                 : (height - total) * 0.5f;
  for (auto& line : lines_) {
    // Text taller or wider than the box starts at its top or left edge instead of before it.
    line.y += std::max(0.0f, top);
    const float room = width - line.width;
    const float shift = align == TextAlign::Left    ? 0
                        : align == TextAlign::Right ? room
                                                    : room * 0.5f;
    for (auto& run : line.runs)
      run.x += std::max(0.0f, shift);
  }
}

}  // namespace engine
