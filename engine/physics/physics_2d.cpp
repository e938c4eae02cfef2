/*
 * Runs a Box2D world beside the scene and keeps the two in step. Objects that move mark their body
 * or collider dirty; Sync pushes those changes into Box2D before a step or a query, and a step
 * writes moved bodies back to their objects. Contacts with a trigger are queued as events and
 * handed to behaviours after Box2D has finished. Colliders without a body share a set of static
 * ground bodies. Handlers may call back into this class, so longer changes raise holdDelivery_ to
 * delay events, and quiet_ keeps them from being recorded.
 */
#include "engine/physics/physics_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// To Box2D a kinematic body is a very heavy dynamic one: only dynamic bodies meet static ones, and
// a trigger carried by a kinematic body must notice plants. Its velocity is set anew every step,
// so what contacts do to it never adds up.
constexpr float kKinematicMass = 1e6f;
// Box2D wants some extent; queries use the true outline.
constexpr float kMinExtent = 1e-4f;

b2Vec2 ToBox2D(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromBox2D(b2Vec2 v) {
  return {v.x, v.y};
}

// Box2D 2.4 offers its user data only through non-const access.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Ground bodies carry no user data, so they count as not dynamic; so do kinematic bodies, although
// Box2D itself sees those as dynamic.
bool IsDynamic(b2Body* body) {
  const auto* rigidbody = reinterpret_cast<const Rigidbody2D*>(body->GetUserData().pointer);
  return rigidbody && rigidbody->Type() == BodyType::Dynamic;
}

// The shape must already be of the class that matches the outline's kind, as the casts check
// nothing.
void WriteShape(b2Shape& shape, const Shape2D& outline) {
  if (outline.kind == Shape2D::Kind::Circle) {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToBox2D(outline.centre);
    circle.m_radius = std::max(outline.radius, kMinExtent);
    return;
  }
  auto& box = static_cast<b2PolygonShape&>(shape);
  box.SetAsBox(std::max(outline.halfSize.x, kMinExtent), std::max(outline.halfSize.y, kMinExtent),
               ToBox2D(outline.centre), outline.degrees / kDegreesPerRadian);
  // No skin: a trigger box reports what touches the box itself, as the queries do.
  box.m_radius = 0;
}
}  // namespace

class Physics2D::ContactListener final : public b2ContactListener {
 public:
  explicit ContactListener(Physics2D& physics) : physics_(physics) {}

  void BeginContact(b2Contact* contact) override { physics_.OnContact(*contact, true); }
  void EndContact(b2Contact* contact) override { physics_.OnContact(*contact, false); }
  // Kinematic bodies pass through static colliders and through each other.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    if (!IsDynamic(contact->GetFixtureA()->GetBody()) &&
        !IsDynamic(contact->GetFixtureB()->GetBody())) {
      // Box2D enables a touching contact again at each update, so this has to be repeated in every
      // step.
      contact->SetEnabled(false);
    }
  }

 private:
  Physics2D& physics_;
};

class Physics2D::ContactFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    // Solid pairs need only Box2D's own rules. A pair with a sensor also needs a behaviour that
    // listens, which spares the contacts nobody would be told about.
    return (!a->IsSensor() && !b->IsSensor()) || Heard(*a, *b);
  }
};

class Physics2D::QueryCallback final : public b2QueryCallback {
 public:
  QueryCallback(const Physics2D& physics, Vec2 centre, float radius, uint32_t layerMask,
                std::vector<Collider2D*>& results)
      : physics_(physics),
        centre_(centre),
        radius_(radius),
        layerMask_(layerMask),
        results_(results) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* collider = ColliderOf(fixture);
    // Box2D finds candidates by their enlarged bounds, so each is tested here against its true
    // outline.
    if (physics_.Accepts(*collider, *fixture, centre_, radius_, layerMask_)) {
      results_.push_back(collider);
    }
    // True carries the query on to the next fixture; false would end it.
    return true;
  }

 private:
  const Physics2D& physics_;
  Vec2 centre_;
  float radius_;
  uint32_t layerMask_;
  std::vector<Collider2D*>& results_;
};

Physics2D::Physics2D()
    : listener_(std::make_unique<ContactListener>(*this)),
      filter_(std::make_unique<ContactFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  // The world keeps plain pointers to both, so they have to stay alive for as long as it is used.
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
}

Physics2D::~Physics2D() = default;

