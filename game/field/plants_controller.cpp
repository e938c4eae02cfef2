/*
 * Keeps every plant, flower and weed in play: spawns them, drives their growth, finds them for
 * others, takes them back, and restores and saves them. Each one stands in one of three active
 * lists and, when it lies within the field, in a cell table; crops and flowers share a table while
 * weeds have their own, so a weed can share a crop's cell. The SpawnPrefab overload that takes an
 * id adds to both, and DisableObject removes from both, so spawning and removal have to go through
 * them. Start sizes the tables before LoadPlants fills them. Update then ticks the meters once a
 * second and the growth steps every frame.
 */
#include "game/field/plants_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/shortened.h"
#include "engine/engine.h"
#include "engine/ui/graphic.h"
#include "game/content/data_controller.h"
#include "game/core/game_controller.h"
#include "game/core/money_component.h"
#include "game/core/start_order.h"
#include "game/core/utils.h"
#include "game/field/flower.h"
#include "game/field/grid_controller.h"
#include "game/field/plant.h"
#include "game/items/inventory_controller.h"
#include "game/items/objects_controller.h"
#include "game/persistence/save_load_controller.h"
#include "game/presentation/labels/labels_controller.h"
#include "game/progression/ads_controller.h"
#include "game/progression/day_controller.h"

namespace game {

namespace {
constexpr const char* kWeedId = "weed";

// Turns a seed's id into the id of the plant it grows: "carrot_seed" becomes "carrot". Every
// occurrence is cut, and an id without the suffix comes back unchanged.
std::string WithoutSeedSuffix(std::string id) {
  static constexpr std::string_view kSuffix = "_seed";
  for (size_t at = id.find(kSuffix); at != std::string::npos; at = id.find(kSuffix))
    id.erase(at, kSuffix.size());
  return id;
}
}  // namespace

// Start reads the level size from the grid controller, so the order has to place it after that
// size is settled.
PlantsController::PlantsController() {
  SetStartOrder(start_order::kPlants);
}

void PlantsController::Awake() {
  SpawnController::Awake();
  if (auto* data = scene().Find("DATA")) dataController = data->GetComponent<DataController>();
  gameController = gameObject().GetComponent<GameController>();
  gridController = gameObject().GetComponent<GridController>();
  inventoryController = gameObject().GetComponent<InventoryController>();
  labelsController = gameObject().GetComponent<LabelsController>();
  adsController = gameObject().GetComponent<AdsController>();
  objectsController = gameObject().GetComponent<ObjectsController>();
  if (auto* components = scene().Find("GameComponents"))
    moneyComponent = components->GetComponent<MoneyComponent>();
  parent = scene().Find("Plants");
  if (auto* icon = scene().Find("PlantIcon")) plantIcon = icon->GetComponent<engine::Image>();
  if (auto* saves = SaveLoadController::instance)
    ListenWhileEnabled(saves->OnSave, [this] { OnSave(); });
  // One listener tells every plant, rather than thousands of plants listening each.
  if (auto* day = gameObject().GetComponent<DayController>())
    Listen(day->OnNewSeason, [this](Season season) { OnNewSeason(season); });
}

// Covers only what is in play; a plant spawned later reads the season in its own Reset.
void PlantsController::OnNewSeason(Season season) {
  for (Plant* plant : activePlants)
    plant->OnNewSeason(season);
  for (Plant* weed : activeWeeds)
    weed->OnNewSeason(season);
  for (Flower* flower : activeFlowers)
    flower->OnNewSeason(season);
}

void PlantsController::Start() {
  if (auto* saves = SaveLoadController::instance) {
    for (const auto& prefab : prefabs) {
      saves->statisticsData->PlantPlanted(prefab.id, 0);
      saves->statisticsData->PlantStolen(prefab.id, 0);
    }
  }
  if (gridController) {
    const engine::Vec3Int size = gridController->GetLevelSize();
    // Each tile is two cells wide and two high, so a 12 x 12 level gives 24 x 24, or 576 cells.
    gridWidth_ = 2 * size.x;
    gridHeight_ = 2 * size.y;
  }
  // Both tables must have their size before LoadPlants, since AddToGrid leaves out any plant whose
  // cell is not in them.
  plantsGrid_.assign(static_cast<size_t>(gridWidth_) * gridHeight_, nullptr);
  weedsGrid_.assign(plantsGrid_.size(), nullptr);
  weedsOnGrid_ = 0;
  SetNextPlant(defaultPlant);
  LoadPlants();
  StartRoutine(SpawnWeeds());
}

// Runs without end, drawing a new wait before each attempt, so the first weed never comes at once.
engine::Routine PlantsController::SpawnWeeds() {
  for (;;) {
    co_await engine::Wait(engine().random().Range(minWeedSpawnTime, maxWeedSpawnTime));
    SpawnRandomWeed();
  }
}

void PlantsController::SpawnRandomWeed() {
  auto& random = engine().random();
  // Five draws at most: a field full of weeds grows no more this time.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const engine::Vec2Int cell{random.Range(0, gridWidth_), random.Range(0, gridHeight_)};
    // Only weeds block a weed: it may land on grass or on a growing crop, which it then chokes.
    if (!HasWeedOnGrid(cell)) {
      SpawnWeed(cell);
      return;
    }
  }
}

