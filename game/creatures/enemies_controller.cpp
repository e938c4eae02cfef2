/*
 * Spawns, pays for, saves and restores the enemies, with `activeEnemies` as the shared record of
 * who is in play. After the game starts, a timer sends crows from a ring around the origin while
 * there is room under the limit. SpawnPrefab adds to the list and DisableObject removes from it,
 * for fresh and loaded enemies alike. Saving writes out that list, and loading checks each record
 * before it is spawned and handed to its enemy.
 */
#include "game/creatures/enemies_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/start_order.h"
#include "game/creatures/ai_movement.h"
#include "game/creatures/enemy.h"
#include "game/field/plants_controller.h"
#include "game/persistence/enemy_save_data.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"

namespace game {

namespace {
constexpr const char* kCrowId = "crow";
}  // namespace

EnemiesController::EnemiesController() {
  // LoadEnemies aims restored crows at plants by grid cell, so the plants need to be in place
  // before this controller starts.
  SetStartOrder(start_order::kEnemies);
}

void EnemiesController::Awake() {
  SpawnController::Awake();
  adsController = gameObject().GetComponent<AdsController>();
  labelsController = gameObject().GetComponent<LabelsController>();
  gameController = gameObject().GetComponent<GameController>();
  plantsController = gameObject().GetComponent<PlantsController>();
  if (auto* components = scene().Find("GameComponents"))
    moneyComponent = components->GetComponent<MoneyComponent>();
  parent = scene().Find("Enemies");
  if (gameController) Listen(gameController->onGameStart, [this] { gameStart = true; });
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void EnemiesController::Start() {
  LoadEnemies();
}

void EnemiesController::Update() {
  if (!gameStart) return;
  time += engine().time().deltaTime;
  if (time > spawnTime) {
    // The surplus carries over: 120.5 seconds against a spawn time of 120 leaves 0.5 towards the
    // next wave.
    time -= spawnTime;
    SpawnEnemies();
  }
}

void EnemiesController::SpawnEnemies() {
  // Restored crows count too. With 4 of 5 in play, one place is free and both bounds below are 1;
  // at 5 the return keeps the upper bound from dropping to 0.
  const int free = maxEnemies - static_cast<int>(activeEnemies.size());
  if (free <= 0) return;
  spawnAmount = engine().random().Range(1, std::min(free, 3));
  for (int i = 0; i < spawnAmount; ++i)
    SpawnPrefab(kCrowId, GetSpawnPosition(), engine::Rotation::Identity(), false);
}

engine::Vec3 EnemiesController::GetSpawnPosition() {
  auto& random = engine().random();
  engine::Vec2 point;
  // A point drawn evenly inside the unit circle: its direction is even around the ring.
  do {
    // Points in the square's corners, such as (0.9, 0.9) with length 1.27, are drawn again;
    // keeping them would favour the diagonals.
    point = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  } while (point.Length() > 1);
  // Only the direction is kept: (0.3, 0.4) becomes (0.6, 0.8), and with a radius of 20 the crow
  // starts at (12, 16).
  return engine::Vec3(AIMovement::Unit(point) * spawnRadius);
}

engine::GameObject* EnemiesController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                   engine::Rotation rotation, bool gameLoaded) {
  engine::GameObject* object = SpawnController::SpawnPrefab(id, position, rotation, gameLoaded);
  if (!object) return nullptr;
  if (Enemy* enemy = object->GetComponent<Enemy>()) {
    activeEnemies.push_back(enemy);
    // Only fresh enemies get the multiplied start, for example 0.5 * 4 = 2; a loaded one receives
    // its saved health in Load.
    if (!gameLoaded) enemy->SetHealth(healthMultiplier * enemy->startHealth);
  }
  return object;
}

void EnemiesController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  if (Enemy* enemy = obj.GetComponent<Enemy>()) std::erase(activeEnemies, enemy);
}

// Pays only. The enemy stays in `activeEnemies`, and so keeps its place under the limit, until it
// has flown off and is disabled.
void EnemiesController::ScaredOff(Enemy* enemy) {
  if (!enemy) return;
  const float bonus = adsController ? adsController->GetMultiplierBonus() : 1.0f;
  const int amount = static_cast<int>(std::nearbyint(enemy->enemyValue * bonus));
  if (labelsController) labelsController->ShowCoinLabel(amount, enemy->gameObject().Position());
  if (moneyComponent) moneyComponent->AddMoney(static_cast<int32_t>(amount));
}

void EnemiesController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  SaveData::List<EnemySaveData> enemies;
  enemies.reserve(activeEnemies.size());
  for (const Enemy* enemy : activeEnemies)
    enemies.push_back(enemy->GetSaveData());
  saves->saveData->enemies = std::move(enemies);
}

const char* EnemiesController::Fault(const EnemySaveData& data) const {
  // A NaN fails every ordered comparison, so without these checks a broken health would slip past
  // the `health <= 0` test in Enemy::Load.
  if (!std::isfinite(data.positionX) || !std::isfinite(data.positionY) ||
      !std::isfinite(data.rotationZ))
    return "its position is not a number";
  if (!std::isfinite(data.health) || !std::isfinite(data.findTargetTime))
    return "its health or waiting time is not a number";
  const engine::Vec2Int cell = data.GetPlantGridPosition();
  const bool onGrid = plantsController && cell.x >= 0 && cell.y >= 0 &&
                      cell.x < plantsController->GridWidth() &&
                      cell.y < plantsController->GridHeight();
  // Cell (0, 0) means no target, so it passes even when there is no plants controller to measure
  // the grid. On a grid 10 wide, x may run from 0 to 9.
  if (!onGrid && cell != engine::Vec2Int{0, 0}) return "its target cell is off the grid";
  return nullptr;
}

void EnemiesController::LoadEnemies() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  // A copy: restoring must not walk a list that a save could replace meanwhile.
  const auto saved = saves->saveData->enemies;
  for (size_t i = 0; i < saved.size(); ++i) {
    const auto& data = saved[i];
    if (!data) continue;
    // A faulty record costs only that one enemy; the rest of the list still loads.
    if (const char* fault = Fault(*data)) {
      engine().log().Warning("Saved enemy " + std::to_string(i) + " (" + data->id +
                             ") skipped: " + fault);
      continue;
    }
    engine::GameObject* object =
        SpawnPrefab(data->id, data->GetPosition(), data->GetRotation(), true);
    if (!object) continue;
    // Load comes after the spawn, since it sets health and target on an enemy that already exists.
    if (Enemy* enemy = object->GetComponent<Enemy>()) enemy->Load(*data);
  }
}

}  // namespace game
