#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/content/task_data.h"

namespace game::content_reading {

class FileReader;

// One entry of "tasks".
TaskData ReadTask(const FileReader& file, const nlohmann::json& value, const std::string& path);

}  // namespace game::content_reading
