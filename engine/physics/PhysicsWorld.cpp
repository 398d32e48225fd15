/*
 * Keeps a Bullet world matched to the engine's colliders and rigid bodies. Shape and property
 * changes only set flags and fill a pending list; Refresh then settles which body owns each listed
 * collider, gives ownerless ones a static or trigger object, and rebuilds dirty bodies from the
 * colliders they own. Step runs Refresh, pushes moved transforms in, advances Bullet and writes
 * the poses of awake dynamic bodies back. Transform versions stamped on both paths tell outside
 * moves from the simulation's own. Colliders and bodies are held by raw pointer, so they must
 * unregister before they die.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/State.h"

namespace engine::physics {

namespace {
constexpr int kUserCollider = 1;
constexpr int kUserBody = 2;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kSensor = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// Bullet's damping multiplies velocity by (1 - d)^dt; ours divides it by (1 + drag * dt) per step.
float Damping(float drag, float dt) {
  if (drag <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02 the step factor is 1 /
  // 1.02, its 50th power is about 0.372, and d is about 0.628.
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// The offset is rotated but not scaled here, so it must already include the scale, as the one from
// MakeShape does.
btTransform Pose(const Transform& t, const Vector3& offset) {
  const Quaternion r = t.rotation();
  return btTransform(Bt(r), Bt(t.position() + r * offset));
}
}  // namespace

PhysicsWorld::PhysicsWorld() : w_(std::make_unique<WorldState>()) {
  w_->world.setGravity(Bt(gravity_));
  w_->rays.m_deferedcollide = true;
  if (Runtime::Exists())
    systemId_ = Runtime::Get().AddSystem(FramePhase::FixedStep, 0, [this] { Step(Time::fixedStep()); });
}

// The loops end only because OnDisabled unregisters the object and so shortens the list. w_ is
// still alive at this point, which unregistering needs.
PhysicsWorld::~PhysicsWorld() {
  if (systemId_ && Runtime::Exists()) Runtime::Get().RemoveSystem(systemId_);
  while (!bodies_.empty()) bodies_.back()->OnDisabled();
  while (!colliders_.empty()) colliders_.back()->OnDisabled();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  w_->world.setGravity(Bt(g));
  // Bullet's own setter passes gravity only to bodies that are awake, so sleeping ones get it here
  // and are woken to respond to it.
  for (RigidBody* b : bodies_)
    if (b->state_->body && b->useGravity_) {
      b->state_->body->setGravity(Bt(g));
      b->state_->body->activate(true);
    }
}

void PhysicsWorld::Register(Collider& c) {
  c.world_ = this;
  c.state_ = std::make_unique<ColliderState>();
  c.state_->index = int(colliders_.size());
  colliders_.push_back(&c);
  MarkPending(c);
  raysDirty_ = true;
}

void PhysicsWorld::MarkPending(Collider& c) {
  dirty_ = true;
  // The flag keeps a collider in the list at most once, so Unregister has a single entry to erase.
  if (c.state_->pending) return;
  c.state_->pending = true;
  pending_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.pending) pending_.erase(std::find(pending_.begin(), pending_.end(), &c));
  if (s.proxy) w_->rays.destroyProxy(s.proxy, nullptr);
  DropStatic(c);
  if (s.owner && s.owner->state_) s.owner->state_->dirty = true;
  // Constant-time removal: the last collider takes the freed slot and its index. Removing index 1
  // of 4 moves the one at 3 to 1. It also works when c is the last, as long as c.state_ is still
  // there.
  Collider* last = colliders_.back();
  colliders_[size_t(s.index)] = last;
  last->state_->index = s.index;
  colliders_.pop_back();
  for (auto it = touching_.begin(); it != touching_.end();)
    it = (it->first == &c || it->second == &c) ? touching_.erase(it) : std::next(it);
  c.state_.reset();
  c.world_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  c.state_->rayDirty = true;
  // Version 0 makes Refresh rebuild the static object even though one exists.
  c.state_->simVersion = 0;
  raysDirty_ = true;
  if (c.state_->owner) c.state_->owner->state_->dirty = true;
  MarkPending(c);
}

void PhysicsWorld::Register(RigidBody& b) {
  b.world_ = this;
  b.state_ = std::make_unique<BodyState>();
  b.state_->index = int(bodies_.size());
  bodies_.push_back(&b);
  // The entity's colliders may now belong to it.
  for (Collider* c : colliders_)
    if (&c->entity() == &b.entity()) MarkPending(*c);
  dirty_ = true;
}

void PhysicsWorld::Unregister(RigidBody& b) {
  // Saves the velocities in b before the Bullet body goes, so a body registered again later
  // resumes with them.
  DropBody(b);
  for (Collider* c : colliders_)
    if (c->state_->owner == &b || &c->entity() == &b.entity()) {
      if (c->state_->owner == &b) {
        // Must be cleared before b.state_ is reset, because Refresh marks the state of a
        // collider's old owner.
        c->state_->owner = nullptr;
        c->state_->simVersion = 0;
      }
      MarkPending(*c);
    }
  RigidBody* last = bodies_.back();
  bodies_[size_t(b.state_->index)] = last;
  last->state_->index = b.state_->index;
  bodies_.pop_back();
  b.state_.reset();
  b.world_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::BodyChanged(RigidBody& b) {
  b.state_->dirty = true;
  dirty_ = true;
}

void PhysicsWorld::Refresh() {
  if (!dirty_) return;
  dirty_ = false;
  // Only listed colliders can have changed owner or lost their static object; they are taken
  // in registration order, as a walk over every collider would.
  std::sort(pending_.begin(), pending_.end(),
            [](const Collider* a, const Collider* b) { return a->state_->index < b->state_->index; });
  for (Collider* c : pending_) {
    ColliderState& s = *c->state_;
    s.pending = false;
    RigidBody* want = nullptr;
    // A trigger never belongs to a body; it keeps an object of its own even beside a RigidBody.
    if (!c->isTrigger())
      if (RigidBody* rb = c->entity().Get<RigidBody>(); rb && rb->world_ == this) want = rb;
    // Both bodies need a rebuild: the old one to lose the shape, the new one to gain it.
    if (want != s.owner) {
      if (s.owner) s.owner->state_->dirty = true;
      if (want) want->state_->dirty = true;
      s.owner = want;
    }
    if (want)
      DropStatic(*c);
    else if (!s.object || s.simVersion == 0)
      BuildStatic(*c);
  }
  pending_.clear();
  // Runs after the ownership pass, since BuildBody gathers colliders by owner. A body is thus
  // built once however many of its colliders changed.
  for (RigidBody* b : bodies_)
    if (b->state_->dirty) BuildBody(*b);
}

void PhysicsWorld::DropStatic(Collider& c) {
  ColliderState& s = *c.state_;
  if (s.object) w_->world.removeCollisionObject(s.object.get());
  s.object.reset();
  s.shape.reset();
}

void PhysicsWorld::BuildStatic(Collider& c) {
  DropStatic(c);
  ColliderState& s = *c.state_;
  const Transform& t = c.transform();
  s.shapeScale = t.lossyScale();
  s.simVersion = t.version();
  Vector3 offset;
  float volume = 0;
  s.shape = MakeShape(c, s.shapeScale, false, offset, volume);
  // With no shape there is no object either, and SyncToSimulation passes the collider by until it
  // is marked pending again.
  if (!s.shape) return;
  s.offset = offset;
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(Pose(t, offset));
  s.object->setUserPointer(&c);
  s.object->setUserIndex(kUserCollider);
  if (c.isTrigger()) {
    s.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet skips a pair when both sides are inactive, so the trigger stays active to keep
    // meeting sleeping bodies.
    s.object->forceActivationState(DISABLE_DEACTIVATION);
    w_->world.addCollisionObject(s.object.get(), kSensor, kAll);
  } else {
    s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    w_->world.addCollisionObject(s.object.get(), kStatic, kAll ^ kStatic);
  }
}

void PhysicsWorld::DropBody(RigidBody& b) {
  BodyState& s = *b.state_;
  if (s.body) {
    b.velocity_ = Gl(s.body->getLinearVelocity());
    b.angularVelocity_ = Gl(s.body->getAngularVelocity());
    w_->world.removeRigidBody(s.body.get());
  }
  // Users go before what they point to: the body refers to the compound or a child, and the
  // compound refers to the children.
  s.body.reset();
  s.compound.reset();
  s.children.clear();
  s.colliders.clear();
}

// Also serves as the rebuild after any property change. Velocities survive through DropBody, but
// the new body starts awake even if the old one slept.
void PhysicsWorld::BuildBody(RigidBody& b) {
  DropBody(b);
  BodyState& s = *b.state_;
  s.dirty = false;
  const Transform& t = b.transform();
  s.scale = t.lossyScale();
  s.simVersion = t.version();
  std::vector<Vector3> offsets;
  std::vector<float> volumes;
  for (Collider* c : colliders_) {
    if (c->state_->owner != &b) continue;
    Vector3 offset;
    float volume = 0;
    // A dynamic body gets the convex hull of a triangle mesh, while a kinematic one can use the
    // triangles themselves.
    auto shape = MakeShape(*c, s.scale, !b.kinematic_, offset, volume);
    if (!shape) continue;
    c->state_->childIndex = int(s.children.size());
    s.children.push_back(std::move(shape));
    s.colliders.push_back(c);
    offsets.push_back(offset);
    volumes.push_back(volume);
  }
  // Centre of mass: the volume-weighted centre of the shapes.
  Vector3 com(0);
  float total = 0;
  // Volumes 1 and 3 at x = 0 and x = 4 give (0 * 1 + 4 * 3) / 4 = 3, and the children then sit at
  // -3 and +1.
  for (size_t i = 0; i < offsets.size(); ++i) {
    com += offsets[i] * volumes[i];
    total += volumes[i];
  }
  if (offsets.size() == 1)
    com = offsets[0];
  else if (total > 0)
    com /= total;
  else if (!offsets.empty()) {
    // Shapes without volume, such as triangle meshes, have no weights, so the plain average stands
    // in.
    for (const Vector3& o : offsets) com += o;
    com /= float(offsets.size());
  }
  s.com = com;
  // A lone convex shape collides as itself: a compound around it only adds a tree walk to every
  // pair it touches (a break's pieces start out touching each other). Its compound then serves
  // the inertia alone and needs no tree of its children.
  const bool lone = s.children.size() == 1 && s.children[0]->isConvex();
  s.compound = std::make_unique<btCompoundShape>(!lone, int(s.children.size()));
  for (size_t i = 0; i < s.children.size(); ++i)
    s.compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(offsets[i] - com)), s.children[i].get());
  // A lone shape can drop the compound's child transform because its offset equals com, which
  // leaves it at the body's origin.
  btCollisionShape* shape = lone ? s.children[0].get() : s.compound.get();
  const float mass = b.kinematic_ ? 0.0f : b.mass_;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    // With no shape to measure, a nonzero inertia still lets torques turn the body; mass 5 gives
    // 0.5 about each axis.
    if (s.children.empty())
      inertia = btVector3(1, 1, 1) * (mass * 0.1f);
    else
      s.compound->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = Pose(t, com);
  s.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *s.body;
  body.setUserPointer(&b);
  body.setUserIndex(kUserBody);
  const float dt = Time::fixedStep();
  body.setDamping(Damping(b.drag_, dt), Damping(b.angularDrag_, dt));
  btVector3 lin(1, 1, 1), ang(1, 1, 1);
  for (int i = 0; i < 3; ++i) {
    // Shifting walks the x, y and z bits: kFreezePositionX << 1 is 2, kFreezePositionY, and
    // kFreezeRotationX << 2 is 32, kFreezeRotationZ.
    if (b.constraints_ & (kFreezePositionX << i)) lin[i] = 0;
    if (b.constraints_ & (kFreezeRotationX << i)) ang[i] = 0;
  }
  if (b.kinematic_) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
    w_->world.addRigidBody(&body, kKinematic, kAll ^ (kStatic | kKinematic));
  } else {
    // The flag has to be set before the body is added, as adding it would otherwise assign the
    // world's gravity. It also shields the body from later SetGravity calls on the world.
    if (!b.useGravity_) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    w_->world.addRigidBody(&body, kDynamic, kAll);
    if (!b.useGravity_) body.setGravity(btVector3(0, 0, 0));
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    // Energy per unit mass is v * v / 2, so v = sqrt(2 * e): the default 0.005 gives 0.1, used for
    // both metres and radians per second.
    const float v = std::sqrt(2 * b.sleepThreshold_);
    body.setSleepingThresholds(v, v);
    if (b.sleepThreshold_ <= 0) body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(Bt(b.velocity_) * lin);
    body.setAngularVelocity(Bt(b.angularVelocity_) * ang);
  }
}

void PhysicsWorld::SyncToSimulation() {
  for (Collider* c : colliders_) {
    ColliderState& s = *c->state_;
    if (!s.object) continue;
    const Transform& t = c->transform();
    const uint64_t v = t.version();
    if (v == s.simVersion) continue;
    // Scale is baked into the shapes, so a new scale needs a rebuild, while a plain move only
    // needs a new pose.
    if (t.lossyScale() != s.shapeScale) {
      BuildStatic(*c);
      continue;
    }
    s.simVersion = v;
    s.object->setWorldTransform(Pose(t, s.offset));
    w_->world.updateSingleAabb(s.object.get());
  }
  for (RigidBody* b : bodies_) {
    BodyState& s = *b->state_;
    if (!s.body) continue;
    const Transform& t = b->transform();
    const uint64_t v = t.version();
    if (v == s.simVersion) continue;
    if (t.lossyScale() != s.scale) {
      BuildBody(*b);
      continue;
    }
    s.simVersion = v;
    s.body->setWorldTransform(Pose(t, s.com));
    // A teleported dynamic body must not keep its old interpolation pose. A kinematic one does
    // keep it, because Bullet derives the velocity it pushes others with from the old and new
    // poses.
    if (!b->kinematic_) {
      s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
      s.body->activate(true);
    }
    w_->world.updateSingleAabb(s.body.get());
  }
}

// Refresh comes first so that the transform sync works on current objects, and poses are written
// back before contacts are collected.
void PhysicsWorld::Step(float dt) {
  Refresh();
  SyncToSimulation();
  // One substep of exactly dt: Bullet's own accumulator would drop or repeat time.
  w_->world.stepSimulation(dt, 0);
  ++steps_;
  WriteBack();
  CollectContacts();
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* b : bodies_) {
    BodyState& s = *b->state_;
    // Kinematic bodies are driven by their transforms, and sleeping ones have not moved.
    if (!s.body || b->kinematic_ || !s.body->isActive()) continue;
    const btTransform& pose = s.body->getWorldTransform();
    const Quaternion r = Gl(pose.getRotation());
    Transform& t = b->transform();
    // Undoes Pose: Bullet's origin is the centre of mass. With com (0, 1, 0), no rotation and an
    // origin at y = 5, the transform goes to y = 4.
    t.SetPositionAndRotation(Gl(pose.getOrigin()) - r * s.com, r);
    // Stamps our own write as seen; otherwise the next SyncToSimulation would take it for a
    // teleport and wake the body.
    s.simVersion = t.version();
  }
}

}  // namespace engine::physics
