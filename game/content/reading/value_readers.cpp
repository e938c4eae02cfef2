/*
 * Converts single JSON values into the types that content records hold, with one Read overload per
 * type. Numbers, booleans and strings are checked and converted directly, enums go through
 * ReadEnum and a name table, and the compound types open a Fields object on the nested value. Each
 * overload reports a wrong value through file.Fail with the path it was given, and relies on Fail
 * not returning. NameOf goes the other way, from a task type to its name.
 */
#include "game/content/reading/value_readers.h"

#include <cmath>
#include <limits>

#include "engine/core/json_document.h"
#include "game/content/float_container.h"
#include "game/content/plant_float_container.h"
#include "game/content/plant_upgrade_data.h"
#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using engine::JsonDocument;
using nlohmann::json;

namespace {

// One row of a name table, pairing the spelling used in content files with its enum value.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// Looks the text up in a table whose length N is deduced from the array, so a new row needs no
// other change here. The comparison is exact: "food" does not match "Food". The function ends in
// Fail without a return, so Fail must never come back.
template <class E, size_t N>
E ReadEnum(const FileReader& file, const json& value, const std::string& path,
           std::string_view typeName, const EnumName<E> (&names)[N]) {
  // The list of accepted names is built first because both error messages quote it, for example
  // "Pet, Farmer, Item, Money".
  std::string known;
  for (const auto& entry : names) {
    if (!known.empty()) known += ", ";
    known += entry.name;
  }
  if (!value.is_string()) {
    file.Fail(path, "expected the name of a " + std::string(typeName) + " (" + known + "), found " +
                        Describe(value));
  }
  // Borrows the string inside the JSON value instead of copying it. The type check above must come
  // first, as get_ref throws on another type.
  const auto& text = value.get_ref<const std::string&>();
  for (const auto& entry : names) {
    if (entry.name == text) return entry.value;
  }
  file.Fail(path,
            "unknown " + std::string(typeName) + " " + Quoted(text) + " (known: " + known + ")");
}

// An enum value without a row in its table cannot be written in content, so a new enumerator needs
// a row here as well.
constexpr EnumName<ItemType> kItemTypes[] = {
    {"Food", ItemType::Food},     {"Seed", ItemType::Seed}, {"Fertilizer", ItemType::Fertilizer},
    {"Object", ItemType::Object}, {"Item", ItemType::Item}, {"AI", ItemType::AI},
    {"Misc", ItemType::Misc}};
constexpr EnumName<UpgradeOperation> kUpgradeOperations[] = {
    {"IncreasePercentage", UpgradeOperation::IncreasePercentage},
    {"DecreasePercentage", UpgradeOperation::DecreasePercentage},
    {"IncreaseAmount", UpgradeOperation::IncreaseAmount},
    {"DecreaseAmount", UpgradeOperation::DecreaseAmount}};
// Used in both directions, by the TaskType reader and by NameOf.
constexpr EnumName<TaskType> kTaskTypes[] = {
    {"Plant", TaskType::Plant}, {"Collect", TaskType::Collect}, {"Grow", TaskType::Grow},
    {"GetXP", TaskType::GetXP}, {"LevelUp", TaskType::LevelUp}, {"EarnMoney", TaskType::EarnMoney}};
constexpr EnumName<TaskReward> kTaskRewards[] = {{"Pet", TaskReward::Pet},
                                                 {"Farmer", TaskReward::Farmer},
                                                 {"Item", TaskReward::Item},
                                                 {"Money", TaskReward::Money}};
// None has no row, so the text "None" is refused; an empty list is the way to write no season.
constexpr EnumName<Season> kSeasons[] = {{"Spring", Season::Spring},
                                         {"Summer", Season::Summer},
                                         {"Fall", Season::Fall},
                                         {"Winter", Season::Winter}};

}  // namespace

void Read(const FileReader& file, const json& value, const std::string& path, float& out) {
  if (!value.is_number()) file.Fail(path, "expected a number, found " + Describe(value));
  // Read as double first, so that a number beyond the range of float, such as 1e39, can be seen
  // and refused before the narrowing cast.
  const double number = value.get<double>();
  if (std::fabs(number) > std::numeric_limits<float>::max())
    file.Fail(path, "the number is too large");
  out = static_cast<float>(number);
}

