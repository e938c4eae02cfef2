#include "game/content/content_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/core/json_document.h"

namespace game {

namespace {

using engine::JsonDocument;
using nlohmann::json;

// Thrown inside the loader only; the public functions turn it into their result.
struct ContentFault {
  std::string message;
};

class FileReader {
 public:
  FileReader(std::string name, JsonDocument document)
      : name_(std::move(name)), document_(std::move(document)) {}

  const std::string& Name() const { return name_; }
  const json& Root() const { return document_.Root(); }

  // "FILE:LINE: PATH: PROBLEM".
  [[noreturn]] void Fail(std::string_view path, std::string_view problem) const {
    std::string message = name_;
    if (const int line = document_.LineOf(path); line > 0) message += ":" + std::to_string(line);
    message += ": ";
    if (!path.empty()) {
      message += path;
      message += ": ";
    }
    message += problem;
    throw ContentFault{std::move(message)};
  }

 private:
  std::string name_;
  JsonDocument document_;
};

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + value.dump();
    case json::value_t::string:
      return "the string " + value.dump();
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// ---- Values -------------------------------------------------------------------------------

void Read(const FileReader& file, const json& value, const std::string& path, float& out) {
  if (!value.is_number()) file.Fail(path, "expected a number, found " + Describe(value));
  const double number = value.get<double>();
  if (std::fabs(number) > std::numeric_limits<float>::max())
    file.Fail(path, "the number is too large");
  out = static_cast<float>(number);
}

void Read(const FileReader& file, const json& value, const std::string& path, int& out) {
  const std::string wanted = "expected a whole number, found " + Describe(value);
  if (!value.is_number()) file.Fail(path, wanted);
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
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

void Read(const FileReader& file, const json& value, const std::string& path,
          std::optional<float>& out) {
  float number = 0;
  Read(file, value, path, number);
  out = number;
}

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

template <class E, size_t N>
E ReadEnum(const FileReader& file, const json& value, const std::string& path,
           std::string_view typeName, const EnumName<E> (&names)[N]) {
  std::string known;
  for (const auto& entry : names) {
    if (!known.empty()) known += ", ";
    known += entry.name;
  }
  if (!value.is_string()) {
    file.Fail(path, "expected the name of a " + std::string(typeName) + " (" + known + "), found " +
                        Describe(value));
  }
  const auto& text = value.get_ref<const std::string&>();
  for (const auto& entry : names) {
    if (entry.name == text) return entry.value;
  }
  file.Fail(path,
            "unknown " + std::string(typeName) + " " + Quoted(text) + " (known: " + known + ")");
}

constexpr EnumName<ItemType> kItemTypes[] = {
    {"Food", ItemType::Food},     {"Seed", ItemType::Seed}, {"Fertilizer", ItemType::Fertilizer},
    {"Object", ItemType::Object}, {"Item", ItemType::Item}, {"AI", ItemType::AI},
    {"Misc", ItemType::Misc}};
constexpr EnumName<UpgradeOperation> kUpgradeOperations[] = {
    {"IncreasePercentage", UpgradeOperation::IncreasePercentage},
    {"DecreasePercentage", UpgradeOperation::DecreasePercentage},
    {"IncreaseAmount", UpgradeOperation::IncreaseAmount},
    {"DecreaseAmount", UpgradeOperation::DecreaseAmount}};
constexpr EnumName<TaskType> kTaskTypes[] = {
    {"Plant", TaskType::Plant}, {"Collect", TaskType::Collect}, {"Grow", TaskType::Grow},
    {"GetXP", TaskType::GetXP}, {"LevelUp", TaskType::LevelUp}, {"EarnMoney", TaskType::EarnMoney}};
constexpr EnumName<TaskReward> kTaskRewards[] = {{"Pet", TaskReward::Pet},
                                                 {"Farmer", TaskReward::Farmer},
                                                 {"Item", TaskReward::Item},
                                                 {"Money", TaskReward::Money}};
constexpr EnumName<Season> kSeasons[] = {{"Spring", Season::Spring},
                                         {"Summer", Season::Summer},
                                         {"Fall", Season::Fall},
                                         {"Winter", Season::Winter}};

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
  Season seasons = Season::None;
  for (size_t i = 0; i < value.size(); ++i) {
    seasons =
        seasons | ReadEnum(file, value[i], JsonDocument::Element(path, i), "Season", kSeasons);
  }
  out = seasons;
}

// ---- Objects ------------------------------------------------------------------------------

// The members of one JSON object, read by name; Done() refuses every member nobody asked for,
// so that a misspelt key is reported instead of silently taking its default.
class Fields {
 public:
  Fields(const FileReader& file, const json& value, std::string path)
      : file_(file), value_(value), path_(std::move(path)) {
    if (!value.is_object()) file.Fail(path_, "expected an object, found " + Describe(value));
  }

  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view key) const { return JsonDocument::Member(path_, key); }
  const FileReader& File() const { return file_; }
  // The member as written, without asking for it.
  const json* Peek(std::string_view key) const {
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
  }

