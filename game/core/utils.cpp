/*
 * Provides helpers for damage masks, frame pacing, distances, random points and localized text,
 * plus number texts kept in caches. The cached getters build through FloatToString and return
 * references into function-local static maps that last until the program ends. Localized lookups
 * lower-case the key first, so the case a caller writes does not matter.
 */
#include "game/core/utils.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

bool Utils::TakesDamage(DamageType type, DamageType types) {
  // With type 5 and types 1, bit 4 is left over, so the result is false; type 1 against types 5
  // gives true.
  return (static_cast<int>(type) & ~static_cast<int>(types)) == 0;
}

bool Utils::RateLimiter(const engine::Time& time, int frequency) {
  if (frequency == -1) return true;
  // Handled before the modulo, which would otherwise divide by zero. A frequency of 3 passes
  // frames 0, 3, 6 and so on.
  if (frequency == 0) return time.frameCount == 0;
  return time.frameCount % frequency == 0;
}

float Utils::SquareDistanceXY(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return dx * dx + dy * dy;
}

bool Utils::InDistance(engine::Vec3 a, engine::Vec3 b, float range) {
  const engine::Vec3 d = b - a;
  // Comparing squares avoids a root: an offset of (3, 4, 0) gives 25, which is still within a
  // range of 5.
  return d.x * d.x + d.y * d.y + d.z * d.z <= range * range;
}

engine::Vec2 Utils::GetRandomLocationInLevel(engine::Random& random, const engine::Bounds& level) {
  const float ex = level.extents.x;
  const float ey = level.extents.y;
  // Only the extents are read, so the point is relative to the origin. Extents of 10 and 5 give x
  // from -9.5 to 9.5 and y from -4.5 to 4.
  const float x = random.Range(0.5f - ex, ex - 0.5f);
  const float y = random.Range(0.5f - ey, ey - 1.0f);
  return {x, y};
}

std::string Utils::ToLower(std::string_view text) {
  std::string lower(text);
  // The result of tolower is undefined for most negative values, hence the cast to unsigned char
  // first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Utils::GetLocalizedString(const engine::StringTable& table, std::string_view key) {
  bool get = false;
  return GetLocalizedString(table, key, get);
}

std::string Utils::GetLocalizedString(const engine::StringTable& table, std::string_view key,
                                      bool& get) {
  std::string lower = ToLower(key);
  if (auto text = table.Lookup(lower)) {
    get = true;
    return *text;
  }
  get = false;
  return lower;
}

void Utils::SetLocalizedString(engine::StringTable& table, std::string_view key,
                               OnSetLocalizedString callBack) {
  table.LookupDeferred(ToLower(key), std::move(callBack));
}

std::string Utils::FloatToString(float f) {
  char buffer[64];
  // Fixed notation, as label numbers read; the shortest digits that give the same float back.
  const auto format = std::fabs(f) < 1e15f ? std::chars_format::fixed : std::chars_format::general;
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), f, format);
  if (error != std::errc{}) return "0";
  std::string text(buffer, end);
  if (text == "-0") text = "0";
  return text;
}

std::unordered_map<float, std::string>& Utils::CachedFloats() {
  static std::unordered_map<float, std::string> cache;
  return cache;
}

std::map<std::string, std::unordered_map<float, std::string>, std::less<>>&
Utils::CachedPrefixFloats() {
  static std::map<std::string, std::unordered_map<float, std::string>, std::less<>> cache;
  return cache;
}

std::map<std::string, std::unordered_map<float, std::string>, std::less<>>&
Utils::CachedPostfixFloats() {
  static std::map<std::string, std::unordered_map<float, std::string>, std::less<>> cache;
  return cache;
}

const std::string& Utils::GetCachedFloatString(float f) {
  auto& cache = CachedFloats();
  auto it = cache.find(f);
  // References to unordered_map elements survive a rehash, so a returned text stays valid while
  // the cache grows.
  if (it == cache.end()) it = cache.emplace(f, FloatToString(f)).first;
  return it->second;
}

const std::string& Utils::GetCachedPrefixFloatString(const std::string& prefix, float f) {
  // The prefix picks the inner map, so the same number under two prefixes keeps two texts.
  auto& perValue = CachedPrefixFloats()[prefix];
  auto it = perValue.find(f);
  if (it == perValue.end()) it = perValue.emplace(f, prefix + FloatToString(f)).first;
  return it->second;
}

const std::string& Utils::GetCachedPostfixFloatString(const std::string& postfix, float f) {
  auto& perValue = CachedPostfixFloats()[postfix];
  auto it = perValue.find(f);
  if (it == perValue.end()) it = perValue.emplace(f, FloatToString(f) + postfix).first;
  return it->second;
}

}  // namespace game
