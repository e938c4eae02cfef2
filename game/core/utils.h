#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/locale/string_table.h"
#include "engine/math/vec.h"
#include "game/core/enums.h"

namespace game {

// Small helpers shared by the whole game. The platform services they read (frame counter,
// string table, random source) are passed in, so every helper is testable on its own.
class Utils {
 public:
  // Base of the keyed content records.
  struct TArray {
    std::string id;
    virtual ~TArray() = default;
  };
  using OnSetLocalizedString = std::function<void(const std::string&)>;

  // True when every bit of `type` is also set in `types`; a `type` of 0 is always taken.
  static bool TakesDamage(DamageType type, DamageType types);
  // True on the frames costly work should run: 0 = only the very first frame, -1 = always,
  // n = every n-th frame.
  static bool RateLimiter(const engine::Time& time, int frequency);

  // Indexes records by id in array order. Refuses a second record of the same id: returns
  // false and names it in `duplicateId`, leaving `out` with the records before it.
  template <class T>
  static bool ArrayToDictionary(const std::vector<std::shared_ptr<T>>& array,
                                std::unordered_map<std::string, std::shared_ptr<T>>& out,
                                std::string* duplicateId = nullptr) {
    out.clear();
    for (const auto& element : array) {
      if (!out.emplace(element->id, element).second) {
        if (duplicateId) *duplicateId = element->id;
        return false;
      }
    }
    return true;
  }

  // Uniform shuffle in place (Fisher-Yates from the back).
  template <class T>
  static void ShuffleList(std::vector<T>& list, engine::Random& random) {
    int k = static_cast<int>(list.size());
    while (k > 1) {
      const int j = random.Range(0, k);
      --k;
      std::swap(list[j], list[k]);
    }
  }

  static float SquareDistanceXY(engine::Vec3 a, engine::Vec3 b);
  // Inclusive: a point exactly `range` away is in range.
  static bool InDistance(engine::Vec3 a, engine::Vec3 b, float range);
  // A random point inside the level, half a unit from the sides and the bottom and a whole
  // unit from the top.
  static engine::Vec2 GetRandomLocationInLevel(engine::Random& random, const engine::Bounds& level);

  // The text of the lower-cased key, or the lower-cased key itself when no table has it.
  static std::string GetLocalizedString(const engine::StringTable& table, std::string_view key);
  static std::string GetLocalizedString(const engine::StringTable& table, std::string_view key,
                                        bool& get);
  // Answers on a later frame, once, and only when the key exists.
  static void SetLocalizedString(engine::StringTable& table, std::string_view key,
                                 OnSetLocalizedString callBack);

  // Number texts for labels, built once per distinct value and then served from the caches
  // (the same string object every time). Shortest form that reads back as the same float.
  static const std::string& GetCachedFloatString(float f);
  static const std::string& GetCachedPrefixFloatString(const std::string& prefix, float f);
  static const std::string& GetCachedPostfixFloatString(const std::string& postfix, float f);
  // The text itself, uncached.
  static std::string FloatToString(float f);
  static std::string ToLower(std::string_view text);

 private:
  static std::unordered_map<float, std::string>& CachedFloats();
  static std::map<std::string, std::unordered_map<float, std::string>, std::less<>>&
  CachedPrefixFloats();
  static std::map<std::string, std::unordered_map<float, std::string>, std::less<>>&
  CachedPostfixFloats();
};

}  // namespace game
