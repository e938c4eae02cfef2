#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/content/object_data.h"

namespace game::content_reading {

class FileReader;

// One entry of "objects".
ObjectData ReadObject(const FileReader& file, const nlohmann::json& value, const std::string& path);

}  // namespace game::content_reading