void PlantsController::SpawnWeed(engine::Vec2Int cell) {
  if (!gridController) return;
  SpawnPrefab(kWeedId, gridController->GetWorldPositionGrid(cell), engine::Rotation::Identity(),
              false);
}

// Spreads in about one call of four, as draws of 0 to 74 out of 0 to 99 do nothing. The new weed
// takes one of the free cells beside, above or below, each equally likely; diagonals are not
// tried.
void PlantsController::ExtendWeed(engine::Vec2Int cell) {
  if (engine().random().Range(0, 100) < 75) return;
  std::vector<engine::Vec2Int> candidates;
  for (int dx : {-1, 1}) {
    const engine::Vec2Int next{cell.x + dx, cell.y};
    // Only the coordinate that moved is checked against the field, so the given cell must itself
    // lie inside.
    if (next.x >= 0 && next.x < gridWidth_ && !HasWeedOnGrid(next)) candidates.push_back(next);
  }
  for (int dy : {-1, 1}) {
    const engine::Vec2Int next{cell.x, cell.y + dy};
    if (next.y >= 0 && next.y < gridHeight_ && !HasWeedOnGrid(next)) candidates.push_back(next);
  }
  if (candidates.empty()) return;
  SpawnWeed(candidates[engine().random().Range(0, static_cast<int>(candidates.size()))]);
}

void PlantsController::Update() {
  time += engine().time().deltaTime;
  // At most one tick a frame. After a long frame the surplus stays in time, and the following
  // frames work it off one tick each.
  if (time >= 1) {
    // Index loops: a tick may hand a plant back, which takes it out of its list.
    for (size_t i = 0; i < activePlants.size(); ++i)
      activePlants[i]->SecondTick();
    for (size_t i = 0; i < activeFlowers.size(); ++i)
      activeFlowers[i]->SecondTick();
    // Subtracting keeps the remainder, where setting 0 would lose it: 1.03 leaves 0.03, so ticks
    // do not drift late.
    time -= 1;
  }
  // The growth steps of all plants in one pass: a full field holds thousands.
  GrowAll(activePlants);
  GrowAll(activeFlowers);
  GrowAll(activeWeeds);
}

template <class T>
void PlantsController::GrowAll(std::vector<T*>& list) {
  const auto& clock = engine().time();
  // The index moves on only if the same plant still stands there. In A, B, C, when B leaves, C
  // slides into its place and is handled next instead of being skipped.
  for (size_t i = 0; i < list.size();) {
    T* plant = list[i];
    plant->GrowFrame(clock.deltaTime, clock.frameCount);
    // A plant that yielded and left has taken its place out of the list.
    if (i < list.size() && list[i] == plant) ++i;
  }
}

std::shared_ptr<PlantData> PlantsController::GetPlantData(const std::string& id) const {
  if (dataController) return dataController->GetPlantData(id);
  return std::make_shared<PlantData>();
}

