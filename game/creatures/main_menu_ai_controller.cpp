/*
 * Fills the backdrop with walkers that cross the view from one side to the other. Awake gathers
 * the prefab ids and the bounds of the crossing, Start begins a loop that waits and calls
 * SpawnSome, and SpawnPrefab picks a side, a start and an end for the walker. The activeAI list
 * also serves as the count held against maxAI, so DisableObject has to take a walker out to make
 * room for another.
 */
#include "game/creatures/main_menu_ai_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/creatures/main_menu_ai.h"

namespace game {

void MainMenuAIController::Awake() {
  parent = scene().Find("AI");
  SpawnController::Awake();
  keysList.clear();
  for (const auto& prefab : prefabs)
    keysList.push_back(prefab.id);
  const engine::Camera* camera = engine().graphics().MainCamera();
  auto& graphics = engine().graphics();
  if (camera) {
    const engine::Vec3 low = camera->ScreenToWorld({0, 0, 0});
    const engine::Vec3 high =
        camera->ScreenToWorld({static_cast<float>(graphics.ScreenWidth()),
                               static_cast<float>(graphics.ScreenHeight()), 0});
    // A view of 16 by 10 units gives extents of (16 + 4) / 2 = 10 and (10 + 4) / 2 = 7.
    const float w = std::abs(high.x - low.x);
    const float h = std::abs(high.y - low.y);
    // Centred on the world's origin, not on the camera.
    cameraEdgeWorldPositions = {{0, 0, 0}, {(w + 4) * 0.5f, (h + 4) * 0.5f, 0}};
  }
}

void MainMenuAIController::Start() {
  StartRoutine(SpawnLoop());
}

engine::Routine MainMenuAIController::SpawnLoop() {
  for (;;) {
    co_await engine::Wait(kTimeBetween);
    SpawnSome();
  }
}

void MainMenuAIController::SpawnSome() {
  const int active = static_cast<int>(activeAI.size());
  if (active >= maxAI || keysList.empty()) return;
  auto& random = engine().random();
  // The upper end is left out: with 5 of 10 active the range is 1 to 3 and gives one or two, with
  // 8 active it is 1 to 2 and gives one.
  const int n = random.Range(1, std::min(maxAI - active, 3));
  for (int i = 0; i < n; ++i) {
    const int index = random.Range(0, static_cast<int>(keysList.size()));
    SpawnPrefab(keysList[static_cast<size_t>(index)], engine::Vec3{}, false);
  }
}

// Takes only z from the given position; x and y are replaced by a random point on an edge.
engine::GameObject* MainMenuAIController::SpawnPrefab(const std::string& id, engine::Vec3 position,
                                                      engine::Rotation rotation, bool gameLoaded) {
  const engine::Vec3 c = cameraEdgeWorldPositions.center;
  const engine::Vec3 e = cameraEdgeWorldPositions.extents;
  auto& random = engine().random();
  auto rx = [&] { return random.Range(c.x - e.x, c.x + e.x); };
  auto ry = [&] { return random.Range(c.y - e.y, c.y + e.y); };
  engine::Vec2 start;
  engine::Vec2 end;
  // Start and end are drawn separately along their edges, so a path can run slantwise.
  switch (random.Range(0, 4)) {
    case 0:
      start = {c.x - e.x, ry()};
      end = {c.x + e.x, ry()};
      break;
    case 1:
      start = {rx(), c.y + e.y};
      end = {rx(), c.y - e.y};
      break;
    case 2:
      start = {c.x + e.x, ry()};
      end = {c.x - e.x, ry()};
      break;
    default:
      start = {rx(), c.y - e.y};
      end = {rx(), c.y + e.y};
      break;
  }
  engine::GameObject* object =
      SpawnController::SpawnPrefab(id, {start.x, start.y, position.z}, rotation, gameLoaded);
  auto* walker = object ? object->GetComponent<MainMenuAI>() : nullptr;
  if (!walker) return object;
  activeAI.push_back(walker);
  walker->MoveTo(end);
  return object;
}

void MainMenuAIController::DisableObject(engine::GameObject& obj) {
  SpawnController::DisableObject(obj);
  auto* walker = obj.GetComponent<MainMenuAI>();
  activeAI.erase(std::remove(activeAI.begin(), activeAI.end(), walker), activeAI.end());
}

}  // namespace game
