#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/curve.h"

namespace game::content_reading {

class FileReader;

// The section "levelProgressing": {"keys": [{"time": level, "value": total experience}, ...]},
// checked so that every level needs more experience than the one before it.
engine::Curve ReadLevelCurve(const FileReader& file, const nlohmann::json& value,
                             const std::string& path);

}  // namespace game::content_reading
