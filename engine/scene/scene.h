#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/game_object.h"

namespace engine {

class Engine;
struct Template;

// The live object tree and the order of its behaviours' steps. One scene lives as long as the
// engine; loading a scene by name clears every object not kept across loads and builds anew.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& GetEngine() const { return *engine_; }
  const std::string& Name() const { return name_; }

  // Objects made inside a build batch wake (Awake) only when the outermost batch ends, so that
  // every behaviour of the tree exists before any of them looks for its peers.
  class BuildBatch {
   public:
    explicit BuildBatch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }
    ~BuildBatch() { scene_.EndBatch(); }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Scene& scene_;
  };

  // Marks the tree as being switched on or off; a scene load asked for meanwhile (from an
  // OnEnable or OnDisable) waits for the end of the frame instead of freeing the objects
  // that are still being walked.
  class ChangeGuard {
   public:
    explicit ChangeGuard(Scene& scene) : scene_(scene) { ++scene_.changing_; }
    ~ChangeGuard() { --scene_.changing_; }
    ChangeGuard(const ChangeGuard&) = delete;
    ChangeGuard& operator=(const ChangeGuard&) = delete;

   private:
    Scene& scene_;
  };
  bool Changing() const { return changing_ > 0 || batchDepth_ > 0; }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A fresh object tree from a template, placed at a world position under `parent`.
  GameObject& Instantiate(const Template& recipe, GameObject* parent, Vec3 position,
                          Rotation rotation = {});

  // "A/B/C" walks from the roots; a plain name is searched depth-first through the whole tree,
  // inactive objects included.
  GameObject* Find(std::string_view pathOrName) const;
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  size_t BehaviourCount() const;

  // Frame steps, in the order the engine calls them.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void TickRoutines(float scaledSeconds, float unscaledSeconds);
  void RunLateUpdate();
  void FlushDestroyed();

  // Destroys every root not kept across loads; names the scene that is built next.
  void Clear(std::string nextName);

 private:
  friend class GameObject;
  friend class Behaviour;

  void EndBatch();
  template <class Step>
  void RunStep(std::vector<Behaviour*>& list, bool Behaviour::*skips, bool Behaviour::*listed,
               Step step);
  void ListForSteps(Behaviour& behaviour);
  void OnAttached(Behaviour& behaviour);
  void Activate(Behaviour& behaviour);
  void Deactivate(Behaviour& behaviour);
  void QueueDestroy(GameObject& object);
  void AddToRoutineList(Behaviour& behaviour);
  void Bury(std::vector<Routine>&& routines);
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Behaviour*> behaviours_;
  // The live behaviours that may have each step: a behaviour joins when it comes alive and
  // leaves when it goes to sleep or turns out not to have the step.
  std::vector<Behaviour*> fixedUpdaters_;
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<Behaviour*> pendingAwake_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> withRoutines_;
  std::vector<GameObject*> toDestroy_;
  // Routines stopped while one of them may be running; freed at the end of the frame.
  std::vector<Routine> graveyard_;
  int batchDepth_ = 0;
  int changing_ = 0;
};

}  // namespace engine
