/*
 * Adds the progression keys to a state object the caller already holds. AddProgression overwrites
 * "tasks", "upgrades", "tutorial" and "unlocksShown" and leaves other keys alone; the first three
 * come from helpers that look up their controllers by object name. A missing controller gives an
 * empty or null value rather than an error.
 */
#include "app/state_dump.h"
#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/content/plant_data.h"
#include "game/content/task_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/persistence/statistics_controller.h"
#include "game/presentation/panels/unlocks_panel.h"
#include "game/progression/tutorial_controller.h"

namespace app {

namespace {

using nlohmann::json;

template <class T>
T* On(engine::Engine& engine, const char* object) {
  auto* holder = engine.scene().Find(object);
  return holder ? holder->GetComponent<T>() : nullptr;
}

json Tasks(engine::Engine& engine) {
  json claimed = json::array();
  if (auto* saves = game::SaveLoadController::instance) {
    for (const std::string& id : saves->saveData->completedTasks)
      claimed.push_back(id);
  }
  json progress = json::object();
  auto* data = On<game::DataController>(engine, "DATA");
  auto* statistics = On<game::StatisticsController>(engine, "GameController");
  if (data && statistics) {
    // Covers each task in the data, claimed or not. Both controllers are needed, otherwise
    // "progress" stays {}.
    for (const auto& task : data->taskData)
      progress[task->id] = statistics->GetAmount(task->type, task->itemID);
  }
  return {{"claimed", claimed}, {"progress", progress}};
}

json Upgrades(engine::Engine& engine) {
  json upgrades = json::object();
  auto* data = On<game::DataController>(engine, "DATA");
  if (!data) return upgrades;
  for (const auto& plant : data->plantData) {
    // HarvestTime is read from itemTime. The five names match those listed in the message of
    // ScriptProgression::Upgrade, so a script's purchase shows up here under the word it used.
    upgrades[plant->id] = {{"points", plant->UnlockPoints()},
                           {"GrowTime", plant->growTime.upgrades.taken},
                           {"HarvestTime", plant->itemTime.upgrades.taken},
                           {"Range", plant->range.upgrades.taken},
                           {"Damage", plant->damage.upgrades.taken},
                           {"Cooldown", plant->coolDown.upgrades.taken}};
  }
  return upgrades;
}

json Tutorial(engine::Engine& engine) {
  auto* tutorial = On<game::TutorialController>(engine, "GameController");
  // A missing controller and a finished tutorial both give null, so the dump does not tell them
  // apart.
  if (!tutorial) return {{"task", nullptr}, {"hint", nullptr}};
  const game::TutorialTasks task = tutorial->CurrentTask();
  const game::TutorialInstructions hint = tutorial->currentInstruction;
  return {
      {"task", task == game::TutorialTasks::Done ? json(nullptr)
                                                 : json(game::TutorialController::TaskName(task))},
      {"hint", hint == game::TutorialInstructions::Done
                   ? json(nullptr)
                   : json(game::TutorialController::InstructionName(hint))}};
}

}  // namespace

void StateDump::AddProgression(engine::Engine& engine, json& state) {
  // The state must be an object, or null, which becomes one here; nlohmann::json throws when an
  // array or a number is indexed by name.
  state["tasks"] = Tasks(engine);
  state["upgrades"] = Upgrades(engine);
  state["tutorial"] = Tutorial(engine);
  json shown = json::array();
  if (auto* unlocks = On<game::UnlocksPanel>(engine, "UnlocksPanel")) {
    for (const std::string& tool : unlocks->ShownTools())
      shown.push_back(tool);
  }
  state["unlocksShown"] = shown;
}

}  // namespace app
