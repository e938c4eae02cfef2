/*
 * Keeps a table with one slot per cell beside the list of active objects, and uses it to decide
 * where something may stand. The SpawnPrefab override is the common way in: it snaps the position,
 * fills the slot and links fences, for paid building and for loading alike. DisableObject is the
 * way out and frees the slot. Start has to size the table before LoadObjects runs, because each
 * saved record is checked against it. Money moves only in the one-argument SpawnPrefab and in
 * RemovedObject, so loading costs nothing.
 */
#include "game/items/objects_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/content/data_controller.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/start_order.h"
#include "game/field/grid_controller.h"
#include "game/field/plants_controller.h"
#include "game/items/fence.h"
#include "game/items/world_object.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/audio/sounds_controller.h"
#include "game/presentation/labels/labels_controller.h"

namespace game {

ObjectsController::ObjectsController() {
  SetStartOrder(start_order::kObjects);
}

void ObjectsController::Awake() {
  SpawnController::Awake();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  gameController = gameObject().GetComponent<GameController>();
  gridController = gameObject().GetComponent<GridController>();
  plantsController = gameObject().GetComponent<PlantsController>();
  labelsController = gameObject().GetComponent<LabelsController>();
  if (auto* components = scene().Find("GameComponents"))
    moneyComponent = components->GetComponent<MoneyComponent>();
  parent = scene().Find("Objects");
  if (auto* icon = scene().Find("ObjectIcon")) objectIcon = icon->GetComponent<engine::Image>();
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
}

void ObjectsController::Start() {
  if (auto* saves = SaveLoadController::instance) {
    // Adding zero enters each kind of object in the statistics without counting a build.
    for (const auto& prefab : prefabs)
      saves->statisticsData->ObjectBuild(prefab.id, 0);
  }
  if (gridController) {
    const engine::Vec3Int size = gridController->GetLevelSize();
    // The table has two cells per unit of level size on each axis: a size of 10 by 6 gives 20 by
    // 12, or 240 slots. Without a grid controller both counts stay 0, and InTables then refuses
    // every cell.
    gridWidth_ = 2 * size.x;
    gridHeight_ = 2 * size.y;
  }
  objectsGrid_.assign(static_cast<size_t>(gridWidth_) * gridHeight_, nullptr);
  SetNextObject("");
  LoadObjects();
}

void ObjectsController::SetNextObject(const std::string& objectID) {
  nextObject = nullptr;
  if (!objectID.empty() && dataController) {
    auto data = dataController->GetObjectData(objectID);
    if (data && !data->id.empty()) nextObject = std::move(data);
  }
  if (!objectIcon) return;
  // With nothing selected the old sprite stays in place, which does not show because the icon is
  // switched off below.
  if (nextObject) objectIcon->sprite = nextObject->guiSprite;
  objectIcon->gameObject().SetActive(nextObject != nullptr);
}

// The order matters: the level bounds come before the cell is worked out, and InTables comes
// before the cell is used as an index. A missing grid controller means no, while a missing plants
// controller only drops the plant test.
bool ObjectsController::CanSpawnAtPosition(engine::Vec3 position) const {
  if (!gridController || !GameController::levelBounds.Contains(position.XY())) return false;
  const engine::Vec2Int cell = gridController->GetGridPosition(position);
  if (!InTables(cell) || !gridController->GridIsSand(cell)) return false;
  if (plantsController && !plantsController->GridEmpty(cell)) return false;
  // Slots run column by column: with a height of 12, cell (3, 4) is slot 3 * 12 + 4 = 40.
  return objectsGrid_[Index(cell)] == nullptr;
}

// Everything that can be checked is checked before money is taken. The place itself is not tested
// here, so a caller has to ask CanSpawnAtPosition first.
engine::GameObject* ObjectsController::SpawnPrefab(engine::Vec3 position) {
  if (!nextObject || !moneyComponent) return nullptr;
  const int cost = nextObject->cost;
  if (!prefabsDict.contains(nextObject->id)) {
    // Charging for an object that cannot be built would take the money for nothing.
    engine().log().Warning("Missing prefab with id: " + nextObject->id);
    return nullptr;
  }
  if (!moneyComponent->HasMoney(static_cast<int32_t>(cost))) return nullptr;
  moneyComponent->ReduceMoney(static_cast<int32_t>(cost));
  if (labelsController) labelsController->ShowCoinLabel(-cost, position);
  engine::GameObject* built =
      SpawnPrefab(nextObject->id, position, engine::Rotation::Identity(), false);
  if (built) Play(built->Position(), "build");
  return built;
}

engine::GameObject* ObjectsController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                   engine::Rotation rotation, bool gameLoaded) {
  const engine::Vec3 at = gridController ? gridController->SnapToGrid(position) : position;
  engine::GameObject* object = SpawnController::SpawnPrefab(id, at, rotation, gameLoaded);
  if (!object) return nullptr;
  auto* worldObject = object->GetComponent<WorldObject>();
  if (!worldObject) return object;
  activeObjects.push_back(worldObject);
  // Has to come before SpawnFence, which reads the gridPosition set here to find the neighbours.
  AddToGrid(*worldObject, position);
  if (dynamic_cast<Fence*>(worldObject)) SpawnFence(*worldObject);
  return object;
}

