/*
 * Tracks the pickups in play and turns a collected one into coins, a label, task progress and
 * statistics. The SpawnPrefab override adds to activeItems and activeFood and DisableObject takes
 * out again, so the two lists must change together there. Start respawns what the save holds,
 * Update drops a coin whenever its countdown runs out, and OnSave writes activeItems back. The
 * data table built by CreateDictionary answers ItemDataOf, which items use to learn their value.
 */
#include "game/items/items_controller.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/engine.h"
#include "game/content/data_controller.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/utils.h"
#include "game/items/coin.h"
#include "game/items/food.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"
#include "game/progression/task_controller.h"

namespace game {

void ItemsController::Awake() {
  SpawnController::Awake();
  parent = scene().Find("Items");
  labelsController = gameObject().GetComponent<LabelsController>();
  taskController = gameObject().GetComponent<TaskController>();
  adsController = gameObject().GetComponent<AdsController>();
  if (auto* components = scene().Find("GameComponents"))
    moneyComponent = components->GetComponent<MoneyComponent>();
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void ItemsController::CreateDictionary() {
  SpawnController::CreateDictionary();
  // Cleared first, so that a second call rebuilds the table without leaving ids of prefabs no
  // longer listed.
  itemDataById_.clear();
  DataController* data = nullptr;
  if (auto* holder = scene().Find("DATA")) data = holder->GetComponent<DataController>();
  auto* saves = SaveLoadController::instance;
  for (const auto& prefab : prefabs) {
    if (data) itemDataById_[prefab.id] = data->GetItemData(prefab.id);
    // Every kind of pickup is listed in the statistics before it is first collected.
    if (saves) saves->statisticsData->ItemCollected(prefab.id, 0);
  }
}

std::shared_ptr<ItemData> ItemsController::ItemDataOf(const std::string& id) const {
  auto it = itemDataById_.find(id);
  return it == itemDataById_.end() ? nullptr : it->second;
}

void ItemsController::Start() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  // A copy, so the walk does not depend on the saved list, which OnSave replaces.
  const auto stored = saves->saveData->items;
  for (const auto& item : stored) {
    if (item) SpawnPrefab(item->id, item->GetPosition(), item->GetRotation(), true);
  }
}

engine::GameObject* ItemsController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                 engine::Rotation rotation, bool gameLoaded) {
  engine::GameObject* object = SpawnController::SpawnPrefab(id, position, rotation, gameLoaded);
  if (!object) return nullptr;
  if (auto* item = object->GetComponent<Item>()) {
    activeItems.push_back(item);
    // Only plain food; kinds derived from it are not eaten.
    if (typeid(*item) == typeid(Food)) activeFood.push_back(static_cast<Food*>(item));
  }
  return object;
}

void ItemsController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  auto* item = obj.GetComponent<Item>();
  if (!item) return;
  // The type test must stay the same as in SpawnPrefab. If the two differed, a Food pointer could
  // remain in activeFood after its item left play, and GetNearestFood would still offer it.
  if (typeid(*item) == typeid(Food)) std::erase(activeFood, static_cast<Food*>(item));
  std::erase(activeItems, item);
}

void ItemsController::Collect(Item& item) {
  // An item without data or worth less than 1 gives no coins, label, task progress or statistic.
  // It still disappears, because Item::Collect disables it after this call.
  if (!item.data || item.data->value < 1) return;
  const float bonus = adsController ? adsController->GetMultiplierBonus() : 1.0f;
  // Rounds to the nearest whole coin, and in the default rounding mode a half goes to the even
  // number: 5 times 1.5 is 7.5 and pays 8, while 3 times 1.5 is 4.5 and pays 4.
  const int amount = static_cast<int>(std::nearbyint(item.data->value * bonus));
  const engine::Vec3 position = item.gameObject().Position();
  if (labelsController) labelsController->ShowCoinLabel(amount, position);
  if (taskController) taskController->DoTask(TaskType::Collect, item.id, 1);
  if (moneyComponent) moneyComponent->AddMoney(static_cast<int32_t>(amount));
  if (auto* saves = SaveLoadController::instance) saves->statisticsData->ItemCollected(item.id, 1);
}

Food* ItemsController::GetNearestFood(engine::Vec3 position) const {
  Food* best = nullptr;
  // Compared with squared distances, so food beyond about 316 units is not found. On a tie the
  // food listed first wins, since only a smaller distance replaces it.
  float bestDistance = 100000;
  for (Food* food : activeFood) {
    if (food->IsTargeted()) continue;
    const float d = Utils::SquareDistanceXY(position, food->gameObject().Position());
    if (d < bestDistance) {
      best = food;
      bestDistance = d;
    }
  }
  return best;
}

void ItemsController::Update() {
  coinsSpawnTime -= engine().time().deltaTime;
  if (coinsSpawnTime > 0) return;
  SpawnCoin();
  // Adding to the timer, instead of setting it, carries the overshoot along: at -0.02 with 40
  // drawn, the next coin comes after 39.98 seconds.
  coinsSpawnTime += engine().random().Range(minCoinsSpawnTime, maxCoinsSpawnTime);
}

void ItemsController::SpawnCoin() {
  const engine::Vec2 at =
      Utils::GetRandomLocationInLevel(engine().random(), GameController::levelBounds);
  engine::GameObject* object = SpawnPrefab("coin", engine::Vec3{at}, false);
  if (!object) return;
  if (auto* coin = object->GetComponent<Coin>()) coin->StartTimer();
}

void ItemsController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  SaveData::List<ItemSaveData> list;
  list.reserve(activeItems.size());
  for (const Item* item : activeItems)
    list.push_back(item->GetSaveData());
  saves->saveData->items = std::move(list);
}

}  // namespace game
