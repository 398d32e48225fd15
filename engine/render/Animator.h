#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Fresh.h"

namespace engine {

enum class AnimatorUpdate { Normal, UnscaledTime };

// Runs a controller on its entity: parameters, the current state's clock, transitions and
// state behaviours. Updated once a frame after Update and the routines (before tweens and
// AfterUpdate) on game time, or on real time with AnimatorUpdate::UnscaledTime, times `speed`.
// Enabling it (or setting a controller) starts over: parameters at their defaults, the default
// state entered on the next update.
class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator&) = default;

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  void SetController(std::shared_ptr<AnimatorController> controller);

  float speed = 1.0f;
  AnimatorUpdate updateMode = AnimatorUpdate::Normal;

  // Unknown names and type mismatches change nothing and log one warning per name.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Switches to the state now (its exit and enter behaviours run now), at a normalized time.
  // Returns false (and logs) when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0);

  // The current state (empty before a controller is set).
  std::string currentState() const;
  bool IsInState(std::string_view state) const { return currentState() == state; }
  // Time in the state over its length; counts past 1 (loops), or the time parameter's value.
  float normalizedTime() const;
  float stateTime() const { return live_->time; }
  float currentStateLength() const;
  // Transitions fired since the controller was set (tests and counters).
  int transitionCount() const { return live_->transitions; }

  // Advances by `seconds` of animator time (the frame system calls this with the frame's
  // delta for the update mode, times speed).
  void Advance(float seconds);

  // This animator's behaviour of a type, in any state.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& list : live_->behaviours)
      for (const auto& b : list)
        if (T* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Live {
    std::vector<float> values;
    int state = -1;
    float time = 0;
    bool pendingEnter = false;
    bool entered = false;
    int transitions = 0;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;
  };
  void Rebind();
  std::vector<std::unique_ptr<StateBehaviour>>& BehavioursOf(int state);
  int Param(std::string_view name, ParameterType expected, bool allowTrigger = false) const;
  bool Holds(const AnimatorCondition& c) const;
  bool TryTransitions();
  void Enter(int state, float time);
  void Exit();
  void Pose();
  void Warn(std::string_view name, std::string_view what) const;

  std::shared_ptr<AnimatorController> controller_;
  Fresh<Live> live_;
  mutable Fresh<std::set<std::string, std::less<>>> warned_;
};

}  // namespace engine
