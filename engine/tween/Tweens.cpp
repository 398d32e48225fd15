/*
 * Builds tweens, hands them to the runner, and finds running ones by id or owner to kill, pause,
 * play or list them. Plain values go through MakeValue, rotations through MakeRotation, and shakes
 * and punches turn into a list of offsets for MakePath; each of these ends in Register. The
 * transform functions capture a raw pointer and name the same transform as owner, which is how the
 * runner knows to drop the tween when the transform is gone. The group calls share ForEach, which
 * sees top-level tweens only, so one driven by a sequence is not matched by itself.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

using detail::LaneKind;
using detail::OffsetPathTween;
using detail::RotationTween;
using detail::SequenceCore;
using detail::TweenCore;
using detail::TweenRunner;
using detail::ValueTween;

namespace {

// The runner owns the tween from here on and the caller keeps only a handle. A negative or NaN
// duration fails the comparison and becomes 0.
Tween Register(std::unique_ptr<TweenCore> core, const Object* owner, float duration) {
  core->duration = duration > 0 ? duration : 0;
  return TweenRunner::Get().Add(std::move(core), owner)->handle();
}

// The lane a value tween runs in through its setter.
template <class T>
constexpr LaneKind kSetterLane = std::is_same_v<T, float>     ? LaneKind::Float
                                 : std::is_same_v<T, Vector2> ? LaneKind::Vector2
                                 : std::is_same_v<T, Vector3> ? LaneKind::Vector3
                                 : std::is_same_v<T, Color>   ? LaneKind::Color
                                                              : LaneKind::None;

// Without a lane argument the type picks one, and the lane then calls `set` through its address
// inside the tween. A caller that names a transform lane must pass `target` too, because that lane
// writes to it directly; `get` and `set` are still needed for updates outside the lane.
template <class T>
Tween MakeValue(const Object* owner, std::function<T()> get, std::function<void(const T&)> set, const T& end,
                float duration, LaneKind lane = kSetterLane<T>, Transform* target = nullptr) {
  auto core = std::make_unique<ValueTween<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->given = end;
  core->laneKind = lane;
  core->laneTarget = target;
  return Register(std::move(core), owner, duration);
}

// Each caller gives either `euler` or `q` and null for the other; byQuaternion records which one
// was stored. Both are copied, so the pointers need to last only for this call.
Tween MakeRotation(Transform& t, bool local, RotateMode mode, const Vector3* euler, const Quaternion* q,
                   float duration) {
  auto core = std::make_unique<RotationTween>();
  core->target = &t;
  core->local = local;
  core->mode = mode;
  if (euler) core->givenEuler = *euler;
  if (q) {
    core->byQuaternion = true;
    core->givenRotation = *q;
  }
  core->laneKind = LaneKind::Rotation;
  return Register(std::move(core), &t, duration);
}

// The turning points of a shake, as offsets: first and last zero.
std::vector<Vector3> ShakePoints(float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  // Vibrato counts turning points per second: 10 over 0.5 seconds gives 5. The floor of 2 keeps
  // some movement when the product is tiny, zero or negative.
  const int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<Vector3> points{Vector3(0)};
  Vector3 dir = Random::OnUnitSphere();
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      // Turn back from the last direction, then away from straight back by up to `randomness`.
      const Vector3 back = -dir;
      // A cross product is perpendicular to `back`, so turning about it tilts the direction by the
      // full angle. If the random vector is nearly parallel to `back` the product is close to zero
      // and cannot be normalized, hence the fallbacks.
      Vector3 axis = glm::cross(back, Random::OnUnitSphere());
      if (glm::length(axis) < 1e-4f) axis = glm::cross(back, Vector3(0, 1, 0));
      // Reached when `back` itself lies along Y; X is then perpendicular to it.
      if (glm::length(axis) < 1e-4f) axis = Vector3(1, 0, 0);
      // With randomness 0 the angle is 0 and each direction is exactly opposite to the one before.
      const float angle = Random::Range(-randomness, randomness);
      dir = glm::normalize(math::AngleAxis(angle, glm::normalize(axis)) * back);
    }
    // With n = 4 the fades are 1, 0.75, 0.5 and 0.25; zero is left to the closing point. The casts
    // avoid an integer division, which would give 0 for each i above 0.
    const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    // The product goes component by component, so an axis with strength 0 stays still.
    points.push_back(dir * strength * fade);
  }
  points.push_back(Vector3(0));
  return points;
}

// Swings along one line, with no random part: even points go towards the punch, odd ones to the
// other side, scaled by elasticity. A punch of 1 with n = 4 and elasticity 0.5 gives 0, 1, -0.375,
// 0.5, -0.125, 0. With elasticity 0 the odd points fall back to zero, so the swing never passes
// the rest position.
std::vector<Vector3> PunchPoints(const Vector3& punch, float duration, int vibrato, float elasticity) {
  const int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vector3> points{Vector3(0)};
  for (int i = 0; i < n; ++i) {
    const float decay = static_cast<float>(n - i) / static_cast<float>(n);
    points.push_back(punch * decay * (i % 2 == 0 ? 1.0f : -elasticity));
  }
  points.push_back(Vector3(0));
  return points;
}

Tween MakePath(Transform& t, OffsetPathTween::Kind kind, std::vector<Vector3> points, float duration) {
  auto core = std::make_unique<OffsetPathTween>();
  core->target = &t;
  core->kind = kind;
  core->points = std::move(points);
  // The decay is already in the points, so time must run evenly over them. The default out-quad
  // would be at 0.75 of the path after half the time.
  core->easing = Easing::Linear;
  return Register(std::move(core), &t, duration);
}

// An entity as target also matches tweens owned by its components, while a component matches only
// its own. A null target matches nothing, and neither does a tween that has no owner object.
bool OwnedBy(const TweenCore& c, const Object* target) {
  Object* owner = c.ownerObject();
  if (!owner || !target) return false;
  if (owner == target) return true;
  const auto* component = dynamic_cast<const Component*>(owner);
  // Both sides are compared as Object pointers, the type the caller passed in.
  return component && static_cast<const Object*>(&component->entity()) == target;
}

// Asks for the current runner without installing one, so a search before the first tween returns 0
// and has no side effect. `act` may kill tweens, since the walk goes over a copied list of
// handles.
template <class Pred, class Act>
int ForEach(Pred pred, Act act) {
  TweenRunner* runner = TweenRunner::Current();
  if (!runner) return 0;
  int n = 0;
  for (const Tween& handle : runner->TopLevel()) {
    // Looked up afresh for each handle, because an earlier `act` may have ended this tween as
    // well. The predicates read only ids and the owner, which a lane never changes, so peeking is
    // enough.
    TweenCore* c = TweenCore::Peek(handle);
    if (!c || !pred(*c)) continue;
    // Counts matches, not changes: a tween that was already paused still counts in PauseById.
    ++n;
    act(handle);
  }
  return n;
}

// The kind is checked first, so the text "5" and the number 5 are different ids. The lambda holds
// a view, not a copy, so the text must stay in place until ForEach returns.
auto ById(std::string_view id) {
  return [id](const TweenCore& c) { return c.idKind == 1 && c.stringId == id; };
}
// Without the kind check, id 0 could match a tween whose intId was merely left at 0.
auto ById(int id) {
  return [id](const TweenCore& c) { return c.idKind == 2 && c.intId == id; };
}

}  // namespace

// Changes nothing when a runner already exists, even if another runtime is passed.
void Install(Runtime& runtime) { TweenRunner::Install(runtime); }

// The owner may be null, but then the runner records none and has no object whose end would stop
// the tween. Whatever `get` and `set` capture must then outlive it, or the caller must kill it in
// time.
Tween To(const Object* owner, std::function<float()> get, std::function<void(const float&)> set, float end,
         float duration) {
  return MakeValue<float>(owner, std::move(get), std::move(set), end, duration);
}
// double has no lane, so kSetterLane gives None and Fits turns the tween away; it stays on its own
// update, as int and Vector4 do.
Tween To(const Object* owner, std::function<double()> get, std::function<void(const double&)> set, double end,
         float duration) {
  return MakeValue<double>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* owner, std::function<int()> get, std::function<void(const int&)> set, int end, float duration) {
  return MakeValue<int>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* owner, std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& end,
         float duration) {
  return MakeValue<Vector2>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* owner, std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
         float duration) {
  return MakeValue<Vector3>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* owner, std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end,
         float duration) {
  return MakeValue<Vector4>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
         float duration) {
  return MakeValue<Color>(owner, std::move(get), std::move(set), end, duration);
}

// Runs as a float tween on alpha alone. Each write reads the colour again and replaces only its
// alpha, so changes made to red, green or blue meanwhile are kept.
Tween Fade(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
           float duration) {
  std::function<float()> getAlpha = [get] { return get().a; };
  std::function<void(const float&)> setAlpha = [get, set](const float& a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return MakeValue<float>(owner, std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

// A tween that only passes time. The setter does nothing but must be there, because the lane calls
// it on each move and calling an empty std::function throws.
Tween Wait(const Object* owner, float seconds) {
  auto core = std::make_unique<ValueTween<float>>();
  core->laneKind = LaneKind::Float;
  core->get = [] { return 0.0f; };
  core->set = [](const float&) {};
  core->easing = Easing::Linear;
  return Register(std::move(core), owner, seconds);
}

// The lane kind and the setter must make the same write, since a tween can change between lane and
// own update while it runs; here both call SetPosition.
Tween Move(Transform& t, const Vector3& to, float duration) {
  Transform* p = &t;
  return MakeValue<Vector3>(
      p, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, to, duration, LaneKind::Position,
      p);
}

Tween MoveLocal(Transform& t, const Vector3& to, float duration) {
  Transform* p = &t;
  return MakeValue<Vector3>(
      p, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, to, duration,
      LaneKind::LocalPosition, p);
}

// Reads the whole position again on each write and changes one component, so tweens on different
// axes of one transform can run together. The axis value is used directly as the vector index.
Tween MoveAxis(Transform& t, Axis axis, float to, float duration) {
  Transform* p = &t;
  const int i = static_cast<int>(axis);
  return MakeValue<float>(
      p, [p, i] { return p->position()[i]; },
      [p, i](const float& v) {
        Vector3 pos = p->position();
        pos[i] = v;
        p->SetPosition(pos);
      },
      to, duration);
}

// Works in the parent's space, so a moving parent still carries the object along this axis, while
// MoveAxis holds it to a world coordinate.
Tween MoveLocalAxis(Transform& t, Axis axis, float to, float duration) {
  Transform* p = &t;
  const int i = static_cast<int>(axis);
  return MakeValue<float>(
      p, [p, i] { return p->localPosition()[i]; },
      [p, i](const float& v) {
        Vector3 pos = p->localPosition();
        pos[i] = v;
        p->SetLocalPosition(pos);
      },
      to, duration);
}

Tween Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  return MakeRotation(t, false, mode, &euler, nullptr, duration);
}
Tween RotateLocal(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
  return MakeRotation(t, true, mode, &euler, nullptr, duration);
}
// A quaternion cannot tell a full turn from none, so the quaternion forms take no mode and pass
// Shortest.
Tween RotateTo(Transform& t, const Quaternion& to, float duration) {
  return MakeRotation(t, false, RotateMode::Shortest, nullptr, &to, duration);
}
Tween RotateLocalTo(Transform& t, const Quaternion& to, float duration) {
  return MakeRotation(t, true, RotateMode::Shortest, nullptr, &to, duration);
}

Tween Scale(Transform& t, const Vector3& to, float duration) {
  Transform* p = &t;
  return MakeValue<Vector3>(
      p, [p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, to, duration,
      LaneKind::LocalScale, p);
}
Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to), duration); }

// The random path is drawn here, at creation, so two calls with the same arguments give different
// shakes.
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  return MakePath(t, OffsetPathTween::Kind::Position, ShakePoints(duration, strength, vibrato, randomness, fadeOut),
                  duration);
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  return MakePath(t, OffsetPathTween::Kind::Rotation, ShakePoints(duration, strength, vibrato, randomness, fadeOut),
                  duration);
}
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakePath(t, OffsetPathTween::Kind::Scale, ShakePoints(duration, strength, vibrato, randomness, fadeOut),
                  duration);
}

Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return MakePath(t, OffsetPathTween::Kind::Position, PunchPoints(punch, duration, vibrato, elasticity), duration);
}
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return MakePath(t, OffsetPathTween::Kind::Rotation, PunchPoints(punch, duration, vibrato, elasticity), duration);
}
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return MakePath(t, OffsetPathTween::Kind::Scale, PunchPoints(punch, duration, vibrato, elasticity), duration);
}

// Register returns a plain Tween, so it is assigned to the base part of the Sequence. That is
// valid because the core behind the handle is the SequenceCore made here. An empty sequence starts
// with duration 0.
Sequence NewSequence(const Object* owner) {
  Sequence s;
  static_cast<Tween&>(s) = Register(std::make_unique<SequenceCore>(), owner, 0);
  return s;
}

// Goes in creation order over the tweens alive at the call; one started by a callback during the
// walk is not in the list and survives.
int KillAll(bool complete) {
  return ForEach([](const TweenCore&) { return true; }, [complete](Tween h) { h.Kill(complete); });
}
int KillById(std::string_view id, bool complete) {
  return ForEach(ById(id), [complete](Tween h) { h.Kill(complete); });
}
int KillById(int id, bool complete) {
  return ForEach(ById(id), [complete](Tween h) { h.Kill(complete); });
}
int KillTweensOf(const Object* target, bool complete) {
  return ForEach([target](const TweenCore& c) { return OwnedBy(c, target); },
                 [complete](Tween h) { h.Kill(complete); });
}
int PauseById(std::string_view id) {
  return ForEach(ById(id), [](Tween h) { h.Pause(); });
}
int PauseById(int id) {
  return ForEach(ById(id), [](Tween h) { h.Pause(); });
}
int PauseTweensOf(const Object* target) {
  return ForEach([target](const TweenCore& c) { return OwnedBy(c, target); }, [](Tween h) { h.Pause(); });
}
int PlayById(std::string_view id) {
  return ForEach(ById(id), [](Tween h) { h.Play(); });
}
int PlayById(int id) {
  return ForEach(ById(id), [](Tween h) { h.Play(); });
}
int PlayTweensOf(const Object* target) {
  return ForEach([target](const TweenCore& c) { return OwnedBy(c, target); }, [](Tween h) { h.Play(); });
}
// The result is in creation order and holds handles, so a tween may end while the caller still
// keeps the list.
std::vector<Tween> TweensOf(const Object* target) {
  std::vector<Tween> out;
  ForEach([target](const TweenCore& c) { return OwnedBy(c, target); }, [&out](Tween h) { out.push_back(h); });
  return out;
}
// A sequence counts as one, because the tweens it drives are off the runner's lists.
int CountActive() {
  TweenRunner* runner = TweenRunner::Current();
  return runner ? static_cast<int>(runner->CountActive()) : 0;
}

}  // namespace engine::tween
