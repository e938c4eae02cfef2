#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  // Two keys at one time would make a piece of zero width; the later one replaces the earlier.
  std::vector<CurveKey> unique;
  for (const CurveKey& key : keys_) {
    if (!unique.empty() && unique.back().time == key.time) {
      unique.back() = key;
    } else {
      unique.push_back(key);
    }
  }
  keys_ = std::move(unique);
  ResolveTangents();
}

namespace {

float Sign(float x) {
  return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
}

}  // namespace

// Missing slopes follow the piecewise cubic Hermite scheme that preserves monotonicity: inside,
// a weighted harmonic mean of the two neighbouring secants (0 where they differ in sign or one
// is flat); at the ends, the secant of the end piece. Every computed slope is then capped at
// three times either neighbouring secant, which keeps each piece monotone.
void Curve::ResolveTangents() {
  const size_t n = keys_.size();
  inSlopes_.assign(n, 0.0f);
  outSlopes_.assign(n, 0.0f);
  if (n < 2) return;

  std::vector<float> width(n - 1);
  std::vector<float> secant(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    width[i] = keys_[i + 1].time - keys_[i].time;
    secant[i] = (keys_[i + 1].value - keys_[i].value) / width[i];
  }

  std::vector<float> computed(n, 0.0f);
  computed[0] = secant[0];
  computed[n - 1] = secant[n - 2];
  for (size_t i = 1; i + 1 < n; ++i) {
    const float left = secant[i - 1];
    const float right = secant[i];
    if (left == 0 || right == 0 || Sign(left) != Sign(right)) continue;
    const float w1 = 2 * width[i] + width[i - 1];
    const float w2 = width[i] + 2 * width[i - 1];
    computed[i] = (w1 + w2) / (w1 / left + w2 / right);
  }
  for (size_t i = 0; i < n; ++i) {
    float limit = std::numeric_limits<float>::infinity();
    if (i > 0) limit = std::min(limit, 3 * std::fabs(secant[i - 1]));
    if (i + 1 < n) limit = std::min(limit, 3 * std::fabs(secant[i]));
    if (std::fabs(computed[i]) > limit) computed[i] = Sign(computed[i]) * limit;
  }

  for (size_t i = 0; i < n; ++i) {
    inSlopes_[i] = keys_[i].inTangent.value_or(computed[i]);
    outSlopes_[i] = keys_[i].outTangent.value_or(computed[i]);
  }
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // The piece [keys_[i], keys_[i + 1]] that holds `time`.
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const CurveKey& key) { return t < key.time; });
  const size_t i = static_cast<size_t>(after - keys_.begin()) - 1;
  const CurveKey& a = keys_[i];
  const CurveKey& b = keys_[i + 1];
  const float h = b.time - a.time;
  const float s = (time - a.time) / h;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * h * outSlopes_[i] + h01 * b.value + h11 * h * inSlopes_[i + 1];
}

}  // namespace engine
