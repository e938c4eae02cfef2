/*
 * Keeps the bugs in play in `activeBugs`, which both limits new arrivals and supplies the saved
 * list. Once the game has started, a timer tries to spawn butterflies, but none come until the net
 * is unlocked. Spawned and restored bugs enter the list through SpawnPrefab and leave it through
 * DisableObject. A catch is counted and paid here, while the bug removes itself.
 */
#include "game/creatures/bugs_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/utils.h"
#include "game/creatures/bug.h"
#include "game/creatures/creature_records.h"
#include "game/interaction/cursor_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"

namespace game {

namespace {
// The one kind the timer lets in.
constexpr const char* kButterfly = "butterfly";
}  // namespace

void BugsController::Awake() {
  SpawnController::Awake();
  parent = scene().Find("Bugs");
  cursorController = gameObject().GetComponent<CursorController>();
  labelsController = gameObject().GetComponent<LabelsController>();
  adsController = gameObject().GetComponent<AdsController>();
  if (auto* components = scene().Find("GameComponents"))
    moneyComponent = components->GetComponent<MoneyComponent>();
  if (auto* game = gameObject().GetComponent<GameController>())
    Listen(game->onGameStart, [this] { gameStart = true; });
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void BugsController::Start() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  // Every kind shows in the statistics before its first catch.
  for (const auto& prefab : prefabs)
    saves->statisticsData->BugCaught(prefab.id, 0);
  // Restoring goes through the overridden SpawnPrefab, so loaded bugs join `activeBugs` and count
  // towards `maxBugs`.
  creature_records::Restore<Bug>(*this, saves->saveData->bugs);
}

void BugsController::Update() {
  if (!gameStart) return;
  time += engine().time().deltaTime;
  if (time > spawnTime) {
    // Subtracting keeps the surplus: at 10.25 with a spawn time of 10, the next wait starts from
    // 0.25.
    time -= spawnTime;
    TrySpawn();
  }
}

void BugsController::TrySpawn() {
  // Once seen unlocked, the net stays so here and the cursor is not asked again.
  if (!netUnlocked && cursorController)
    netUnlocked = cursorController->IsCursorUnlocked(CursorType::Net);
  const int active = static_cast<int>(activeBugs.size());
  if (active >= maxBugs || !netUnlocked) return;
  // With 1 of 3 bugs active, the upper bound is min(2, 3) = 2. The return above keeps it from
  // falling below 1.
  const int count = engine().random().Range(1, std::min(maxBugs - active, 3));
  for (int i = 0; i < count; ++i) {
    const engine::Vec2 at =
        Utils::GetRandomLocationInLevel(engine().random(), GameController::levelBounds);
    SpawnPrefab(kButterfly, engine::Vec3{at}, false);
  }
}

engine::GameObject* BugsController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                engine::Rotation rotation, bool gameLoaded) {
  engine::GameObject* object = SpawnController::SpawnPrefab(id, position, rotation, gameLoaded);
  if (!object) return nullptr;
  if (auto* bug = object->GetComponent<Bug>()) activeBugs.push_back(bug);
  return object;
}

void BugsController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  if (auto* bug = obj.GetComponent<Bug>()) std::erase(activeBugs, bug);
}

void BugsController::Caught(Bug& bug) {
  if (auto* saves = SaveLoadController::instance) saves->statisticsData->BugCaught(bug.id, 1);
  // A bug without value still counts in the statistics but shows no label and pays no coins.
  if (bug.value <= 0) return;
  const float bonus = adsController ? adsController->GetMultiplierBonus() : 1.0f;
  // In the default rounding mode halves go to the even number: a value of 1 with a bonus of 2.5
  // pays 2, with 1.5 also 2.
  const int amount = static_cast<int>(std::nearbyint(static_cast<float>(bug.value) * bonus));
  if (labelsController) labelsController->ShowCoinLabel(amount, bug.gameObject().Position());
  if (moneyComponent) moneyComponent->AddMoney(amount);
}

void BugsController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  saves->saveData->bugs = creature_records::Save<BugSaveData>(activeBugs);
}

}  // namespace game
