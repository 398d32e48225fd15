/*
 * Runs a state machine over a controller's states, transitions and parameters, with this
 * animator's own values, state, time and behaviour instances in live_. Enabling rebinds it and
 * registers it with AnimationSystem, whose Run calls Advance. Advance then moves time, fires clip
 * events, updates behaviours, takes at most one transition and poses the entity. Play switches
 * state outside that sequence. Parameter values are kept as floats whatever their type, at the
 * same indices as the controller's parameters.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AnimationSystem.h"

namespace engine {

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Discards all running state, so parameters return to their defaults and triggers to unset.
// OnStateExit is not called for the state that was current.
void Animator::Rebind() {
  Live& l = live_.value;
  l = Live();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters())
    l.values.push_back(p.type == ParameterType::Trigger ? 0.0f : p.defaultValue);
  for (const AnimatorState& s : controller_->states()) {
    std::vector<std::unique_ptr<StateBehaviour>> list;
    for (const auto& make : s.behaviours)
      if (auto b = make()) list.push_back(std::move(b));
    // Added even when empty, so that the lists stay aligned with the state indices.
    l.behaviours.push_back(std::move(list));
  }
  l.state = controller_->defaultStateIndex();
  // The default state is only marked here; its OnStateEnter runs at the next Advance, unless Play
  // enters another state first.
  l.pendingEnter = l.state >= 0;
}

void Animator::OnEnabled() {
  // Enabling again starts over from the default state and the default values.
  Rebind();
  AnimationSystem::Get().Add(this);
}

void Animator::OnDisabled() { AnimationSystem::Get().Remove(this); }

void Animator::Warn(std::string_view name, std::string_view what) const {
  // Warns once per name: insert reports false for a name already seen, whatever the earlier
  // problem was.
  if (warned_->insert(std::string(name)).second)
    Log::Warning("Animator on " + entity().Path() + ": " + std::string(what) + " '" + std::string(name) + "'");
}

// Turns a name into an index into live_->values, or -1 after a warning when the name is unknown or
// the type differs. The setters and getters ignore the call or return a zero value on -1.
int Animator::Param(std::string_view name, ParameterType expected, bool allowTrigger) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    Warn(name, "no parameter");
    return -1;
  }
  const ParameterType t = controller_->parameters()[static_cast<size_t>(i)].type;
  if (t != expected && !(allowTrigger && t == ParameterType::Trigger)) {
    Warn(name, "parameter of another type");
    return -1;
  }
  // A parameter added to the controller after Rebind has no value here yet.
  if (static_cast<size_t>(i) >= live_->values.size()) return -1;
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Param(name, ParameterType::Bool);
  if (i >= 0) live_->values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Param(name, ParameterType::Float);
  if (i >= 0) live_->values[static_cast<size_t>(i)] = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Param(name, ParameterType::Int);
  // Held as a float, so whole numbers are exact up to 16777216.
  if (i >= 0) live_->values[static_cast<size_t>(i)] = static_cast<float>(value);
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Param(name, ParameterType::Trigger);
  if (i >= 0) live_->values[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Param(name, ParameterType::Trigger);
  if (i >= 0) live_->values[static_cast<size_t>(i)] = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  // A trigger may also be read as a bool, though SetBool does not accept one.
  const int i = Param(name, ParameterType::Bool, true);
  return i >= 0 && live_->values[static_cast<size_t>(i)] != 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParameterType::Float);
  return i >= 0 ? live_->values[static_cast<size_t>(i)] : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(live_->values[static_cast<size_t>(i)]) : 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Param(name, ParameterType::Trigger);
  return i >= 0 && live_->values[static_cast<size_t>(i)] != 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

std::string Animator::currentState() const {
  if (!controller_ || live_->state < 0) return {};
  return controller_->states()[static_cast<size_t>(live_->state)].name;
}

float Animator::currentStateLength() const {
  if (!controller_ || live_->state < 0) return 0;
  return controller_->states()[static_cast<size_t>(live_->state)].Length();
}

float Animator::normalizedTime() const {
  if (!controller_ || live_->state < 0) return 0;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(live_->state)];
  if (!s.timeParameter.empty()) {
    const int i = controller_->FindParameter(s.timeParameter);
    // The parameter takes the place of the clock: its value is the normalized time itself.
    return i >= 0 && static_cast<size_t>(i) < live_->values.size() ? live_->values[static_cast<size_t>(i)] : 0.0f;
  }
  const float len = s.Length();
  // Not wrapped, so a looping 2 second state reads 1.5 after 3 seconds. A state without length
  // counts as finished.
  return len > 0 ? live_->time / len : 1.0f;
}

std::vector<std::unique_ptr<StateBehaviour>>& Animator::BehavioursOf(int state) {
  static std::vector<std::unique_ptr<StateBehaviour>> none;
  auto& all = live_->behaviours;
  // A state added to the controller after this animator bound it has no instances yet.
  return state >= 0 && static_cast<size_t>(state) < all.size() ? all[static_cast<size_t>(state)] : none;
}

void Animator::Exit() {
  Live& l = live_.value;
  // Only a state that was entered is exited, so a default state still pending gets no OnStateExit.
  // Clearing the flag before the callbacks keeps a nested switch from exiting the state twice.
  if (!l.entered || l.state < 0) return;
  l.entered = false;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(l.state)];
  for (auto& b : BehavioursOf(l.state)) Runtime::Guard(*this, "OnStateExit", [&] { b->OnStateExit(*this, s); });
}

void Animator::Enter(int state, float time) {
  Live& l = live_.value;
  // All of this is set before the callbacks, so a behaviour that calls Play from OnStateEnter
  // finds this state entered and exits it properly. The loop below then stops, since l.state has
  // changed.
  l.state = state;
  l.time = time;
  l.entered = true;
  l.pendingEnter = false;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
  // Behaviours may switch state again; iterate this state's list by index.
  auto& list = BehavioursOf(state);
  for (size_t i = 0; i < list.size() && l.state == state; ++i)
    Runtime::Guard(*this, "OnStateEnter", [&] { list[i]->OnStateEnter(*this, s); });
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Warn(state, "no state");
    return false;
  }
  Exit();
  // Turns the normalized start into seconds: 0.5 in a 4 second state starts at 2.
  Enter(index, normalizedTime * controller_->states()[static_cast<size_t>(index)].Length());
  // Shows the new state at once, without waiting for the next Advance.
  Pose();
  return true;
}

// A condition whose parameter is unknown or has no value yet does not hold, so it blocks its
// transition.
bool Animator::Holds(const AnimatorCondition& c) const {
  const int i = controller_->FindParameter(c.parameter);
  if (i < 0 || static_cast<size_t>(i) >= live_->values.size()) return false;
  const float v = live_->values[static_cast<size_t>(i)];
  switch (c.mode) {
    case ConditionMode::If:
      return v != 0.0f;
    case ConditionMode::IfNot:
      return v == 0.0f;
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      // An exact float comparison: dependable for ints and bools, but a computed float may miss
      // the threshold by a rounding step.
      return v == c.threshold;
    case ConditionMode::NotEqual:
      return v != c.threshold;
  }
  return false;
}

bool Animator::TryTransitions() {
  Live& l = live_.value;
  const std::string& current = controller_->states()[static_cast<size_t>(l.state)].name;
  const float nt = normalizedTime();
  // The first pass looks at transitions from any state, marked by an empty from, and the second at
  // those of the current state. Within a pass the controller's order decides.
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransition& t : controller_->transitions()) {
      const bool anyState = t.from.empty();
      if (anyState != (pass == 0)) continue;
      if (!anyState && t.from != current) continue;
      if (anyState && !t.canTransitionToSelf && t.to == current) continue;
      // A transition with neither an exit time nor a condition would be open at once, so it is not
      // taken.
      if (!t.hasExitTime && t.conditions.empty()) continue;
      // Counted in lengths of the state: an exitTime of 0.75 in a 2 second state opens after 1.5
      // seconds and then stays open.
      if (t.hasExitTime && nt < t.exitTime) continue;
      bool all = true;
      for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
      if (!all) continue;
      const int target = controller_->FindState(t.to);
      if (target < 0) continue;
      // Triggers are used up only here, once the transition is certain to be taken; one that fails
      // a condition or names no state leaves them set. This comes before Exit and Enter, so a
      // trigger set by a behaviour during the switch survives.
      for (const AnimatorCondition& c : t.conditions) {
        const int p = controller_->FindParameter(c.parameter);
        if (p >= 0 && static_cast<size_t>(p) < l.values.size() &&
            controller_->parameters()[static_cast<size_t>(p)].type == ParameterType::Trigger)
          l.values[static_cast<size_t>(p)] = 0.0f;
      }
      ++l.transitions;
      Exit();
      Enter(target, 0);
      return true;
    }
  return false;
}

void Animator::Pose() {
  const Live& l = live_.value;
  if (!controller_ || l.state < 0) return;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(l.state)];
  if (!s.clip) return;
  float t = l.time;
  // A parameter of 0.25 on a 4 second state samples the clip at 1 second.
  if (!s.timeParameter.empty()) t = normalizedTime() * s.Length();
  s.clip->Sample(entity(), t);
}

void Animator::Advance(float seconds) {
  Live& l = live_.value;
  if (!controller_ || l.state < 0) return;
  // Must come before the state is read below, as an entering behaviour may switch to another one.
  if (l.pendingEnter) Enter(l.state, 0);
  const AnimatorState& s = controller_->states()[static_cast<size_t>(l.state)];
  const float before = l.time;
  // The state's speed comes on top of the animator's own, which AnimationSystem has already
  // applied to seconds.
  l.time += seconds * s.speed;
  // Covers the time just passed, excluding before and including the new time, so successive frames
  // neither repeat nor skip an event. A state driven by a parameter fires none, since the clock
  // does not set its pose.
  if (s.clip && s.timeParameter.empty()) s.clip->FireEvents(entity(), before, l.time);
  auto& list = BehavioursOf(l.state);
  for (auto& b : list) Runtime::Guard(*this, "OnStateUpdate", [&] { b->OnStateUpdate(*this, s); });
  TryTransitions();
  // Posing last shows the state chosen this frame, even right after a transition.
  Pose();
}

}  // namespace engine
