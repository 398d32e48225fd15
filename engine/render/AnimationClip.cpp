/*
 * Stores keyframed curves and timed events, and applies them to an entity and its children.
 * AddCurve and AddEvent keep their data sorted by time and stretch the clip to fit. Sample turns a
 * time into a pose by evaluating each curve and writing one component of its target, while
 * FireEvents sends the messages that fall within a span of time. The two are independent, so a
 * player calls both as its time moves.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

namespace engine {

// Needs keys sorted by time, as AddCurve leaves them; code that edits the keys of a curve must
// keep that order.
float ClipCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two returns above ensure that it has a key before it and
  // is not the end. With keys (0, 10) and (2, 20), t = 0.5 gives 10 + 10 * 0.5 / 2 = 12.5, or 10
  // when step is set.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& a = *(next - 1);
  if (step) return a.value;
  const float span = next->time - a.time;
  return span > 0 ? a.value + (next->value - a.value) * (t - a.time) / span : next->value;
}

std::optional<ClipProperty> AnimationClip::ParseProperty(std::string_view text) {
  static const std::pair<std::string_view, ClipProperty> kNames[] = {
      {"localPosition.x", ClipProperty::PositionX},    {"localPosition.y", ClipProperty::PositionY},
      {"localPosition.z", ClipProperty::PositionZ},    {"localEulerAngles.x", ClipProperty::RotationX},
      {"localEulerAngles.y", ClipProperty::RotationY}, {"localEulerAngles.z", ClipProperty::RotationZ},
      {"localScale.x", ClipProperty::ScaleX},          {"localScale.y", ClipProperty::ScaleY},
      {"localScale.z", ClipProperty::ScaleZ},          {"active", ClipProperty::Active}};
  for (const auto& [name, property] : kNames)
    if (name == text) return property;
  return std::nullopt;
}

void AnimationClip::Grow(float time) { length_ = std::max(length_, time); }

ClipCurve& AnimationClip::AddCurve(std::string_view path, ClipProperty property, std::vector<Keyframe> keys) {
  // A stable sort keeps keys of equal time in the order given, which lets two keys at one time
  // form a jump.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (!keys.empty()) Grow(keys.back().time);
  // Curves start out interpolated; the caller sets step on the returned reference to hold values
  // instead.
  curves_.push_back(ClipCurve{std::string(path), property, std::move(keys), false});
  return curves_.back();
}

void AnimationClip::AddEvent(float time, std::string_view message, std::string_view argument) {
  Grow(time);
  events_.push_back(ClipEvent{time, std::string(message), std::string(argument)});
  // Events at the same time keep the order in which they were added, and FireEvents sends them in
  // that order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

void AnimationClip::Sample(Entity& root, float time) const {
  float t = time;
  if (loop_ && length_ > 0)
    t = time - std::floor(time / length_) * length_;
  else
    t = std::clamp(time, 0.0f, length_);
  // Curves apply in the order added, so the later of two curves on the same property wins.
  for (const ClipCurve& c : curves_) {
    Transform* target = c.path.empty() ? &root.transform() : root.transform().Child(c.path);
    if (!target) continue;
    const float v = c.Evaluate(t);
    switch (c.property) {
      case ClipProperty::PositionX:
      case ClipProperty::PositionY:
      case ClipProperty::PositionZ: {
        // Reads the whole vector and replaces one axis, so the other two keep their values. The
        // index relies on X, Y and Z being consecutive in ClipProperty, as do the rotation and
        // scale cases.
        Vector3 p = target->localPosition();
        p[static_cast<int>(c.property) - static_cast<int>(ClipProperty::PositionX)] = v;
        target->SetLocalPosition(p);
        break;
      }
      case ClipProperty::RotationX:
      case ClipProperty::RotationY:
      case ClipProperty::RotationZ: {
        Vector3 e = target->localEulerAngles();
        e[static_cast<int>(c.property) - static_cast<int>(ClipProperty::RotationX)] = v;
        target->SetLocalEulerAngles(e);
        break;
      }
      case ClipProperty::ScaleX:
      case ClipProperty::ScaleY:
      case ClipProperty::ScaleZ: {
        Vector3 s = target->localScale();
        s[static_cast<int>(c.property) - static_cast<int>(ClipProperty::ScaleX)] = v;
        target->SetLocalScale(s);
        break;
      }
      case ClipProperty::Active:
        // An active curve on the root itself has no effect; only children are switched.
        if (&target->entity() != &root) target->entity().SetActive(v > 0.5f);
        break;
    }
  }
}

void AnimationClip::FireEvents(Entity& root, float from, float to) const {
  if (events_.empty() || to <= from) return;
  if (!loop_ || length_ <= 0) {
    for (const ClipEvent& e : events_)
      if (e.time > from && e.time <= to) root.Notify(e.message, std::any(e.argument));
    return;
  }
  // Every cycle the span touches, in order.
  const double first = std::floor(from / length_), last = std::floor(to / length_);
  for (double cycle = first; cycle <= last; ++cycle)
    for (const ClipEvent& e : events_) {
      const double at = cycle * length_ + e.time;
      if (at > from && at <= to) root.Notify(e.message, std::any(e.argument));
    }
}

}  // namespace engine
