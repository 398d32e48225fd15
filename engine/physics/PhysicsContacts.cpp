/*
 * Turns Bullet's contact manifolds into enter and exit messages. CollectContacts() gathers the
 * pairs of colliders touching now, compares them with the pairs kept in touching_ from the call
 * before, and makes an event for each pair that appeared or vanished. Deliver() then sends every
 * event to both entities through Send(), which calls the entity's active listeners and then
 * notifies the entity itself.
 */
#include <any>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/State.h"
#include "engine/physics/TriggerListener.h"

namespace engine::physics {

namespace {
// Greatest gap that still counts as touching; Bullet keeps contact points for shapes that are
// close but apart, and those must not raise events.
constexpr float kTouch = 1e-3f;

// Indexed by event kind: 0 and 1 for pairs with a trigger, 2 and 3 for solid ones. The order must
// match the switch in Send() and the kinds set in CollectContacts().
const char* const kNames[] = {"OnTriggerEnter", "OnTriggerExit", "OnCollisionEnter", "OnCollisionExit"};

void Send(Entity& entity, int kind, Collider& other) {
  // Tested before each listener and before the final notice, since an earlier listener may have
  // destroyed the other collider.
  Ref<Collider> otherRef(&other);
  for (const auto& owned : entity.components()) {
    Component* c = owned.get();
    auto* listener = dynamic_cast<TriggerListener*>(c);
    if (!listener || !c->isActiveAndEnabled()) continue;
    Runtime::Guard(*c, kNames[kind], [&] {
      if (!otherRef) return;
      switch (kind) {
        case 0:
          listener->OnTriggerEnter(*otherRef);
          break;
        case 1:
          listener->OnTriggerExit(*otherRef);
          break;
        case 2:
          listener->OnCollisionEnter(*otherRef);
          break;
        default:
          listener->OnCollisionExit(*otherRef);
          break;
      }
    });
  }
  if (otherRef) entity.Notify(kNames[kind], std::any(otherRef.Get()));
}
}  // namespace

void PhysicsWorld::CollectContacts() {
  std::set<std::pair<Collider*, Collider*>> now;
  btCollisionDispatcher& dispatcher = w_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int found = -1;
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (m->getContactPoint(j).getDistance() <= kTouch) {
        found = j;
        break;
      }
    if (found < 0) continue;
    const btManifoldPoint& p = m->getContactPoint(found);
    Collider* a = nullptr;
    Collider* b = nullptr;
    for (int side = 0; side < 2; ++side) {
      const btCollisionObject* o = side ? m->getBody1() : m->getBody0();
      const int child = side ? p.m_index1 : p.m_index0;
      Collider* c = nullptr;
      // User index 1 marks an object whose pointer is a collider, 2 one whose pointer is a rigid
      // body. A body can carry several colliders, so the contact's child index picks one; an index
      // out of range, such as -1, falls back to the first.
      if (o->getUserIndex() == 1) {
        c = static_cast<Collider*>(o->getUserPointer());
      } else if (o->getUserIndex() == 2) {
        const BodyState* s = static_cast<RigidBody*>(o->getUserPointer())->state_.get();
        if (s && !s->colliders.empty())
          c = s->colliders[child >= 0 && size_t(child) < s->colliders.size() ? size_t(child) : 0];
      }
      (side ? b : a) = c;
    }
    // Ordering the two by address makes (a, b) and (b, a) one entry, so several manifolds between
    // the same colliders still give a single event.
    if (a && b && a != b) now.insert(std::minmax(a, b));
  }
  std::vector<Event> events;
  for (const auto& pair : now)
    if (!touching_.count(pair)) {
      const bool trigger = pair.first->isTrigger() || pair.second->isTrigger();
      events.push_back({trigger ? 0 : 2, pair.first, pair.second});
    }
  for (const auto& pair : touching_)
    if (!now.count(pair)) {
      const bool trigger = pair.first->isTrigger() || pair.second->isTrigger();
      events.push_back({trigger ? 1 : 3, pair.first, pair.second});
    }
  // Stored before delivery, so the comparison is complete by the time handlers run.
  touching_ = std::move(now);
  Deliver(events);
}

void PhysicsWorld::Deliver(const std::vector<Event>& events) {
  // Handlers may disable or destroy colliders, so every event re-checks both ends.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> refs;
  refs.reserve(events.size());
  for (const Event& e : events) refs.emplace_back(e.a, e.b);
  for (size_t i = 0; i < events.size(); ++i) {
    if (!refs[i].first || !refs[i].second) continue;
    Send(refs[i].first->entity(), events[i].kind, *refs[i].second);
    if (!refs[i].first || !refs[i].second) continue;
    Send(refs[i].second->entity(), events[i].kind, *refs[i].first);
  }
}

}  // namespace engine::physics
