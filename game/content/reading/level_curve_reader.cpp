/*
 * Turns the section's list of keys into a curve and then tests the curve level by level. ReadCurve
 * checks the form: at least two keys, with times that strictly rise. CheckLevels then evaluates
 * the finished curve at whole levels, since a level between two keys has no value of its own in
 * the file.
 */
#include "game/content/reading/level_curve_reader.h"

#include <sstream>
#include <vector>

#include "engine/core/json_document.h"
#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using engine::JsonDocument;
using nlohmann::json;

namespace {

engine::Curve ReadCurve(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  const json& keys = fields.Require("keys");
  const std::string keysPath = fields.PathOf("keys");
  // Can be called this early because "keys" is the only member allowed; `keys` refers to the JSON
  // value, not to `fields`.
  fields.Done();
  if (!keys.is_array()) file.Fail(keysPath, "expected a list of keys, found " + Describe(keys));
  if (keys.size() < 2) file.Fail(keysPath, "needs at least two keys");

  std::vector<engine::CurveKey> curveKeys;
  for (size_t i = 0; i < keys.size(); ++i) {
    Fields key(file, keys[i], JsonDocument::Element(keysPath, i));
    engine::CurveKey curveKey;
    key.Required("time", curveKey.time);
    key.Required("value", curveKey.value);
    key.Optional("inTangent", curveKey.inTangent);
    key.Optional("outTangent", curveKey.outTangent);
    key.Done();
    // Equal times are refused too, so 1, 2, 2 fails at the third key.
    if (!curveKeys.empty() && curveKey.time <= curveKeys.back().time) {
      file.Fail(key.PathOf("time"), "must be later than the key before it");
    }
    curveKeys.push_back(curveKey);
  }
  return engine::Curve(std::move(curveKeys));
}

// The experience curve must give each level more experience than the one before: a level of
// zero width would divide by zero in the progress bar.
void CheckLevels(const FileReader& file, const engine::Curve& curve, const std::string& path) {
  const std::string keysPath = JsonDocument::Member(path, "keys");
  // A last key at 0.9 gives 0 and is refused; one at 3.9 gives 3, so levels 1 to 3 are compared.
  const int maxLevel = static_cast<int>(curve.LastTime());
  if (maxLevel < 1) file.Fail(keysPath, "the last key must be level 1 or higher");
  if (curve.Evaluate(0) < 0) file.Fail(keysPath, "level 0 cannot need negative experience");
  for (int level = 1; level <= maxLevel; ++level) {
    const float before = curve.Evaluate(static_cast<float>(level - 1));
    const float at = curve.Evaluate(static_cast<float>(level));
    // In this form a NaN from Evaluate fails too, since `at > before` is then false.
    if (!(at > before)) {
      std::ostringstream problem;
      problem << "level " << level << " needs " << at << " experience, which is not more than "
              << "level " << level - 1 << " (" << before << ")";
      file.Fail(keysPath, problem.str());
    }
  }
}

}  // namespace

engine::Curve ReadLevelCurve(const FileReader& file, const json& value, const std::string& path) {
  engine::Curve curve = ReadCurve(file, value, path);
  CheckLevels(file, curve, path);
  return curve;
}

}  // namespace game::content_reading
