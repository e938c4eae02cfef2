#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/content/plant_data.h"

namespace game::content_reading {

class FileReader;

// One entry of "plants".
PlantData ReadPlant(const FileReader& file, const nlohmann::json& value, const std::string& path);

}  // namespace game::content_reading