// An empty or unknown id clears the choice and hides the icon; after that, SpawnPrefab by position
// plants nothing.
void PlantsController::SetNextPlant(const std::string& plantID) {
  nextPlant = nullptr;
  if (!plantID.empty()) {
    auto data = GetPlantData(plantID);
    // Data with an empty id counts as no plant, because a blank record can be returned instead of
    // null.
    if (data && !data->id.empty()) nextPlant = std::move(data);
  }
  if (!plantIcon) return;
  if (nextPlant && dataController) {
    if (auto item = dataController->GetItemData(nextPlant->id)) plantIcon->sprite = item->guiSprite;
  }
  plantIcon->gameObject().SetActive(nextPlant != nullptr);
}

// Planting needs open soil inside the level with neither an object nor a crop on it. A weed on the
// cell does not prevent it.
bool PlantsController::CanSpawnAtPosition(engine::Vec3 position) const {
  if (!gridController || !GameController::levelBounds.Contains(position.XY())) return false;
  const engine::Vec2Int cell = gridController->GetGridPosition(position);
  // The InTables test has to come before Index is used on the table below.
  if (!gridController->GridIsSand(cell) || !InTables(cell)) return false;
  if (objectsController && !objectsController->GridEmpty(cell)) return false;
  return plantsGrid_[Index(cell)] == nullptr;
}

// Buys and plants the chosen seed. The cell is not checked here, so a caller has to ask
// CanSpawnAtPosition first or a crop already there loses its table entry.
engine::GameObject* PlantsController::SpawnPrefab(engine::Vec3 position) {
  if (!nextPlant) return nullptr;
  const std::string id = WithoutSeedSuffix(nextPlant->id);
  if (!prefabsDict.contains(id)) {
    // Charging for a seed that cannot grow would take the money for nothing.
    engine().log().Warning("Missing prefab with id: " + engine::Shortened(id));
    return nullptr;
  }
  // With no money component nothing can be bought, and the player sees the same label as for too
  // few coins.
  if (!moneyComponent || !moneyComponent->HasMoney(static_cast<int32_t>(nextPlant->cost))) {
    if (labelsController) labelsController->ShowNotEnoughCoinsLabel(position);
    return nullptr;
  }
  moneyComponent->ReduceMoney(static_cast<int32_t>(nextPlant->cost));
  if (labelsController) labelsController->ShowCoinLabel(-nextPlant->cost, position);
  return SpawnPrefab(id, position, engine::Rotation::Identity(), false);
}

engine::GameObject* PlantsController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                  engine::Rotation rotation, bool gameLoaded) {
  // Snapped before spawning, so that the object's position and the cell worked out in AddToGrid
  // agree.
  if (gridController) position = gridController->SnapToGrid(position);
  engine::GameObject* object = SpawnController::SpawnPrefab(id, position, rotation, gameLoaded);
  if (!object) return nullptr;
  Plant* plant = object->GetComponent<Plant>();
  if (!plant) return object;
  if (plant->IsWeed()) {
    activeWeeds.push_back(plant);
  } else {
    // Flowers get a list of their own, which keeps them out of GetPlantInRange and GetRandomPlant,
    // as those search activePlants only.
    if (auto* flower = dynamic_cast<Flower*>(plant)) {
      activeFlowers.push_back(flower);
    } else {
      activePlants.push_back(plant);
    }
    // Raised before AddToGrid, so a listener must not yet rely on gridPosition or on finding the
    // plant in the table. Restored plants do not raise it.
    if (!gameLoaded) onPlantPlanted.Raise(*plant);
  }
  if (gameController) gameController->PlantBuild();
  AddToGrid(*plant, position);
  return object;
}

