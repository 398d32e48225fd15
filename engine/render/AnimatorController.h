#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

class Animator;
struct AnimatorState;

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultValue = 0;  // floats, ints (whole), bools (0 or 1)
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

// Leaves `from` (or any state, when `from` is empty) for `to` when every condition holds and,
// with an exit time, once the state's normalized time has reached it. Transitions are tried in
// the order they were added, any-state ones first; at most one fires per update. The triggers
// among its conditions are consumed when it fires.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  bool canTransitionToSelf = true;  // any-state transitions only

  AnimatorTransition& When(std::string_view parameter, ConditionMode mode, float threshold = 0);
  AnimatorTransition& If(std::string_view parameter) { return When(parameter, ConditionMode::If); }
  AnimatorTransition& IfNot(std::string_view parameter) { return When(parameter, ConditionMode::IfNot); }
  AnimatorTransition& Greater(std::string_view p, float v) { return When(p, ConditionMode::Greater, v); }
  AnimatorTransition& Less(std::string_view p, float v) { return When(p, ConditionMode::Less, v); }
  AnimatorTransition& Equals(std::string_view p, int v) {
    return When(p, ConditionMode::Equals, static_cast<float>(v));
  }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
};

// Code run by an animator as it enters, stays in and leaves a state. Each animator gets its own
// instances, made from the state's factories when the controller is set.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorState& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorState& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorState& /*state*/) {}
};

struct AnimatorState {
  using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // optional: what the state poses
  float length = 1.0f;                  // seconds, when there is no clip
  float speed = 1.0f;
  bool loop = false;  // without a clip; a clip's own loop flag otherwise
  // When set, a float parameter gives the state's normalized time instead of the clock.
  std::string timeParameter;
  std::vector<BehaviourFactory> behaviours;

  float Length() const { return clip && clip->length() > 0 ? clip->length() : length; }
  bool Loops() const { return clip ? clip->loop() : loop; }
  template <class T, class... Args>
  AnimatorState& AddBehaviour(Args... args) {
    behaviours.push_back([args...]() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(args...); });
    return *this;
  }
};

// An animator's asset: parameters, states (the first added is the default unless one is named)
// and transitions. Shared by every animator that uses it; never changed by them (content
// builds it before use; editing one in use changes every animator on it).
class AnimatorController {
 public:
  AnimatorController() = default;
  explicit AnimatorController(std::string_view name) : name_(name) {}

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }

  void AddParameter(std::string_view name, ParameterType type, float defaultValue = 0);
  AnimatorState& AddState(std::string_view name, float length = 1.0f);
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to) { return AddTransition({}, to); }
  void SetDefaultState(std::string_view name) { defaultState_ = name; }

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  std::deque<AnimatorState>& states() { return states_; }
  std::deque<AnimatorTransition>& transitions() { return transitions_; }
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int defaultStateIndex() const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  std::string defaultState_;
};

}  // namespace engine
