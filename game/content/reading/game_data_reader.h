#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/content/game_data.h"

namespace game::content_reading {

class FileReader;

// The section "gameData": the tool values and "xpMultiplier" (numbers or {"value": n}).
void ReadGameData(const FileReader& file, const nlohmann::json& value, const std::string& path,
                  GameData& data);

}  // namespace game::content_reading