  const json* Get(std::string_view key) {
    if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.emplace_back(key);
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
  }
  const json& Require(std::string_view key) {
    const json* value = Get(key);
    if (!value) file_.Fail(path_, "the required key " + Quoted(key) + " is missing");
    return *value;
  }

  template <class T>
  void Optional(std::string_view key, T& out) {
    if (const json* value = Get(key)) Read(file_, *value, PathOf(key), out);
  }
  template <class T>
  void Required(std::string_view key, T& out) {
    Read(file_, Require(key), PathOf(key), out);
  }

  void Done() const {
    for (const auto& [key, value] : value_.items()) {
      if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
      std::string known;
      for (const auto& name : known_) {
        if (!known.empty()) known += ", ";
        known += name;
      }
      file_.Fail(PathOf(key), "unknown key " + Quoted(key) + " (known here: " + known + ")");
    }
  }

 private:
  const FileReader& file_;
  const json& value_;
  std::string path_;
  std::vector<std::string> known_;
};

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
  if (value.is_number()) {
    Read(file, value, path, out.value);
    return;
  }
  if (!value.is_object()) {
    file.Fail(path, "expected a number or an object with \"value\", found " + Describe(value));
  }
  Fields fields(file, value, path);
  fields.Required("value", out.value);
  fields.Done();
}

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

// ---- Checks -------------------------------------------------------------------------------

// Ids are also template ids and the (lower-case) keys of names in the locale files.
void ReadId(Fields& fields, std::string& id) {
  fields.Required("id", id);
  const bool valid = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!valid) {
    fields.File().Fail(fields.PathOf("id"),
                       Quoted(id) + " is not an id: use lower-case letters, digits and '_'");
  }
}

void NotNegative(const Fields& fields, std::string_view key, float value) {
  if (value < 0) fields.File().Fail(fields.PathOf(key), "must not be negative");
}

// A container's number lives at "KEY.value", or at "KEY" when written as a plain number.
std::string ValuePath(const Fields& fields, std::string_view key) {
  const json* value = fields.Peek(key);
  const std::string path = fields.PathOf(key);
  return value && value->is_object() ? path + ".value" : path;
}

void Positive(const Fields& fields, std::string_view key, float value) {
  if (value <= 0) fields.File().Fail(ValuePath(fields, key), "must be more than 0 seconds");
}

// ---- Records ------------------------------------------------------------------------------

