// Physics queries and steps on a full field: 64 x 64 land tiles of 2 x 2 cells of 0.5 units.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;

constexpr int kCells = 128;
constexpr float kCell = 0.5f;
constexpr float kHalfField = kCells * kCell / 2;  // the field is centred on the origin
constexpr float kStep = engine::Time::kFixedDeltaTime;

Vec2 CellCentre(int cell) {
  return {(cell % kCells + 0.5f) * kCell - kHalfField, (cell / kCells + 0.5f) * kCell - kHalfField};
}

// One collider on each of `count` distinct random cells: plants as circles, every fourth thing a
// built object's box, every eighth a trigger.
std::vector<GameObject*> FillField(Engine& engine, int count) {
  std::vector<int> cells(kCells * kCells);
  std::iota(cells.begin(), cells.end(), 0);
  std::shuffle(cells.begin(), cells.end(), std::mt19937(11));
  std::vector<GameObject*> objects;
  engine::Scene::BuildBatch batch(engine.scene());
  GameObject& parent = engine.scene().CreateObject("Plants");
  for (int i = 0; i < count; ++i) {
    GameObject& object = engine.scene().CreateObject("Plant", &parent);
    object.SetPosition(CellCentre(cells[i]));
    Collider2D& collider =
        i % 4 == 3
            ? static_cast<Collider2D&>(object.AddComponent<BoxCollider2D>(Vec2{0.45f, 0.45f}))
            : object.AddComponent<CircleCollider2D>(0.2f);
    collider.SetTrigger(i % 8 == 0);
    objects.push_back(&object);
  }
  return objects;
}

std::vector<Vec2> RandomPoints(size_t count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-kHalfField, kHalfField);
  std::vector<Vec2> points(count);
  for (Vec2& point : points)
    point = {coordinate(random), coordinate(random)};
  return points;
}

void BM_OverlapPointAll(benchmark::State& state) {
  Engine engine;
  FillField(engine, static_cast<int>(state.range(0)));
  engine.Step(kStep);
  const std::vector<Vec2> points = RandomPoints(4096);
  std::vector<Collider2D*> hits;
  size_t next = 0;
  size_t found = 0;
  for (auto _ : state) {
    engine.physics().OverlapPointAll(points[next++ % points.size()], hits);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits_per_query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPointAll)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scarecrow's reach of 3 units over the same field.
void BM_OverlapCircleAll(benchmark::State& state) {
  Engine engine;
  FillField(engine, 10000);
  engine.Step(kStep);
  const std::vector<Vec2> points = RandomPoints(4096);
  std::vector<Collider2D*> hits;
  size_t next = 0;
  for (auto _ : state) {
    engine.physics().OverlapCircleAll(points[next++ % points.size()], 3.0f, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapCircleAll)->Unit(benchmark::kMicrosecond);

// One physics step with still colliders on the field and creatures walking circles over it,
// each carrying a trigger that meets the plants it crosses.
void BM_PhysicsStep(benchmark::State& state) {
  Engine engine;
  FillField(engine, static_cast<int>(state.range(0)));
  std::vector<engine::Rigidbody2D*> walkers;
  for (int i = 0; i < state.range(1); ++i) {
    GameObject& crow = engine.scene().CreateObject("Crow");
    crow.SetPosition(Vec2{10.0f + static_cast<float>(i), 0});
    walkers.push_back(&crow.AddComponent<engine::Rigidbody2D>(BodyType::Kinematic));
    crow.AddComponent<CircleCollider2D>(0.25f).SetTrigger(true);
  }
  engine.physics().Step(kStep);
  float time = 0;
  for (auto _ : state) {
    time += kStep;
    for (size_t i = 0; i < walkers.size(); ++i) {
      const float radius = 10.0f + static_cast<float>(i);
      const float angle = time * 2.0f / radius;  // 2 units per second, as creatures run
      walkers[i]->MovePosition({radius * std::cos(angle), radius * std::sin(angle)});
    }
    engine.physics().Step(kStep);
  }
}
BENCHMARK(BM_PhysicsStep)
    ->Args({0, 8})
    ->Args({16384, 0})
    ->Args({16384, 8})
    ->Unit(benchmark::kMicrosecond);

// A static collider moved by hand (an item hopping) and found at its new place.
void BM_TeleportStaticCollider(benchmark::State& state) {
  Engine engine;
  std::vector<GameObject*> plants = FillField(engine, 16384);
  engine.Step(kStep);
  const std::vector<Vec2> points = RandomPoints(4096);
  std::vector<Collider2D*> hits;
  size_t next = 0;
  for (auto _ : state) {
    const Vec2 to = points[next % points.size()];
    plants[next++ % plants.size()]->SetPosition(to);
    engine.physics().OverlapPointAll(to, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_TeleportStaticCollider)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