void Physics2D::Step(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  // The order matters: Box2D must start from where the objects are now, and the results must be
  // written back before trigger handlers run, so that they see the new positions.
  Sync();
  PrepareMoves(seconds);
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  FinishMoves();
  DeliverTriggers();
}

void Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, uint32_t layerMask) {
  OverlapCircleAll(point, 0, results, layerMask);
}

void Physics2D::OverlapCircleAll(Vec2 centre, float radius, std::vector<Collider2D*>& results,
                                 uint32_t layerMask) {
  // Cleared before the checks, so a rejected query gives an empty list and not the results of an
  // earlier call.
  results.clear();
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius) ||
      radius < 0) {
    return;
  }
  // Objects moved since the last step are found at their new place.
  Sync();
  QueryCallback callback(*this, centre, radius, layerMask, results);
  b2AABB area;
  area.lowerBound = {centre.x - radius, centre.y - radius};
  area.upperBound = {centre.x + radius, centre.y + radius};
  world_->QueryAABB(&callback, area);
  // The tree's order depends on its history; entry order does not.
  std::sort(results.begin(), results.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
}

bool Physics2D::Accepts(const Collider2D& collider, const b2Fixture& fixture, Vec2 centre,
                        float radius, uint32_t layerMask) const {
  // The outline first: it sits with the collider, the layer with its object.
  if (!collider.body_) {
    if (!collider.shape_.OverlapsCircle(centre, radius)) return false;
  } else {
    const b2Body& body = *fixture.GetBody();
    const Shape2D placed =
        collider.shape_.Placed(FromBox2D(body.GetPosition()), body.GetAngle() * kDegreesPerRadian);
    if (!placed.OverlapsCircle(centre, radius)) return false;
  }
  return layerMask == kAllLayers || (LayerBit(collider.Layer()) & layerMask) != 0;
}

// Colliders

void Physics2D::AddCollider(Collider2D& collider) {
  if (collider.fixture_) return;
  // Zero means not yet entered. The serial is kept when the collider leaves, so coming back does
  // not change its place in query results.
  if (collider.serial_ == 0) collider.serial_ = ++nextSerial_;
  collider.body_ = LiveBodyOf(collider.gameObject());
  PlaceFixture(collider);
  ++colliderCount_;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  if (!collider.fixture_) return;
  TakeFixture(collider);
  --colliderCount_;
  // The exits go out before this returns, unless a delivery is already running or held.
  DeliverTriggers();
}

// Swaps the fixture for a new one. Delivery is held meanwhile, so handlers told of the exits find
// the collider in the world again and not halfway. The count stays as it was.
void Physics2D::RebuildCollider(Collider2D& collider) {
  ++holdDelivery_;
  TakeFixture(collider);
  collider.body_ = LiveBodyOf(collider.gameObject());
  PlaceFixture(collider);
  --holdDelivery_;
  DeliverTriggers();
}

// Takes the collider out without telling anyone: quiet_ stops new exits that would name it, and
// Forget blanks the events already queued. The old value of quiet_ is put back, so a call within
// another quiet stretch does not end that one early.
void Physics2D::DropCollider(Collider2D& collider) {
  if (collider.fixture_) {
    const bool wasQuiet = std::exchange(quiet_, true);
    TakeFixture(collider);
    quiet_ = wasQuiet;
    --colliderCount_;
  }
  Forget(collider);
}

void Physics2D::MarkDirty(Collider2D& collider) {
  // A collider riding the body being written back moves with it already.
  if (collider.dirty_ || writingBack_ == &collider.gameObject()) return;
  // The flag keeps a collider from being listed twice, however often it moves between syncs.
  collider.dirty_ = true;
  dirtyColliders_.push_back(&collider);
}

// The caller sets body_ first: it decides the frame of shape_ and whether the fixture goes on the
// rigidbody or on a ground body.
void Physics2D::PlaceFixture(Collider2D& collider) {
  const GameObject& object = collider.gameObject();
  const Shape2D local = collider.LocalShape();
  b2Body* body = nullptr;
  if (collider.body_) {
    collider.shape_ = local;
    body = collider.body_->body_;
  } else {
    collider.shape_ = local.Placed(object.Position().XY(), object.WorldRotation().degrees);
    collider.groundBody_ = GroundWithRoom();
    GroundBody& ground = ground_[collider.groundBody_];
    ++ground.fixtures;
    body = ground.body;
  }
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape& shape = collider.shape_.kind == Shape2D::Kind::Circle ? static_cast<b2Shape&>(circle)
                                                                 : static_cast<b2Shape&>(box);
  WriteShape(shape, collider.shape_);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = collider.isTrigger_;
  // Triggers get no density, so they add nothing to the mass of a dynamic body.
  def.density = collider.body_ && !collider.isTrigger_ ? 1.0f : 0.0f;
  def.friction = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = body->CreateFixture(&def);
  if (collider.body_) {
    collider.body_->colliders_.push_back(&collider);
    // Box2D recomputes the mass from the densities when a fixture with density is added, so a
    // kinematic body needs its fixed mass set again.
    ApplyMass(*collider.body_);
  }
  WakeAround(*collider.fixture_);
}