PlantData ReadPlant(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  PlantData plant;
  ReadId(fields, plant.id);
  fields.Optional("xp", plant.xp);
  fields.Optional("cost", plant.cost);
  fields.Optional("unlockLevel", plant.unlockLevel);
  fields.Optional("seasons", plant.seasons);
  fields.Optional("incorrectSeasonPenalty", plant.incorrectSeasonPenalty);
  fields.Required("growTime", plant.growTime);
  fields.Required("itemTime", plant.itemTime);
  fields.Optional("decreaseSunSpeed", plant.decreaseSunSpeed);
  fields.Optional("decreaseWaterSpeed", plant.decreaseWaterSpeed);
  fields.Optional("decreasePoopSpeed", plant.decreasePoopSpeed);
  fields.Optional("minItems", plant.minItems);
  fields.Optional("maxItems", plant.maxItems);
  fields.Optional("range", plant.range);
  fields.Optional("damage", plant.damage);
  fields.Optional("coolDown", plant.coolDown);
  fields.Done();

  NotNegative(fields, "xp", plant.xp);
  NotNegative(fields, "cost", static_cast<float>(plant.cost));
  NotNegative(fields, "incorrectSeasonPenalty", plant.incorrectSeasonPenalty);
  NotNegative(fields, "decreaseSunSpeed", plant.decreaseSunSpeed);
  NotNegative(fields, "decreaseWaterSpeed", plant.decreaseWaterSpeed);
  NotNegative(fields, "decreasePoopSpeed", plant.decreasePoopSpeed);
  // A time of 0 would finish a growth cycle every frame (a weed would spread without end).
  Positive(fields, "growTime", plant.growTime.value);
  Positive(fields, "itemTime", plant.itemTime.value);
  return plant;
}

ItemData ReadItem(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  ItemData item;
  ReadId(fields, item.id);
  fields.Optional("guiSprite", item.guiSprite);
  fields.Optional("type", item.type);
  fields.Optional("value", item.value);
  fields.Done();
  return item;
}

ObjectData ReadObject(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  ObjectData object;
  ReadId(fields, object.id);
  fields.Optional("cost", object.cost);
  fields.Optional("unlockLevel", object.unlockLevel);
  fields.Optional("guiSprite", object.guiSprite);
  fields.Done();
  NotNegative(fields, "cost", static_cast<float>(object.cost));
  return object;
}

std::string_view NameOf(TaskType type) {
  for (const auto& entry : kTaskTypes) {
    if (entry.value == type) return entry.name;
  }
  return "?";
}

TaskData ReadTask(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  TaskData task;
  ReadId(fields, task.id);
  fields.Required("type", task.type);
  const bool counted = task.type == TaskType::Plant || task.type == TaskType::Collect;
  if (counted) {
    fields.Required("itemID", task.itemID);
  } else {
    fields.Optional("itemID", task.itemID);
  }
  fields.Optional("amount", task.amount);
  fields.Required("rewardType", task.rewardType);
  if (task.rewardType == TaskReward::Money) {
    fields.Optional("rewardID", task.rewardID);
  } else {
    fields.Required("rewardID", task.rewardID);
  }
  fields.Optional("rewardIcon", task.rewardIcon);
  fields.Optional("rewardAmount", task.rewardAmount);
  fields.Optional("adReward", task.adReward);
  fields.Done();

  if (counted && task.itemID.empty()) {
    file.Fail(fields.PathOf("itemID"),
              "a " + std::string(NameOf(task.type)) + " task needs the id it counts");
  }
  NotNegative(fields, "amount", static_cast<float>(task.amount));
  // Only plantings and collections are counted; any other task can be claimed at amount 0 only.
  if (!counted && task.amount != 0) {
    file.Fail(fields.PathOf("amount"), "a " + std::string(NameOf(task.type)) +
                                           " task has no count, so only amount 0 can ever be "
                                           "claimed");
  }
  if (task.rewardType != TaskReward::Money && task.rewardID.empty()) {
    file.Fail(fields.PathOf("rewardID"), "the reward needs the id of what is given");
  }
  if (task.rewardAmount < 1) file.Fail(fields.PathOf("rewardAmount"), "must be 1 or more");
  return task;
}

