/*
 * Builds a JSON snapshot of the running scene from controllers found on a few named objects.
 * Capture looks them up with On and then writes the sections in turn, while small helpers turn
 * plants, enemies, count maps and enums into JSON. Each top-level key is written even when its
 * controller is absent, with a default in its place, so a reader can rely on the shape. Capture
 * does not call AddProgression, which adds further keys to the same kind of object.
 */
#include "app/state_dump.h"

#include <string>

#include "engine/engine.h"
#include "game/core/experience_component.h"
#include "game/core/money_component.h"
#include "game/content/plant_data.h"
#include "game/core/utils.h"
#include "game/creatures/enemies_controller.h"
#include "game/creatures/enemy.h"
#include "game/creatures/health_component.h"
#include "game/field/flower.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/field/plants_controller.h"
#include "game/field/weed.h"
#include "game/interaction/cursor_controller.h"
#include "game/interaction/my_cursor.h"
#include "game/items/inventory_controller.h"
#include "game/items/item.h"
#include "game/items/items_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/progression/ads_controller.h"
#include "game/progression/day_controller.h"

namespace app {

namespace {

using nlohmann::json;

// A float as the shortest decimal that reads back as the same float, so that 0.3f shows as
// 0.3 rather than 0.30000001192092896.
double Number(float value) {
  // std::stod reads the decimal point by the C locale and throws on text that holds no number, so
  // this leans on what FloatToString writes.
  return std::stod(game::Utils::FloatToString(value));
}

const char* SeasonName(game::Season season) {
  switch (season) {
    case game::Season::Spring:
      return "Spring";
    case game::Season::Summer:
      return "Summer";
    case game::Season::Fall:
      return "Fall";
    case game::Season::Winter:
      return "Winter";
    default:
      // Capture also writes "None" when there is no day controller, so the two cases look alike in
      // the dump.
      return "None";
  }
}

const char* DayPartName(game::DayPart part) {
  switch (part) {
    case game::DayPart::Morning:
      return "Morning";
    case game::DayPart::Day:
      return "Day";
    case game::DayPart::Evening:
      return "Evening";
    case game::DayPart::Night:
      return "Night";
  }
  return "";
}

// Shared by plants, flowers and weeds, so their entries have the same keys, with the position in
// the world beside the grid cell. Capture adds the health of a weed afterwards.
json Plant(const game::Plant& plant) {
  const engine::Vec3 position = plant.Position();
  return {{"id", plant.id},
          {"x", Number(position.x)},
          {"y", Number(position.y)},
          {"cellX", plant.gridPosition.x},
          {"cellY", plant.gridPosition.y},
          {"water", Number(plant.Water())},
          {"sun", Number(plant.Sun())},
          {"poop", Number(plant.Poop())},
          {"fullyGrown", plant.fullyGrown},
          {"elapsedTime", Number(plant.elapsedTime)}};
}

const char* StateName(game::AIState state) {
  switch (state) {
    case game::AIState::Idle:
      return "Idle";
    case game::AIState::Wander:
      return "Wander";
    case game::AIState::Move:
      return "Move";
    case game::AIState::Follow:
      return "Follow";
    case game::AIState::Flee:
      return "Flee";
    case game::AIState::Attack:
      return "Attack";
  }
  return "";
}

// In the dump, 0 stands for a missing component as well as for no health left.
float HealthOf(const game::HealthComponent* health) {
  return health ? health->Health() : 0.0f;
}

json Enemy(const game::Enemy& enemy) {
  const engine::Vec3 position = enemy.gameObject().Position();
  // Stays null without a target. Otherwise the two-number list becomes an array, so a target in
  // column 3, row 4 is dumped as [3,4].
  json target = nullptr;
  if (enemy.targetPlant)
    target = {enemy.targetPlant->gridPosition.x, enemy.targetPlant->gridPosition.y};
  return {{"id", enemy.id},
          {"x", Number(position.x)},
          {"y", Number(position.y)},
          {"state", StateName(enemy.state)},
          {"health", Number(HealthOf(enemy.healthComponent))},
          {"targetCell", target},
          {"carrying", enemy.carryPlant}};
}

json Counts(const game::CountMap& map) {
  // Starts as an object so that an empty map is dumped as {} and not as null.
  json counts = json::object();
  for (const auto& [key, count] : map.Entries())
    counts[key] = count;
  return counts;
}

template <class T>
T* On(engine::Engine& engine, const char* object) {
  auto* holder = engine.scene().Find(object);
  return holder ? holder->GetComponent<T>() : nullptr;
}

}  // namespace

json StateDump::Capture(engine::Engine& engine) {
  json state = json::object();
  auto* saves = game::SaveLoadController::instance;
  auto* money = On<game::MoneyComponent>(engine, "GameComponents");
  auto* experience = On<game::ExperienceComponent>(engine, "GameComponents");
  auto* day = On<game::DayController>(engine, "GameController");
  auto* cursors = On<game::CursorController>(engine, "GameController");
  auto* plants = On<game::PlantsController>(engine, "GameController");
  auto* items = On<game::ItemsController>(engine, "GameController");
  auto* inventory = On<game::InventoryController>(engine, "GameController");
  auto* grid = On<game::GridController>(engine, "GameController");
  auto* ads = On<game::AdsController>(engine, "GameController");

  state["money"] = money ? money->GetMoney() : 0;
  state["experience"] = experience ? Number(experience->Experience()) : 0.0;
  state["level"] = experience ? experience->GetLevel() : 0;
  state["day"] = day ? day->dayNumber : 0;
  state["gameTime"] = day ? Number(day->currentTime) : 0.0;
  state["season"] = day ? SeasonName(day->currentSeason) : "None";
  state["dayPart"] = day ? DayPartName(day->currentDayPart) : "";
  // Only a scale of exactly zero counts: a game slowed to 0.5 is not paused.
  state["paused"] = engine.time().timeScale == 0;
  game::MyCursor* tool = cursors ? cursors->GetCurrentCursor() : nullptr;
  // Both branches are wrapped in json because the conditional operator needs one common type for a
  // name and null.
  state["tool"] = tool ? json(game::MyCursor::TypeName(tool->type)) : json(nullptr);
  state["nextPlant"] = plants && plants->nextPlant ? json(plants->nextPlant->id) : json(nullptr);
  // Without the controller the value is 1.0, not the 0 that stands in for money and level.
  state["bonus"] = ads ? Number(ads->GetMultiplierBonus()) : 1.0;

  json stock = json::object();
  if (inventory) {
    // The id is the key, so if two entries shared one, the later amount would replace the earlier.
    for (const auto* entry : inventory->Entries())
      stock[entry->id] = entry->Amount();
  }
  state["inventory"] = stock;

  json lands = json::array();
  if (grid) {
    for (const auto& tile : grid->SandTiles())
      lands.push_back({tile.x, tile.y});
  }
  state["lands"] = lands;

  json planted = json::array();
  json weeds = json::array();
  if (plants) {
    for (const auto* plant : plants->activePlants)
      planted.push_back(Plant(*plant));
    // Flowers follow the plants in the same array, with nothing but their id to tell them apart.
    for (const auto* flower : plants->activeFlowers)
      planted.push_back(Plant(*flower));
    for (const auto* weed : plants->activeWeeds) {
      json entry = Plant(*weed);
      // The cast gives null for an entry that is not a Weed, which is then dumped with health 0
      // instead of stopping the capture.
      const auto* asWeed = dynamic_cast<const game::Weed*>(weed);
      entry["health"] = Number(HealthOf(asWeed ? asWeed->healthComponent : nullptr));
      weeds.push_back(std::move(entry));
    }
  }
  state["plants"] = planted;
  state["weeds"] = weeds;

  json enemies = json::array();
  if (auto* controller = On<game::EnemiesController>(engine, "GameController")) {
    for (const auto* enemy : controller->activeEnemies)
      enemies.push_back(Enemy(*enemy));
  }
  state["enemies"] = enemies;

  json pickups = json::array();
  if (items) {
    for (const auto* item : items->activeItems) {
      const engine::Vec3 position = item->gameObject().Position();
      pickups.push_back({{"id", item->id}, {"x", Number(position.x)}, {"y", Number(position.y)}});
    }
  }
  state["items"] = pickups;

  // Stays an empty object without the save controller, so unlike the top-level keys, the ones
  // inside it can be missing.
  json statistics = json::object();
  if (saves) {
    const game::StatisticsData& data = *saves->statisticsData;
    statistics["collectedMoney"] = data.collectedMoney;
    statistics["spendMoney"] = data.spendMoney;
    statistics["plantsPlanted"] = Counts(data.plantsPlanted);
    statistics["plantsStolen"] = Counts(data.plantsStolen);
    statistics["itemsAmount"] = Counts(data.itemsAmount);
    statistics["objectsBuild"] = Counts(data.objectsBuild);
    statistics["bugsCaught"] = Counts(data.bugsCaught);
    statistics["enemiesScared"] = Counts(data.enemiesScared);
    statistics["miscStats"] = Counts(data.miscStats);
  }
  state["statistics"] = statistics;

  json unlocked = json::array();
  if (cursors) {
    for (const auto* cursor : cursors->cursors) {
      // Named by the same TypeName as the "tool" key, so the tool in hand can be looked up in this
      // list.
      if (cursor->unlocked) unlocked.push_back(game::MyCursor::TypeName(cursor->type));
    }
  }
  state["unlockedTools"] = unlocked;
  return state;
}

}  // namespace app
