// Spawning and handing back one id through its pool: after warm-up a cycle must not touch the
// heap. Allocations are counted by replacing the global operator new in this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "game/core/spawn_controller.h"
#include "game/core/spawn_object.h"

// GCC cannot see that this operator new is the malloc-based one below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

class Pooled : public game::SpawnObject {
 public:
  game::SpawnController* spawner = nullptr;
  void DisableObject() override {
    if (disabled) return;
    SpawnObject::DisableObject();
    spawner->DisableObject(gameObject());
  }
};

void SpawnHandBackCycle(benchmark::State& state) {
  engine::Engine engine;
  auto& spawner = engine.scene().CreateObject("Items").AddComponent<game::SpawnController>();
  spawner.prefabs.push_back({"coin", [&spawner](engine::GameObject& root) {
                               auto& pooled = root.AddComponent<Pooled>();
                               pooled.id = "coin";
                               pooled.spawner = &spawner;
                             }});
  spawner.CreateDictionary();
  const std::string id = "coin";
  auto cycle = [&] {
    engine::GameObject* object = spawner.SpawnPrefab(id, engine::Vec3{1, 2, 0}, false);
    object->GetComponent<Pooled>()->DisableObject();
  };
  for (int i = 0; i < 100; ++i)
    cycle();  // warm-up: the pool and the lists reach their size

  const long before = allocations.load();
  long cycles = 0;
  for (auto _ : state) {
    cycle();
    ++cycles;
  }
  const long allocated = allocations.load() - before;
  state.counters["allocations_per_cycle"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(cycles));
  if (allocated != 0) state.SkipWithError("a spawn / hand-back cycle allocated on the heap");
}
BENCHMARK(SpawnHandBackCycle)->Iterations(100000);

}  // namespace

BENCHMARK_MAIN();