// The collider must have a fixture. Afterwards its body_ is null, so a caller that places it again
// has to set body_ anew.
void Physics2D::TakeFixture(Collider2D& collider) {
  b2Fixture* fixture = std::exchange(collider.fixture_, nullptr);
  // Ends the fixture's contacts, which reports their exits.
  fixture->GetBody()->DestroyFixture(fixture);
  if (collider.body_) {
    Rigidbody2D& rigidbody = *collider.body_;
    std::erase(rigidbody.colliders_, &collider);
    if (rigidbody.body_) ApplyMass(rigidbody);
    collider.body_ = nullptr;
  } else {
    GroundBody& ground = ground_[collider.groundBody_];
    --ground.fixtures;
    // A full ground body may have left the open list; its first free place puts it back, and the
    // flag prevents a second entry.
    if (!ground.open) {
      ground.open = true;
      openGround_.push_back(collider.groundBody_);
    }
    collider.groundBody_ = -1;
  }
  // Sync uses fixture_ without checking it, so a collider that has none must not stay in the list.
  if (collider.dirty_) {
    collider.dirty_ = false;
    std::erase(dirtyColliders_, &collider);
  }
}

// Gives the index of a ground body with a free place, making a new one when none is open. Full
// bodies leave the open list only when they are met here. The cap matters because refreshing one
// moved collider makes Box2D go through all the fixtures of its body.
int Physics2D::GroundWithRoom() {
  while (!openGround_.empty()) {
    const int index = openGround_.back();
    if (ground_[index].fixtures < kFixturesPerGroundBody) return index;
    ground_[index].open = false;
    openGround_.pop_back();
  }
  b2BodyDef def;
  ground_.push_back({world_->CreateBody(&def), 0, true, false});
  const int index = static_cast<int>(ground_.size()) - 1;
  openGround_.push_back(index);
  return index;
}

void Physics2D::WakeAround(b2Fixture& fixture) {
  // A resting body updates none of its contacts, so whatever may have started or stopped
  // touching this fixture must be woken: the bodies it touched, and the bodies under it now.
  b2Body* own = fixture.GetBody();
  own->SetAwake(true);
  for (b2ContactEdge* edge = own->GetContactList(); edge; edge = edge->next) {
    // A ground body's contact list covers all the colliders it holds, so contacts of other
    // fixtures are passed over.
    if (edge->contact->GetFixtureA() == &fixture || edge->contact->GetFixtureB() == &fixture) {
      edge->other->SetAwake(true);
    }
  }
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* other) override {
      other->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  // Circles and boxes have a single child, so child 0 gives the bounds of the whole fixture.
  world_->QueryAABB(&waker, fixture.GetAABB(0));
}

// Bodies

void Physics2D::AddBody(Rigidbody2D& rigidbody) {
  if (rigidbody.body_) return;
  GameObject& object = rigidbody.gameObject();
  const Vec2 position = object.Position().XY();
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = ToBox2D(position);
  def.angle = object.WorldRotation().degrees / kDegreesPerRadian;
  // Takes up the velocity that RemoveBody saved, so a dynamic body put back goes on as it was
  // moving.
  def.linearVelocity = ToBox2D(rigidbody.velocity_);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
  rigidbody.body_ = world_->CreateBody(&def);
  // The synced values are the last place on which object and Box2D agreed; WriteBack compares with
  // them to see whether the body moved.
  rigidbody.syncedPosition_ = position;
  rigidbody.syncedRadians_ = def.angle;
  rigidbody.index_ = bodies_.size();
  bodies_.push_back(&rigidbody);
  ApplyMass(rigidbody);
  // Colliders of the object that entered the world before their body now ride it.
  ++holdDelivery_;
  const auto& behaviours = object.Behaviours();
  for (size_t i = 0; i < behaviours.size(); ++i) {
    auto* collider = dynamic_cast<Collider2D*>(behaviours[i].get());
    if (!collider || !collider->fixture_ || collider->body_) continue;
    // body_ must still be null here: TakeFixture reads it to tell that the fixture sits on a
    // ground body and to give that place back.
    TakeFixture(*collider);
    collider->body_ = &rigidbody;
    PlaceFixture(*collider);
  }
  --holdDelivery_;
  DeliverTriggers();
}

