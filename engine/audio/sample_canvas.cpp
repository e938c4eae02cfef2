#include "engine/audio/sample_canvas.h"

#include <algorithm>

namespace engine {

namespace {
void AddInto(float* out, std::span<const float> values) {
  for (size_t i = 0; i < values.size(); ++i)
    out[i] += values[i];
}
}  // namespace

// A negative duration is an empty sound, not a cast out of range.
SampleCanvas::SampleCanvas(int rate, float seconds, bool loop)
    : rate_(rate),
      loop_(loop),
      samples_(seconds > 0 ? static_cast<size_t>(seconds * static_cast<float>(rate)) : 0) {}

void SampleCanvas::Mix(long first, std::span<const float> values) {
  if (first < 0) {
    const auto skipped = static_cast<size_t>(-first);
    if (skipped >= values.size()) return;
    values = values.subspan(skipped);
    first = 0;
  }
  if (values.empty()) return;
  auto at = static_cast<size_t>(first);
  if (!loop_) {
    if (samples_.size() < at + values.size()) samples_.resize(at + values.size());
    AddInto(samples_.data() + at, values);
    return;
  }
  if (samples_.empty()) return;
  // In runs up to the loop's end, each wrapped around to its start.
  at %= samples_.size();
  while (!values.empty()) {
    const size_t run = std::min(values.size(), samples_.size() - at);
    AddInto(samples_.data() + at, values.first(run));
    values = values.subspan(run);
    at = 0;
  }
}

}  // namespace engine
