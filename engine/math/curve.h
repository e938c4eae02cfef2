#pragma once

#include <optional>
#include <vector>

namespace engine {

// One key of a curve: the value at a time, and optionally the slopes (value per unit of time)
// with which the curve arrives at and leaves the key.
struct CurveKey {
  float time = 0;
  float value = 0;
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

// A smooth curve through its keys: cubic Hermite pieces between neighbouring keys, held at the
// first and last value outside them. A slope the keys do not give is chosen so that the curve
// never overshoots between two keys (it is monotone wherever the keys are, and flat at a
// key that is a peak or a valley), which a level curve needs: more experience never means a
// lower level.
class Curve {
 public:
  Curve() = default;
  // Keys are sorted by time; of keys with the same time the last one counts.
  explicit Curve(std::vector<CurveKey> keys);

  float Evaluate(float time) const;

  const std::vector<CurveKey>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Time of the first and last key; 0 for an empty curve.
  float FirstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float LastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void ResolveTangents();

  std::vector<CurveKey> keys_;
  // The slopes actually used on the left and right of each key.
  std::vector<float> inSlopes_;
  std::vector<float> outSlopes_;
};

}  // namespace engine
