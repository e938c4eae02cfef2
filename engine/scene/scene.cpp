/*
 * Takes behaviours from attachment to destruction: they wake at once or at the end of a build
 * batch, and waking lists them for the frame steps and queues their Start. The tree owns the
 * objects while the lists here hold raw pointers, so FlushDestroyed empties the lists of dead
 * entries before it frees anything. Flags on each Behaviour record its stage and keep it from
 * being listed twice. RunStarts must come before a behaviour's steps, because RunStep passes over
 * those not yet started.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "engine/scene/template.h"

namespace engine {

namespace {
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.Children())
    CollectSubtree(*child, out);
}

// Checks a whole row of siblings before going below any of them, then searches branch by branch. A
// deep match in an early branch therefore wins over a shallower one in a later branch.
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& objects,
                       std::string_view name) {
  for (const auto& object : objects) {
    if (object->Name() == name) return object.get();
  }
  for (const auto& object : objects) {
    if (auto* found = FindByName(object->Children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  // Tear down without callbacks into a half-destroyed engine: behaviours see OnDestroy only
  // through Clear and Destroy.
  behaviours_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  roots_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  ref.parent_ = parent;
  // A new object is active itself, so its state in the tree is simply its parent's, or true for a
  // root.
  ref.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return ref;
}

GameObject& Scene::Instantiate(const Template& recipe, GameObject* parent, Vec3 position,
                               Rotation rotation) {
  BuildBatch batch(*this);
  GameObject& object = CreateObject(recipe.id, parent);
  // The pose is world space and is set before the recipe runs, so the build function can already
  // read it.
  object.SetPosition(position);
  object.SetRotation(rotation);
  if (recipe.build) recipe.build(object);
  return object;
}

// Without a slash the name may match at any depth. With one, the first part must name a root, and
// later roots of the same name are tried if the rest is not found under the first.
GameObject* Scene::Find(std::string_view pathOrName) const {
  const size_t slash = pathOrName.find('/');
  if (slash == std::string_view::npos) return FindByName(roots_, pathOrName);
  for (const auto& root : roots_) {
    if (root->Name() == pathOrName.substr(0, slash)) {
      if (auto* found = root->Find(pathOrName.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

size_t Scene::BehaviourCount() const {
  return std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; });
}

void Scene::EndBatch() {
  // An inner batch only lowers the depth; waking waits for the outermost to end.
  if (--batchDepth_ > 0) return;
  // Waking may build more objects; those join the list and wake in this same pass.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Behaviour* behaviour = pendingAwake_[i];
    if (!behaviour || behaviour->destroyed_) continue;
    // Activate ignores batched behaviours, so the mark goes first. It is also cleared for one on
    // an inactive object, which then wakes when that object is activated.
    behaviour->batched_ = false;
    if (behaviour->gameObject().ActiveInHierarchy()) Activate(*behaviour);
  }
  pendingAwake_.clear();
}

void Scene::OnAttached(Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
  // An object whose behaviours all ignored triggers made no trigger contacts; this one may
  // listen.
  const auto& own = behaviour.gameObject().Behaviours();
  // The new behaviour is already last in the list, hence end() - 1. The size check is needed
  // because all_of is true for an empty range, which a first behaviour would give.
  if (own.size() > 1 && std::all_of(own.begin(), own.end() - 1,
                                    [](const auto& other) { return other->IgnoresTriggers(); }))
    engine_->physics().Listen(behaviour.gameObject());
  if (batchDepth_ > 0) {
    behaviour.batched_ = true;
    pendingAwake_.push_back(&behaviour);
  } else if (behaviour.gameObject().ActiveInHierarchy()) {
    Activate(behaviour);
  }
}

// Awake needs only an active object, so it runs even for a disabled behaviour; OnEnable and Start
// also need it enabled. awoken_ is set before the call so that a nested Activate does not run
// Awake again.
void Scene::Activate(Behaviour& behaviour) {
  if (behaviour.batched_ || behaviour.destroyed_) return;
  if (!behaviour.awoken_) {
    behaviour.awoken_ = true;
    behaviour.Awake();
  }
  // Awake may have switched the object or the behaviour off again.
  if (behaviour.live_ || !behaviour.enabled_ || !behaviour.gameObject().ActiveInHierarchy()) return;
  // Set before OnEnable, since StartRoutine refuses a behaviour that is not live.
  behaviour.live_ = true;
  ListForSteps(behaviour);
  behaviour.OnEnable();
  // Switching off and on before the first Start must not queue it twice.
  if (!behaviour.started_ && !behaviour.startQueued_) {
    behaviour.startQueued_ = true;
    pendingStart_.push_back(&behaviour);
  }
}

// live_ drops first, so a routine started from OnDisable is refused. The step lists are not
// touched here; RunStep removes the entry on a later pass.
void Scene::Deactivate(Behaviour& behaviour) {
  if (!behaviour.live_) return;
  behaviour.live_ = false;
  behaviour.StopAllRoutines();
  behaviour.enabledSubscriptions_.clear();
  behaviour.OnDisable();
}

// Swapping the queue out lets a Start wake more behaviours, which form the next batch and start
// before this returns. Order holds within a batch only: 0, -10, 0 runs as -10 and then the two
// zeros as queued, but a -10 queued by one of those starts after them.
void Scene::RunStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(),
                     [](Behaviour* a, Behaviour* b) { return a->startOrder_ < b->startOrder_; });
    for (Behaviour* behaviour : batch) {
      // Cleared even when Start is passed over, so a behaviour switched off meanwhile is queued
      // again at its next activation.
      behaviour->startQueued_ = false;
      if (behaviour->destroyed_ || !behaviour->live_ || behaviour->started_) continue;
      behaviour->started_ = true;
      behaviour->Start();
    }
  }
}

void Scene::ListForSteps(Behaviour& behaviour) {
  const auto list = [&behaviour](std::vector<Behaviour*>& steps, bool Behaviour::*skips,
                                 bool Behaviour::*listed) {
    if (behaviour.*skips || behaviour.*listed) return;
    behaviour.*listed = true;
    steps.push_back(&behaviour);
  };
  list(fixedUpdaters_, &Behaviour::skipsFixedUpdate_, &Behaviour::inFixedUpdaters_);
  list(updaters_, &Behaviour::skipsUpdate_, &Behaviour::inUpdaters_);
  list(lateUpdaters_, &Behaviour::skipsLateUpdate_, &Behaviour::inLateUpdaters_);
}

void Scene::RunFixedUpdate() {
  RunStep(fixedUpdaters_, &Behaviour::skipsFixedUpdate_, &Behaviour::inFixedUpdaters_,
          [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdate() {
  RunStep(updaters_, &Behaviour::skipsUpdate_, &Behaviour::inUpdaters_,
          [](Behaviour& b) { b.Update(); });
}

void Scene::RunLateUpdate() {
  RunStep(lateUpdaters_, &Behaviour::skipsLateUpdate_, &Behaviour::inLateUpdaters_,
          [](Behaviour& b) { b.LateUpdate(); });
}

// One body serves the three steps; the member pointers pick which skip and listed flags go with
// the list. Removal waits until after the loop so that indexes stay valid, and the sweep is left
// out when nobody was seen to leave.
template <class Step>
void Scene::RunStep(std::vector<Behaviour*>& list, bool Behaviour::*skips, bool Behaviour::*listed,
                    Step step) {
  bool leaving = false;
  // Index loop: a step may wake behaviours, which join the list's end.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* behaviour = list[i];
    if (!behaviour) continue;
    if (!behaviour->live_ || behaviour->*skips) {
      leaving = true;
      continue;
    }
    // Not started yet, so it gets no step but keeps its place.
    if (!behaviour->started_) continue;
    step(*behaviour);
    leaving = leaving || behaviour->*skips || !behaviour->live_;
  }
  if (!leaving) return;
  std::erase_if(list, [skips, listed](Behaviour* b) {
    if (!b) return true;
    if (b->live_ && !(b->*skips)) return false;
    // Lets ListForSteps add it again later. One that paused and resumed before this sweep still
    // has the flag, so it stays with a single entry.
    b->*listed = false;
    return true;
  });
}

void Scene::TickRoutines(float scaledSeconds, float unscaledSeconds) {
  // Indexed because a routine may start one on another behaviour, which appends to this list.
  for (size_t i = 0; i < withRoutines_.size(); ++i) {
    Behaviour* behaviour = withRoutines_[i];
    if (behaviour && behaviour->live_) behaviour->TickRoutines(scaledSeconds, unscaledSeconds);
  }
  std::erase_if(withRoutines_, [](Behaviour* behaviour) {
    if (behaviour && !behaviour->routines_.empty()) return false;
    if (behaviour) behaviour->inRoutineList_ = false;
    return true;
  });
}

void Scene::AddToRoutineList(Behaviour& behaviour) {
  if (behaviour.inRoutineList_) return;
  behaviour.inRoutineList_ = true;
  withRoutines_.push_back(&behaviour);
}

// A routine may stop its own behaviour's routines while it runs, so stopped ones are parked here
// and freed at the end of FlushDestroyed.
void Scene::Bury(std::vector<Routine>&& routines) {
  for (auto& routine : routines)
    graveyard_.push_back(std::move(routine));
}

// Only marks and queues, so pointers to the object stay valid until FlushDestroyed; repeated calls
// do nothing.
void Scene::QueueDestroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  toDestroy_.push_back(&object);
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

void Scene::FlushDestroyed() {
  // OnDisable and OnDestroy may queue further objects, which are taken in another round.
  while (!toDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(toDestroy_);
    // Drop objects whose ancestor is going too: they leave with it.
    std::erase_if(batch, [](GameObject* object) {
      // If A and its child B are both queued, only A stays; freeing A frees B, and B's pointer
      // would then dangle.
      for (GameObject* up = object->parent_; up; up = up->parent_) {
        if (up->destroying_) return true;
      }
      return false;
    });
    std::vector<GameObject*> doomed;
    for (GameObject* object : batch)
      CollectSubtree(*object, doomed);
    // The whole doomed set is marked and disabled before the first OnDestroy runs, so a Destroy
    // call from there on one of these objects queues nothing.
    for (GameObject* object : doomed) {
      object->destroying_ = true;
      object->activeInHierarchy_ = false;
      for (const auto& behaviour : object->behaviours_)
        Deactivate(*behaviour);
    }
    for (GameObject* object : doomed) {
      for (const auto& behaviour : object->behaviours_) {
        if (behaviour->destroyed_) continue;
        behaviour->destroyed_ = true;
        // A behaviour that never woke gets no OnDestroy.
        if (behaviour->awoken_) behaviour->OnDestroy();
      }
    }
    auto dead = [](Behaviour* behaviour) { return !behaviour || behaviour->destroyed_; };
    std::erase_if(behaviours_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(pendingAwake_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(withRoutines_, dead);
    // Erasing the owning pointer frees the object with its subtree, so this has to follow the list
    // cleanup above.
    for (GameObject* object : batch) {
      auto& siblings = SiblingsOf(*object);
      std::erase_if(siblings, [object](const auto& sibling) { return sibling.get() == object; });
    }
  }
  graveyard_.clear();
}

// Persistent roots stay with all their children. The rest are destroyed at once, and their
// callbacks run while the old name is still set.
void Scene::Clear(std::string nextName) {
  for (const auto& root : roots_) {
    if (!root->Persistent()) root->Destroy();
  }
  FlushDestroyed();
  name_ = std::move(nextName);
}

}  // namespace engine