void Physics2D::RemoveBody(Rigidbody2D& rigidbody) {
  if (!rigidbody.body_) return;
  ++holdDelivery_;
  // A copy, because TakeFixture erases each collider from colliders_.
  std::vector<Collider2D*> riders = rigidbody.colliders_;
  for (Collider2D* collider : riders)
    TakeFixture(*collider);
  // Box2D holds the current velocity of a dynamic body and it would be lost with the body; for a
  // kinematic one velocity_ is already the value in force.
  if (rigidbody.type_ == BodyType::Dynamic) {
    rigidbody.velocity_ = FromBox2D(rigidbody.body_->GetLinearVelocity());
  }
  // body_ has to be null before LiveBodyOf runs below, or the colliders would be put back on the
  // destroyed body.
  world_->DestroyBody(std::exchange(rigidbody.body_, nullptr));
  Unlist(rigidbody);
  // Its colliders stay in the world, now static (or on another body of the object).
  for (Collider2D* collider : riders) {
    collider->body_ = LiveBodyOf(collider->gameObject());
    PlaceFixture(*collider);
  }
  --holdDelivery_;
  DeliverTriggers();
}

// Unlike RemoveBody, takes the riding colliders out of the world together with the body and
// records no exits. The loop ends because TakeFixture erases each collider from the list.
void Physics2D::DropBody(Rigidbody2D& rigidbody) {
  if (!rigidbody.body_) return;
  const bool wasQuiet = std::exchange(quiet_, true);
  while (!rigidbody.colliders_.empty()) {
    TakeFixture(*rigidbody.colliders_.back());
    --colliderCount_;
  }
  world_->DestroyBody(std::exchange(rigidbody.body_, nullptr));
  quiet_ = wasQuiet;
  Unlist(rigidbody);
}

// Fills the gap with the last body, so removal needs no search or shifting but changes the order.
// With five bodies and index 1 leaving, the one at 4 moves to 1 and learns its new index. If the
// last one leaves, it is written over itself and then popped.
void Physics2D::Unlist(Rigidbody2D& rigidbody) {
  Rigidbody2D* last = bodies_.back();
  bodies_[rigidbody.index_] = last;
  last->index_ = rigidbody.index_;
  bodies_.pop_back();
  if (rigidbody.dirty_) {
    rigidbody.dirty_ = false;
    std::erase(dirtyBodies_, &rigidbody);
  }
}

void Physics2D::MarkDirty(Rigidbody2D& rigidbody) {
  // Box2D already has the place that WriteBack gives the object; marking it would send the same
  // place back and wake the body.
  if (rigidbody.dirty_ || writingBack_ == &rigidbody.gameObject()) return;
  rigidbody.dirty_ = true;
  dirtyBodies_.push_back(&rigidbody);
}

// Passes over rigidbodies that have no Box2D body, so an object with several gets the first that
// is in the world.
Rigidbody2D* Physics2D::LiveBodyOf(const GameObject& object) const {
  for (const auto& behaviour : object.Behaviours()) {
    auto* rigidbody = dynamic_cast<Rigidbody2D*>(behaviour.get());
    if (rigidbody && rigidbody->body_) return rigidbody;
  }
  return nullptr;
}

void Physics2D::ApplyMass(Rigidbody2D& rigidbody) {
  if (rigidbody.type_ == BodyType::Dynamic) {
    rigidbody.body_->ResetMassData();
    return;
  }
  b2MassData mass;
  mass.mass = kKinematicMass;
  // With the centre at the body's origin, a turn leaves the position alone, wherever its colliders
  // sit.
  mass.center.SetZero();
  mass.I = kKinematicMass;
  rigidbody.body_->SetMassData(&mass);
}

// Steps