void ObjectsController::AddToGrid(WorldObject& object, engine::Vec3 position) {
  if (!gridController) return;
  const engine::Vec2Int cell = gridController->GetGridPosition(position);
  object.gridPosition = cell;
  // gridPosition is stored even for a cell outside the table, so later users must test it with
  // InTables before indexing, as DisableObject does.
  if (InTables(cell)) objectsGrid_[Index(cell)] = &object;
}

void ObjectsController::SpawnFence(WorldObject& object) {
  // The cast is unchecked and relies on the caller having tested for a Fence.
  auto& fence = static_cast<Fence&>(object);
  const engine::Vec2Int cell = object.gridPosition;
  const engine::Vec2Int sides[] = {
      {cell.x - 1, cell.y}, {cell.x + 1, cell.y}, {cell.x, cell.y - 1}, {cell.x, cell.y + 1}};
  for (engine::Vec2Int side : sides) {
    // An empty cell, a cell off the table and an object of another kind all come out as null here.
    // A fence at (0, 5) can therefore ask for (-1, 5) without a bounds test of its own.
    if (auto* neighbour = dynamic_cast<Fence*>(GetObjectOnGridPosition(side)))
      neighbour->AttachFence(fence, true);
  }
}

// Call this while the object is still in place, since the label and the sound use its position. An
// id without a record refunds 0.
void ObjectsController::RemovedObject(WorldObject& object) {
  if (!dataController) return;
  const auto data = dataController->GetObjectData(object.id);
  const int cost = data ? data->cost : 0;
  if (moneyComponent) moneyComponent->AddMoney(static_cast<int32_t>(cost));
  if (labelsController) labelsController->ShowCoinLabel(cost, object.gameObject().Position());
  Play(object.gameObject().Position(), "remove");
}

void ObjectsController::Play(engine::Vec3 position, const char* clip) {
  if (auto* sounds = gameObject().GetComponent<SoundsController>())
    sounds->PlayAudioClip(position, clip);
}

void ObjectsController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  auto* object = obj.GetComponent<WorldObject>();
  if (!object) return;
  std::erase(activeObjects, object);
  if (InTables(object->gridPosition)) {
    WorldObject*& slot = objectsGrid_[Index(object->gridPosition)];
    // The slot is cleared only if it still holds this object, so another object registered on the
    // same cell keeps its entry.
    if (slot == object) slot = nullptr;
  }
}

WorldObject* ObjectsController::GetObjectOnGridPosition(engine::Vec2Int cell) const {
  return InTables(cell) ? objectsGrid_[Index(cell)] : nullptr;
}

bool ObjectsController::Acceptable(const ObjectSaveData& data) const {
  const std::string what = "Saved object \"" + data.id + "\" skipped: ";
  if (!prefabsDict.contains(data.id)) {
    engine().log().Warning(what + "no such object");
    return false;
  }
  if (!std::isfinite(data.positionX) || !std::isfinite(data.positionY) ||
      !std::isfinite(data.rotationZ)) {
    engine().log().Warning(what + "its position is not a number");
    return false;
  }
  // The bounds first: a cell is only worked out for a point that can have one.
  const bool onField =
      gridController && GameController::levelBounds.Contains(data.GetPosition().XY());
  // The cell (-1, -1) always fails InTables, so a point outside the bounds and a missing grid
  // controller end in the same warning.
  const engine::Vec2Int cell =
      onField ? gridController->GetGridPosition(data.GetPosition()) : engine::Vec2Int{-1, -1};
  if (!InTables(cell)) {
    engine().log().Warning(what + "it stands off the field");
    return false;
  }
  if (objectsGrid_[Index(cell)]) {
    engine().log().Warning(what + "its cell is taken");
    return false;
  }
  return true;
}

void ObjectsController::LoadObjects() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  // A copy: restoring must not walk a list that a save could replace meanwhile.
  const auto objects = saves->saveData->objects;
  for (const auto& data : objects) {
    // Each spawned object fills its slot before the next record is tested, so of two records for
    // one cell the first is kept and the second skipped.
    if (!data || !Acceptable(*data)) continue;
    engine::GameObject* object =
        SpawnPrefab(data->id, data->GetPosition(), data->GetRotation(), true);
    if (!object) continue;
    // Runs after the spawn, so the state a kind restores in Load, such as a sign's plant, is
    // applied last.
    if (auto* worldObject = object->GetComponent<WorldObject>()) worldObject->Load(*data);
  }
}

void ObjectsController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  SaveData::List<ObjectSaveData> objects;
  objects.reserve(activeObjects.size());
  for (const WorldObject* object : activeObjects) {
    if (!object->disabled) objects.push_back(object->GetSaveData());
  }
  saves->saveData->objects = std::move(objects);
}

}  // namespace game