void PlantsController::AddToGrid(Plant& plant, engine::Vec3 position) {
  if (!gridController) return;
  const engine::Vec2Int cell = gridController->GetGridPosition(position);
  // Stored even for a cell outside the field; the removal code tests it again before using it as
  // an index.
  plant.gridPosition = cell;
  // A thing restored outside the field has no cell to stand on.
  if (!InTables(cell)) return;
  Plant*& slot = (plant.IsWeed() ? weedsGrid_ : plantsGrid_)[Index(cell)];
  // Counts occupied cells rather than weeds: replacing a weed already in the slot leaves the
  // number alone, matching the single decrement in DisableObject.
  if (plant.IsWeed() && !slot) ++weedsOnGrid_;
  slot = &plant;
  if (auto* row = gridController->GetPlantMaskParent(cell.y)) plant.gameObject().SetParent(row);
}

void PlantsController::RemoveFromGrid(Plant& plant) {
  if (!InTables(plant.gridPosition)) return;
  Plant*& slot = plantsGrid_[Index(plant.gridPosition)];
  // Clears the slot only if it still holds this plant. A stolen plant gives up its cell when
  // picked up, and when it later leaves play the cell may belong to a new crop.
  if (slot == &plant) slot = nullptr;
}

// Takes an object out of play. Crops and flowers leave their list and table without payment, since
// any refund was made in RemovedPlant; weeds pay here.
void PlantsController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  Plant* plant = obj.GetComponent<Plant>();
  if (!plant) return;
  if (plant->IsWeed()) {
    // Every weed that leaves play pays, whoever removed it.
    const float bonus = adsController ? adsController->GetMultiplierBonus() : 1.0f;
    // Rounds to the nearest whole coin, with halves going to the even number in the default
    // rounding mode: 5 x 1.5 = 7.5 pays 8, while 5 x 0.5 = 2.5 pays 2.
    const int amount = static_cast<int>(std::nearbyint(weedMoneyValue * bonus));
    if (labelsController) labelsController->ShowCoinLabel(amount, plant->Position());
    if (moneyComponent) moneyComponent->AddMoney(static_cast<int32_t>(amount));
    std::erase(activeWeeds, plant);
    if (InTables(plant->gridPosition)) {
      Plant*& slot = weedsGrid_[Index(plant->gridPosition)];
      // Only the weed registered on the cell frees it and lowers the count; one that was
      // overwritten there changes neither.
      if (slot == plant) {
        slot = nullptr;
        --weedsOnGrid_;
      }
    }
    return;
  }
  if (auto* flower = dynamic_cast<Flower*>(plant)) {
    std::erase(activeFlowers, flower);
  } else {
    std::erase(activePlants, plant);
  }
  RemoveFromGrid(*plant);
}

// Gives back the plant's cost in full, without the ads bonus, and 0 when it has no data. It does
// not take the plant out of play; Plant::RemovePlant does that next.
void PlantsController::RemovedPlant(Plant& plant) {
  const int cost = plant.plantData ? plant.plantData->cost : 0;
  if (moneyComponent) moneyComponent->AddMoney(static_cast<int32_t>(cost));
  if (labelsController) labelsController->ShowCoinLabel(cost, plant.Position());
}

Plant* PlantsController::GetPlantOnGrid(engine::Vec2Int cell) const {
  // Null means either an empty cell or one outside the field, so the answer is no test of bounds.
  return InTables(cell) ? plantsGrid_[Index(cell)] : nullptr;
}

bool PlantsController::GridEmpty(engine::Vec2Int cell) const {
  return GetPlantOnGrid(cell) == nullptr && !HasWeedOnGrid(cell);
}

// Picks evenly among the untargeted plants in range. It does not mark the one chosen, so the
// caller has to call Targeted, or another seeker may be given the same plant.
Plant* PlantsController::PickInRange(const std::vector<Plant*>& list, engine::Vec3 position,
                                     float range) const {
  std::vector<Plant*> inRange;
  for (Plant* plant : list) {
    if (!plant->IsTargeted() && Utils::InDistance(position, plant->Position(), range))
      inRange.push_back(plant);
  }
  if (inRange.empty()) return nullptr;
  return inRange[engine().random().Range(0, static_cast<int>(inRange.size()))];
}

Plant* PlantsController::GetPlantInRange(engine::Vec3 position, float range) const {
  return PickInRange(activePlants, position, range);
}

Plant* PlantsController::GetWeedInRange(engine::Vec3 position, float range) const {
  return PickInRange(activeWeeds, position, range);
}