void Physics2D::Sync() {
  if (dirtyBodies_.empty() && dirtyColliders_.empty()) return;
  // Bodies first: colliders riding them are placed in their frames.
  for (Rigidbody2D* rigidbody : dirtyBodies_) {
    rigidbody->dirty_ = false;
    const GameObject& object = rigidbody->gameObject();
    const Vec2 position = object.Position().XY();
    const float radians = object.WorldRotation().degrees / kDegreesPerRadian;
    rigidbody->body_->SetTransform(ToBox2D(position), radians);
    rigidbody->body_->SetAwake(true);  // a resting body would not notice its new place
    // Recorded so that the next WriteBack does not take this push for a movement made by Box2D.
    rigidbody->syncedPosition_ = position;
    rigidbody->syncedRadians_ = radians;
  }
  dirtyBodies_.clear();
  for (Collider2D* collider : dirtyColliders_) {
    collider->dirty_ = false;
    const GameObject& object = collider->gameObject();
    Shape2D next = collider->LocalShape();
    if (!collider->body_)
      next = next.Placed(object.Position().XY(), object.WorldRotation().degrees);
    // When just the body moved, a riding collider's outline in the body's frame is unchanged and
    // the work ends here.
    if (next == collider->shape_) continue;
    collider->shape_ = next;
    WriteShape(*collider->fixture_->GetShape(), next);
    if (collider->body_) {
      ApplyMass(*collider->body_);
      b2Body& body = *collider->body_->body_;
      body.SetTransform(body.GetPosition(), body.GetAngle());  // refreshes its fixtures' bounds
      body.SetAwake(true);
    } else {
      // Static colliders are only collected here, as several may share a ground body that needs a
      // single refresh.
      ground_[collider->groundBody_].resync = true;
      movedStatics_.push_back(collider);
    }
  }
  dirtyColliders_.clear();
  // Shapes changed in place keep their contacts, so a static collider moved within a trigger
  // does not leave and re-enter it; the bounds of its static body are refreshed once.
  for (Collider2D* collider : movedStatics_) {
    GroundBody& ground = ground_[collider->groundBody_];
    if (!ground.resync) continue;
    ground.resync = false;
    // The place does not change; setting it makes Box2D compute the bounds of the body's fixtures
    // again.
    ground.body->SetTransform(ground.body->GetPosition(), 0);
  }
  // A pass of its own: WakeAround searches by the fixture's bounds, which are right only after the
  // refresh above.
  for (Collider2D* collider : movedStatics_)
    WakeAround(*collider->fixture_);
  movedStatics_.clear();
}

void Physics2D::PrepareMoves(float seconds) {
  for (Rigidbody2D* rigidbody : bodies_) {
    b2Body& body = *rigidbody->body_;
    const bool kinematic = rigidbody->type_ == BodyType::Kinematic;
    b2Vec2 velocity = kinematic ? ToBox2D(rigidbody->velocity_) : body.GetLinearVelocity();
    float spin = kinematic ? 0 : body.GetAngularVelocity();
    if (!kinematic) {
      // Kept so that FinishMoves can undo the velocity a requested move or turn needs for this one
      // step.
      rigidbody->heldVelocity_ = FromBox2D(velocity);
      rigidbody->heldSpin_ = spin;
    }
    if (rigidbody->hasMove_) {
      // The move becomes the velocity that covers the distance in one step: 0.1 units in 0.02
      // seconds gives 5 units per second. Box2D still resolves contacts, so a solid obstacle can
      // stop the body short.
      velocity = (1.0f / seconds) * (ToBox2D(rigidbody->movePosition_) - body.GetPosition());
    }
    if (rigidbody->hasTurn_) {
      spin = (rigidbody->moveDegrees_ / kDegreesPerRadian - body.GetAngle()) / seconds;
    }
    if (velocity != body.GetLinearVelocity()) body.SetLinearVelocity(velocity);
    if (spin != body.GetAngularVelocity()) body.SetAngularVelocity(spin);
  }
}

void Physics2D::FinishMoves() {
  for (Rigidbody2D* rigidbody : bodies_) {
    b2Body& body = *rigidbody->body_;
    const bool kinematic = rigidbody->type_ == BodyType::Kinematic;
    // Velocities made up for the step are replaced here, or a body moved by request would keep
    // flying at that speed. A kinematic body also loses whatever contacts did to it.
    if (kinematic || rigidbody->hasMove_ || rigidbody->hasTurn_) {
      const b2Vec2 velocity = ToBox2D(kinematic ? rigidbody->velocity_ : rigidbody->heldVelocity_);
      const float spin = kinematic ? 0 : rigidbody->heldSpin_;
      if (velocity != body.GetLinearVelocity()) body.SetLinearVelocity(velocity);
      if (spin != body.GetAngularVelocity()) body.SetAngularVelocity(spin);
    }
    rigidbody->hasMove_ = false;
    rigidbody->hasTurn_ = false;
    // A sleeping body has not moved, so its object needs no update.
    if (body.IsAwake()) WriteBack(*rigidbody);
  }
}

