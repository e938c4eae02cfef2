#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/enums.h"

namespace game {
class FloatContainer;
class PlantFloatContainer;
class PlantUpgradeData;
}  // namespace game

namespace game::content_reading {

class FileReader;

// One reader per kind of value a record holds. Each takes the value at `path` of `file` and
// refuses, with a message naming the place, anything that is not of its kind.
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path, float& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path, int& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path, bool& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          std::string& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          std::optional<float>& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          ItemType& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          UpgradeOperation& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          TaskType& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          TaskReward& out);
// One season name, or a list of them.
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          Season& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          PlantUpgradeData& out);
// A number, or {"value": n} (and, for a plant statistic, its "upgrades").
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          FloatContainer& out);
void Read(const FileReader& file, const nlohmann::json& value, const std::string& path,
          PlantFloatContainer& out);

// The name content files use for a task type.
std::string_view NameOf(TaskType type);

}  // namespace game::content_reading
