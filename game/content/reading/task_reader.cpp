/*
 * Builds a TaskData from one JSON entry, where two fields steer the rest: the task type decides
 * whether an item id is needed, and the reward type whether a reward id is. Each must therefore be
 * read before the id that depends on it. Checks across fields follow once Done has been called.
 */
#include "game/content/reading/task_reader.h"

#include "game/content/reading/fields.h"
#include "game/content/reading/file_reader.h"

namespace game::content_reading {

using nlohmann::json;

TaskData ReadTask(const FileReader& file, const json& value, const std::string& path) {
  Fields fields(file, value, path);
  TaskData task;
  ReadId(fields, task.id);
  fields.Required("type", task.type);
  // Steers three rules below: whether itemID is required, whether it may be empty, and whether
  // amount may differ from 0.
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

  // Catches an id that is present but an empty string.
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
  // Money is the one reward that needs no id, since there is nothing to look up.
  if (task.rewardType != TaskReward::Money && task.rewardID.empty()) {
    file.Fail(fields.PathOf("rewardID"), "the reward needs the id of what is given");
  }
  // Applies to money too, so 0 is refused for every reward type.
  if (task.rewardAmount < 1) file.Fail(fields.PathOf("rewardAmount"), "must be 1 or more");
  return task;
}

}  // namespace game::content_reading
