/*
 * Builds a controller's lists and looks names up in them by linear search, giving -1 for an
 * unknown name. Transitions store state names rather than indices and nothing here checks them, so
 * they may be added before the states they mention.
 */
#include "engine/render/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(std::string_view parameter, ConditionMode mode, float threshold) {
  conditions.push_back(AnimatorCondition{std::string(parameter), mode, threshold});
  return *this;
}

// Redefining a parameter overwrites its slot, so its index and those of the others stay the same.
void AnimatorController::AddParameter(std::string_view name, ParameterType type, float defaultValue) {
  const int existing = FindParameter(name);
  if (existing >= 0) {
    parameters_[static_cast<size_t>(existing)] = AnimatorParameter{std::string(name), type, defaultValue};
    return;
  }
  parameters_.push_back(AnimatorParameter{std::string(name), type, defaultValue});
}

// The returned reference survives later AddState calls because a deque's push_back moves no
// elements. Names are not checked for duplicates: FindState gives the first match.
AnimatorState& AnimatorController::AddState(std::string_view name, float length) {
  AnimatorState s;
  s.name = name;
  s.length = length;
  states_.push_back(std::move(s));
  return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A default name that matches no state falls back to the first one added.
int AnimatorController::defaultStateIndex() const {
  if (states_.empty()) return -1;
  const int named = defaultState_.empty() ? -1 : FindState(defaultState_);
  return named >= 0 ? named : 0;
}

}  // namespace engine