engine::Curve ReadCurve(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  const json& keys = fields.Require("keys");
  const std::string keysPath = fields.PathOf("keys");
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
  const int maxLevel = static_cast<int>(curve.LastTime());
  if (maxLevel < 1) file.Fail(keysPath, "the last key must be level 1 or higher");
  if (curve.Evaluate(0) < 0) file.Fail(keysPath, "level 0 cannot need negative experience");
  for (int level = 1; level <= maxLevel; ++level) {
    const float before = curve.Evaluate(static_cast<float>(level - 1));
    const float at = curve.Evaluate(static_cast<float>(level));
    if (!(at > before)) {
      std::ostringstream problem;
      problem << "level " << level << " needs " << at << " experience, which is not more than "
              << "level " << level - 1 << " (" << before << ")";
      file.Fail(keysPath, problem.str());
    }
  }
}

// ---- The whole set ------------------------------------------------------------------------

struct Origin {
  size_t file;
  std::string path;
};

template <class T>
struct Table {
  const char* kind;
  std::vector<T> records;
  std::vector<Origin> origins;
};

class ContentAssembler {
 public:
  explicit ContentAssembler(std::string folder) : folder_(std::move(folder)) {}

  void AddFile(const ContentFile& file) {
    std::string error;
    auto document = JsonDocument::Parse(file.text, error);
    if (!document) throw ContentFault{file.name + ":" + error};
    files_.emplace_back(file.name, std::move(*document));
    ReadSections(files_.size() - 1);
  }

  Content Finish() {
    if (!gameData_) FailFolder("no file gives the section \"gameData\" (the tool values)");
    if (!levels_)
      FailFolder("no file gives the section \"levelProgressing\" (the experience curve)");
    CheckDuplicates(plants_);
    CheckDuplicates(items_);
    CheckDuplicates(objects_);
    CheckDuplicates(misc_);
    CheckDuplicates(tasks_);
    CheckRequiredIds();
    CheckUnlockLevels(plants_);
    CheckUnlockLevels(objects_);
    CheckTasks();

    Content content;
    content.gameData = std::move(gameDataValue_);
    content.itemData = std::move(items_.records);
    content.plantData = std::move(plants_.records);
    content.objectData = std::move(objects_.records);
    content.miscData = std::move(misc_.records);
    content.taskData = std::move(tasks_.records);
    content.levelProgressing = std::move(curve_);
    return content;
  }

 private:
  [[noreturn]] void FailFolder(const std::string& problem) const {
    throw ContentFault{folder_ + ": " + problem};
  }
  [[noreturn]] void FailAt(const Origin& origin, std::string_view key,
                           std::string_view problem) const {
    files_[origin.file].Fail(key.empty() ? origin.path : JsonDocument::Member(origin.path, key),
                             problem);
  }

  void ReadSections(size_t index) {
    const FileReader& file = files_[index];
    const json& root = file.Root();
    if (!root.is_object()) {
      file.Fail("", "expected one object of sections (\"plants\", \"items\", ...), found " +
                        Describe(root));
    }
    for (const auto& [section, value] : root.items()) {
      if (section == "plants") {
        ReadList(index, section, value, plants_, ReadPlant);
      } else if (section == "items") {
        ReadList(index, section, value, items_, ReadItem);
      } else if (section == "objects") {
        ReadList(index, section, value, objects_, ReadObject);
      } else if (section == "misc") {
        ReadList(index, section, value, misc_, ReadItem);
      } else if (section == "tasks") {
        ReadList(index, section, value, tasks_, ReadTask);
      } else if (section == "gameData") {
        Once(index, section, gameData_);
        ReadGameData(file, value, section);
      } else if (section == "levelProgressing") {
        Once(index, section, levels_);
        curve_ = ReadCurve(file, value, section);
        CheckLevels(file, curve_, section);
      } else {
        file.Fail(section, "unknown section " + Quoted(section) +
                               " (known: plants, items, objects, misc, tasks, gameData, "
                               "levelProgressing)");
      }
    }
  }