void Physics2D::WriteBack(Rigidbody2D& rigidbody) {
  const b2Body& body = *rigidbody.body_;
  const Vec2 position = FromBox2D(body.GetPosition());
  const float radians = body.GetAngle();
  const bool moved = position != rigidbody.syncedPosition_;
  const bool turned = radians != rigidbody.syncedRadians_;
  // An exact comparison, since the question is whether Box2D changed the value at all; an object
  // that did not move is spared the transform notices.
  if (!moved && !turned) return;
  rigidbody.syncedPosition_ = position;
  rigidbody.syncedRadians_ = radians;
  GameObject& object = rigidbody.gameObject();
  // Setting the object's place calls its transform listeners, and both MarkDirty methods skip this
  // object while it is named here.
  writingBack_ = &object;
  // Box2D knows nothing of z, so the object keeps its own.
  if (moved) object.SetPosition({position.x, position.y, object.Position().z});
  if (turned) object.SetRotation({radians * kDegreesPerRadian});
  writingBack_ = nullptr;
}

// Trigger contacts

bool Physics2D::Heard(b2Fixture& a, b2Fixture& b) {
  for (b2Fixture* fixture : {&a, &b}) {
    for (const auto& behaviour : ColliderOf(fixture)->gameObject().Behaviours()) {
      if (!behaviour->IgnoresTriggers()) return true;
    }
  }
  return false;
}

void Physics2D::Listen(const GameObject& object) {
  for (const auto& behaviour : object.Behaviours()) {
    auto* collider = dynamic_cast<Collider2D*>(behaviour.get());
    // Box2D does not ask the filter again about a pair by itself. Refilter makes it do so in the
    // next step, so a change in what the object's behaviours listen to takes effect for overlaps
    // that already exist.
    if (collider && collider->fixture_) collider->fixture_->Refilter();
  }
}

size_t Physics2D::ContactCount() const {
  return static_cast<size_t>(world_->GetContactCount());
}

void Physics2D::OnContact(b2Contact& contact, bool begin) {
  // Only queues the event: during a step the world is locked, and handlers may want to add or
  // remove fixtures.
  if (quiet_) return;
  b2Fixture* a = contact.GetFixtureA();
  b2Fixture* b = contact.GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  events_.push_back({ColliderOf(a), ColliderOf(b), begin});
}

void Physics2D::DeliverTriggers() {
  // Calls made while delivering queue behind the ones being delivered.
  if (delivering_ || holdDelivery_ > 0 || events_.empty()) return;
  delivering_ = true;
  // The size is read again on each pass, so events queued by handlers are delivered in this same
  // run, after the earlier ones.
  for (size_t i = 0; i < events_.size(); ++i)
    Notify(i);
  events_.clear();
  delivering_ = false;
}

// Tells the behaviours of the first collider's object about the second, then the other way round.
void Physics2D::Notify(size_t eventIndex) {
  for (int side = 0; side < 2; ++side) {
    // Copied anew for each side, as handlers may add to events_ or blank this entry; a null
    // collider marks an event that Forget has cancelled.
    const TriggerEvent event = events_[eventIndex];
    if (!event.a) return;
    Collider2D& self = side == 0 ? *event.a : *event.b;
    Collider2D& other = side == 0 ? *event.b : *event.a;
    const GameObject& object = self.gameObject();
    // By index: a handler may add behaviours to the object.
    for (size_t i = 0; i < object.Behaviours().size(); ++i) {
      Behaviour& behaviour = *object.Behaviours()[i];
      if (!behaviour.awoken_ || behaviour.destroyed_) continue;
      if (event.enter) {
        behaviour.OnTriggerEnter2D(other);
      } else {
        behaviour.OnTriggerExit2D(other);
      }
      // A handler that freed either collider took the object with it.
      if (!events_[eventIndex].a) return;
    }
  }
}

// Blanks the events and does not erase them: a delivery may be going through events_ by index, so
// the entries have to keep their places.
void Physics2D::Forget(Collider2D& collider) {
  for (TriggerEvent& event : events_) {
    if (event.a == &collider || event.b == &collider) event = {nullptr, nullptr, event.enter};
  }
}

}  // namespace engine
