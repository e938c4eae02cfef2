#pragma once

#include <vector>

#include "engine/render/color.h"

namespace engine {

// Colours along [0, 1]: linear between keys, held at the first and last key outside them.
class Gradient {
 public:
  struct Key {
    float time = 0;
    Color color;
  };

  Gradient() = default;
  // Keys in ascending time.
  explicit Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {}

  Color Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    if (time <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
      const Key& to = keys_[i];
      if (time > to.time) continue;
      const Key& from = keys_[i - 1];
      const float span = to.time - from.time;
      return Color::Lerp(from.color, to.color, span > 0 ? (time - from.time) / span : 1.0f);
    }
    return keys_.back().color;
  }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
