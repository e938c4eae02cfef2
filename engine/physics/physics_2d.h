#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// Layer masks pick colliders by layer: bit n stands for layer n, layers run from 0 to 31.
// kAllLayers takes every collider, whatever its layer.
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// The engine's 2D physics world, seen from above (no gravity). Colliders and bodies join it by
// themselves while their objects are active; the game talks to them and to the queries here.
//
// A step: objects moved since the last one hand their places to the world, bodies carry out their
// move requests, Box2D simulates, the objects of moving bodies take the bodies' places, and the
// trigger contacts that began or ended reach the behaviours (OnTriggerEnter2D, OnTriggerExit2D).
// Switching a collider off (deactivating, disabling or destroying its object) ends its contacts at
// once: those exits are delivered on the spot. Both objects of a contact hear of it, every woken
// behaviour on them that is not destroyed, enabled or not: what began is always seen to end. A
// contact needs at least one collider with a Rigidbody2D and at least one trigger.
class Physics2D {
 public:
  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The engine calls this after the behaviours' FixedUpdate, once per fixed step.
  void Step(float seconds);

  // Every collider in the world that contains `point` (edges included), triggers too, on the
  // layers of `layerMask`, in the order the colliders first entered the world. Objects moved
  // since the last step are seen where they are now. `results` is cleared first and its storage
  // reused, so steady use allocates nothing.
  void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results,
                       uint32_t layerMask = kAllLayers);
  // Every collider that touches or overlaps the circle, with the same rules.
  void OverlapCircleAll(Vec2 centre, float radius, std::vector<Collider2D*>& results,
                        uint32_t layerMask = kAllLayers);

  size_t ColliderCount() const { return colliderCount_; }
  size_t BodyCount() const { return bodies_.size(); }
  // Contacts of the object's triggers that nobody heard were not made; a behaviour that
  // listens has joined it, so they are looked for again.
  void Listen(const GameObject& object);
  size_t ContactCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class ContactListener;
  class ContactFilter;
  class QueryCallback;

  struct TriggerEvent {
    Collider2D* a;  // both null once either collider is gone
    Collider2D* b;
    bool enter;
  };
  struct GroundBody {
    b2Body* body;
    int fixtures;
    bool open;
    bool resync;
  };
  // Static colliders share a few static bodies, so that thousands of them cost Box2D nothing
  // per step; a small share keeps adding and removing one cheap.
  static constexpr int kFixturesPerGroundBody = 256;

  // For colliders and bodies.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void RebuildCollider(Collider2D& collider);
  void DropCollider(Collider2D& collider);  // from its destructor: no calls, no exits
  void MarkDirty(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void DropBody(Rigidbody2D& body);
  void MarkDirty(Rigidbody2D& body);

  void PlaceFixture(Collider2D& collider);
  void TakeFixture(Collider2D& collider);
  int GroundWithRoom();
  void ApplyMass(Rigidbody2D& body);
  void WakeAround(b2Fixture& fixture);
  void Sync();
  void PrepareMoves(float seconds);
  void FinishMoves();
  void WriteBack(Rigidbody2D& body);
  Rigidbody2D* LiveBodyOf(const GameObject& object) const;
  void Unlist(Rigidbody2D& body);
  bool Accepts(const Collider2D& collider, const b2Fixture& fixture, Vec2 centre, float radius,
               uint32_t layerMask) const;

  // Whether a trigger contact between the two would be heard by anyone.
  static bool Heard(b2Fixture& a, b2Fixture& b);
  void OnContact(b2Contact& contact, bool begin);
  void DeliverTriggers();
  void Notify(size_t eventIndex);
  void Forget(Collider2D& collider);

  std::unique_ptr<ContactListener> listener_;
  std::unique_ptr<ContactFilter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<GroundBody> ground_;
  std::vector<int> openGround_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> dirtyColliders_;
  std::vector<Rigidbody2D*> dirtyBodies_;
  std::vector<Collider2D*> movedStatics_;
  std::vector<TriggerEvent> events_;
  const GameObject* writingBack_ = nullptr;
  size_t colliderCount_ = 0;
  uint64_t nextSerial_ = 0;
  int holdDelivery_ = 0;
  bool delivering_ = false;
  bool quiet_ = false;
};

}  // namespace engine