  template <class T, class Reader>
  void ReadList(size_t index, const std::string& section, const json& value, Table<T>& table,
                Reader read) {
    const FileReader& file = files_[index];
    if (!value.is_array()) file.Fail(section, "expected a list, found " + Describe(value));
    for (size_t i = 0; i < value.size(); ++i) {
      const std::string path = JsonDocument::Element(section, i);
      table.records.push_back(read(file, value[i], path));
      table.origins.push_back({index, path});
    }
  }

  void Once(size_t index, const std::string& section, std::optional<Origin>& seen) {
    if (seen) {
      files_[index].Fail(section, "the section is already given in " + files_[seen->file].Name());
    }
    seen = Origin{index, section};
  }

  void ReadGameData(const FileReader& file, const json& value, const std::string& path) {
    Fields fields(file, value, path);
    GameData& data = gameDataValue_;
    const std::pair<const char*, std::shared_ptr<FloatContainer>*> values[] = {
        {"handValue", &data.handValue},      {"shovelValue", &data.shovelValue},
        {"sunValue", &data.sunValue},        {"wateringCanValue", &data.wateringCanValue},
        {"cloudValue", &data.cloudValue},    {"poopValue", &data.poopValue},
        {"hammerValue", &data.hammerValue},  {"netValue", &data.netValue},
        {"xpMultiplier", &data.xpMultiplier}};
    for (const auto& [key, container] : values) {
      fields.Optional(key, **container);
      NotNegative(fields, key, (*container)->value);
    }
    // The spare container of the tools without a value of their own (`Remove`). Receivers
    // apply the strength of whatever tool touches them, so it is never left empty: 0 unless
    // given.
    FloatContainer spare(0);
    fields.Optional("def", spare);
    NotNegative(fields, "def", spare.value);
    data.SetDefaultValue(spare.value);
    fields.Done();
  }