Plant* PlantsController::GetRandomPlant() const {
  // Shuffles a copy, leaving the active list in its order; the first untargeted plant in the copy
  // is then a random choice.
  std::vector<Plant*> shuffled = activePlants;
  Utils::ShuffleList(shuffled, engine().random());
  for (Plant* plant : shuffled) {
    if (!plant->IsTargeted()) return plant;
  }
  return nullptr;
}

Flower* PlantsController::GetNearestFlower(engine::Vec3 position, bool nectarRequired) const {
  Flower* best = nullptr;
  // A squared distance, so the search reaches about 316 units; a flower farther away is not found.
  // At equal distances the earlier flower in the list wins.
  float bestDistance = 100000;
  for (Flower* flower : activeFlowers) {
    if (flower->IsTargeted() || (nectarRequired && !flower->hasNectar)) continue;
    const float d = Utils::SquareDistanceXY(position, flower->Position());
    if (d < bestDistance) {
      best = flower;
      bestDistance = d;
    }
  }
  return best;
}

void PlantsController::LoadPlants() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  // Copies: restoring must not walk lists that a save could replace meanwhile.
  const auto plants = saves->saveData->plants;
  const auto weeds = saves->saveData->weeds;
  for (const auto* list : {&plants, &weeds}) {
    for (const auto& data : *list) {
      if (!data) continue;
      // Tested before spawning because the position is turned into a cell index, which has no
      // meaning for infinity or NaN.
      if (!std::isfinite(data->positionX) || !std::isfinite(data->positionY)) {
        engine().log().Warning("Saved " + data->id + " skipped: its position is not a number");
        continue;
      }
      // The true marks a restored plant, which keeps it out of the planting statistics and tasks
      // and raises no planted event.
      engine::GameObject* object =
          SpawnPrefab(data->id, data->GetPosition(), data->GetRotation(), true);
      if (!object) continue;
      // Follows the spawn, so that the saved meters and growth replace the fresh ones.
      if (auto* plant = object->GetComponent<Plant>()) plant->Load(*data);
    }
  }
}

namespace {

// Writes one plant into the next slot of the list and moves used on, reusing the record there if
// it can.
void RefreshRecord(SaveData::List<PlantSaveData>& list, size_t& used, const Plant& plant) {
  // The last save's record is written over only where nobody else holds it: a save on its way
  // to the disk keeps its own records as they were (the writer lets go of them on this thread
  // once they are written). A full field then saves without an allocation a plant.
  if (used < list.size()) {
    auto& record = list[used];
    // The order matters: an empty slot is caught first, then a record shared with someone else,
    // and only then is the record written to. UpdateSaveData refuses a record of another kind, as
    // when a flower now falls on a slot that held a crop.
    if (!record || record.use_count() != 1 || !plant.UpdateSaveData(*record))
      record = plant.GetSaveData();
  } else {
    list.push_back(plant.GetSaveData());
  }
  ++used;
}

}  // namespace

// Rewrites both saved lists from what is in play, slot by slot from the front. Crops and flowers
// share one list, so usedPlants runs on from one loop into the next.
void PlantsController::OnSave() {
  auto* saves = SaveLoadController::instance;
  if (!saves) return;
  auto& plants = saves->saveData->plants;
  size_t usedPlants = 0;
  for (const Plant* plant : activePlants) {
    // A plant in a crow's beak is already counted stolen; saved, it would come back wherever
    // the crow was flying, on grass or over another plant's cell.
    if (!plant->IsPickedUp()) RefreshRecord(plants, usedPlants, *plant);
  }
  for (const Flower* flower : activeFlowers)
    RefreshRecord(plants, usedPlants, *flower);
  // Drops what is left of a longer earlier save: with 10 old records and 7 plants now, the last 3
  // go, or they would come back on loading.
  plants.resize(usedPlants);
  auto& weeds = saves->saveData->weeds;
  size_t usedWeeds = 0;
  for (const Plant* weed : activeWeeds)
    RefreshRecord(weeds, usedWeeds, *weed);
  weeds.resize(usedWeeds);
}

}  // namespace game