// Accepts any JSON number with a whole value that fits an int. The library keeps unsigned, signed
// and floating numbers apart, and each form gets its own range check before the cast.
void Read(const FileReader& file, const json& value, const std::string& path, int& out) {
  const std::string wanted = "expected a whole number, found " + Describe(value);
  if (!value.is_number()) file.Fail(path, wanted);
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Must be tested before is_number_integer, which is also true for unsigned numbers. Reading a
  // huge unsigned value as signed could turn it negative and slip past the upper limit.
  if (value.is_number_unsigned()) {
    const auto number = value.get<json::number_unsigned_t>();
    if (number > static_cast<json::number_unsigned_t>(kMax))
      file.Fail(path, "the number is too large");
    out = static_cast<int>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<json::number_integer_t>();
    if (number < kMin || number > kMax) file.Fail(path, "the number is too large");
    out = static_cast<int>(number);
  } else {
    // Numbers written with a point or exponent arrive here: 3.0 gives 3 and 1e3 gives 1000, while
    // 3.5 is refused. The range check has to precede the cast, because converting an out-of-range
    // double to int is undefined.
    const double number = value.get<double>();
    if (number != std::floor(number)) file.Fail(path, wanted);
    if (number < kMin || number > kMax) file.Fail(path, "the number is too large");
    out = static_cast<int>(number);
  }
}

void Read(const FileReader& file, const json& value, const std::string& path, bool& out) {
  if (!value.is_boolean()) file.Fail(path, "expected true or false, found " + Describe(value));
  out = value.get<bool>();
}

void Read(const FileReader& file, const json& value, const std::string& path, std::string& out) {
  if (!value.is_string()) file.Fail(path, "expected a string, found " + Describe(value));
  out = value.get<std::string>();
}

// Goes through the plain float reader, so a JSON null is refused rather than read as an empty
// optional.
void Read(const FileReader& file, const json& value, const std::string& path,
          std::optional<float>& out) {
  float number = 0;
  Read(file, value, path, number);
  out = number;
}

void Read(const FileReader& file, const json& value, const std::string& path, ItemType& out) {
  out = ReadEnum(file, value, path, "ItemType", kItemTypes);
}
void Read(const FileReader& file, const json& value, const std::string& path,
          UpgradeOperation& out) {
  out = ReadEnum(file, value, path, "UpgradeOperation", kUpgradeOperations);
}
void Read(const FileReader& file, const json& value, const std::string& path, TaskType& out) {
  out = ReadEnum(file, value, path, "TaskType", kTaskTypes);
}
void Read(const FileReader& file, const json& value, const std::string& path, TaskReward& out) {
  out = ReadEnum(file, value, path, "TaskReward", kTaskRewards);
}

// One season name, or a list of them.
void Read(const FileReader& file, const json& value, const std::string& path, Season& out) {
  if (!value.is_array()) {
    out = ReadEnum(file, value, path, "Season", kSeasons);
    return;
  }
  // Flags are gathered with |, so ["Spring", "Fall"] gives 1 | 4 = 5. An empty list gives None,
  // and a repeated name changes nothing. Each element is read under its own path, so an error
  // points at the entry and not just the list.
  Season seasons = Season::None;
  for (size_t i = 0; i < value.size(); ++i) {
    seasons =
        seasons | ReadEnum(file, value[i], JsonDocument::Element(path, i), "Season", kSeasons);
  }
  out = seasons;
}

// Reads a nested object with its own Fields, so errors inside it carry the longer path. The limit
// is checked last, once amount holds its final value.
void Read(const FileReader& file, const json& value, const std::string& path,
          PlantUpgradeData& out) {
  Fields fields(file, value, path);
  fields.Optional("amount", out.amount);
  fields.Optional("upgradeType", out.upgradeType);
  fields.Optional("value", out.value);
  fields.Done();
  if (out.amount < PlantUpgradeData::kUnlimited) {
    file.Fail(fields.PathOf("amount"), "must be -1 (without limit), 0 or more");
  }
}

// A number, or {"value": n} (and, for a plant statistic, its "upgrades").
void Read(const FileReader& file, const json& value, const std::string& path, FloatContainer& out) {
  // The short form: 5 means the same as {"value": 5}.
  if (value.is_number()) {
    Read(file, value, path, out.value);
    return;
  }
  // Tested before Fields is opened, so that the message can mention both accepted forms.
  if (!value.is_object()) {
    file.Fail(path, "expected a number or an object with \"value\", found " + Describe(value));
  }
  Fields fields(file, value, path);
  fields.Required("value", out.value);
  fields.Done();
}

// Same two forms as FloatContainer, but only the object form can carry upgrades; a bare number
// leaves out.upgrades as it was.
void Read(const FileReader& file, const json& value, const std::string& path,
          PlantFloatContainer& out) {
  if (value.is_number()) {
    Read(file, value, path, out.value);
    return;
  }
  if (!value.is_object()) {
    file.Fail(path, "expected a number or an object with \"value\", found " + Describe(value));
  }
  Fields fields(file, value, path);
  fields.Required("value", out.value);
  fields.Optional("upgrades", out.upgrades);
  fields.Done();
}

// Searches the table the reader uses, so messages spell a type as content does. The view points at
// a string literal and stays valid. A value outside the table gives "?".
std::string_view NameOf(TaskType type) {
  for (const auto& entry : kTaskTypes) {
    if (entry.value == type) return entry.name;
  }
  return "?";
}

}  // namespace game::content_reading