  template <class T>
  void CheckDuplicates(const Table<T>& table) const {
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < table.records.size(); ++i) {
      const auto [it, added] = first.emplace(table.records[i].id, i);
      if (added) continue;
      const Origin& earlier = table.origins[it->second];
      FailAt(table.origins[i], "id",
             "the " + std::string(table.kind) + " id " + Quoted(table.records[i].id) +
                 " is used twice (first in " + files_[earlier.file].Name() + " at " + earlier.path +
                 ")");
    }
  }

  template <class T>
  static const T* FindId(const Table<T>& table, const std::string& id) {
    for (const T& record : table.records) {
      if (record.id == id) return &record;
    }
    return nullptr;
  }

  void CheckRequiredIds() const {
    const std::pair<const char*, const char*> plants[] = {
        {"carrot", "the seed selected when a game starts"},
        {"tomato", "the kind the plant upgrade page shows"},
        {"weed", "what grows by itself"}};
    for (const auto& [id, why] : plants) {
      if (!FindId(plants_, id)) FailFolder("there is no plant " + Quoted(id) + " (" + why + ")");
    }
    const std::pair<const char*, const char*> items[] = {{"poop", "the fertiliser"},
                                                         {"coin", "the coins on the field"},
                                                         {"honey", "what hives give"}};
    for (const auto& [id, why] : items) {
      if (!FindId(items_, id)) FailFolder("there is no item " + Quoted(id) + " (" + why + ")");
    }
    for (size_t i = 0; i < plants_.records.size(); ++i) {
      const std::string& id = plants_.records[i].id;
      if (!FindId(items_, id)) {
        FailAt(plants_.origins[i], "id",
               "the plant " + Quoted(id) + " has no item of the same id (its crop and icon)");
      }
    }
  }

  template <class T>
  void CheckUnlockLevels(const Table<T>& table) const {
    const int maxLevel = static_cast<int>(curve_.LastTime());
    for (size_t i = 0; i < table.records.size(); ++i) {
      const int level = table.records[i].unlockLevel;
      if (level > maxLevel) {
        FailAt(table.origins[i], "unlockLevel",
               "level " + std::to_string(level) + " is above the last level of levelProgressing (" +
                   std::to_string(maxLevel) + "), so it never unlocks");
      }
    }
  }

  bool KnownId(const std::string& id) const {
    return FindId(plants_, id) || FindId(items_, id) || FindId(objects_, id) || FindId(misc_, id);
  }

  void CheckTasks() const {
    for (size_t i = 0; i < tasks_.records.size(); ++i) {
      const TaskData& task = tasks_.records[i];
      const Origin& origin = tasks_.origins[i];
      const std::string itemId = Quoted(task.itemID);
      if (task.type == TaskType::Plant) {
        if (!FindId(plants_, task.itemID)) FailAt(origin, "itemID", itemId + " is not a plant id");
      } else if (task.type == TaskType::Collect) {
        const ItemData* item = FindId(items_, task.itemID);
        if (!item) FailAt(origin, "itemID", itemId + " is not an item id");
        if (item->value < 1) {
          FailAt(origin, "itemID",
                 "collecting " + itemId +
                     " pays nothing and is not counted, so the task can never be claimed");
        }
      } else if (!task.itemID.empty() && !KnownId(task.itemID)) {
        FailAt(origin, "itemID", itemId + " is not the id of a plant, item, object or misc record");
      }

      const std::string rewardId = Quoted(task.rewardID);
      switch (task.rewardType) {
        case TaskReward::Pet:
        case TaskReward::Farmer: {
          const ItemData* creature = FindId(misc_, task.rewardID);
          if (!creature || creature->type != ItemType::AI) {
            FailAt(origin, "rewardID",
                   rewardId + " is not a creature id (a misc record of type \"AI\")");
          }
          break;
        }
        case TaskReward::Item:
          if (!FindId(items_, task.rewardID))
            FailAt(origin, "rewardID", rewardId + " is not an item id");
          break;
        case TaskReward::Money:
          break;
      }
    }
  }

  std::string folder_;
  std::vector<FileReader> files_;
  Table<PlantData> plants_{"plant", {}, {}};
  Table<ItemData> items_{"item", {}, {}};
  Table<ObjectData> objects_{"object", {}, {}};
  Table<ItemData> misc_{"misc", {}, {}};
  Table<TaskData> tasks_{"task", {}, {}};
  std::optional<Origin> gameData_;
  std::optional<Origin> levels_;
  GameData gameDataValue_;
  engine::Curve curve_;
};

ContentLoadResult Fault(std::string message) {
  return {nullptr, std::move(message)};
}

}  // namespace

ContentLoadResult ContentLoader::LoadFiles(const std::vector<ContentFile>& files,
                                           const std::string& folder) {
  try {
    if (files.empty()) return Fault(folder + ": no content files (*.json)");
    ContentAssembler assembler(folder);
    for (const ContentFile& file : files)
      assembler.AddFile(file);
    return {std::make_shared<const Content>(assembler.Finish()), {}};
  } catch (const ContentFault& fault) {
    return Fault(fault.message);
  } catch (const std::exception& error) {
    // Nothing above should throw anything else; if it does, it is still one message, not a crash.
    return Fault(folder + ": the content could not be read: " + error.what());
  }
}

ContentLoadResult ContentLoader::Load(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(dataDir, error)) return Fault(dataDir.string() + ": no such data folder");
  const fs::path folder = dataDir / "content";
  if (!fs::is_directory(folder, error)) return Fault(folder.string() + ": no such folder");

  std::vector<fs::path> paths;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json" && it->is_regular_file(error))
      paths.push_back(it->path());
  }
  if (error) return Fault(folder.string() + ": cannot be listed: " + error.message());
  std::sort(paths.begin(), paths.end());

  std::vector<ContentFile> files;
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return Fault(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fault(path.string() + ": cannot be read");
    files.push_back({path.string(), text.str()});
  }
  return LoadFiles(files, folder.string());
}

}  // namespace game
