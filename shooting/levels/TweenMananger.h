#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class TweenStateBasic;

// The registry of motion scripts (and bare tweens) that two debug keys pause and resume all at
// once. Static: it lives for the process; entries whose script is gone are dropped as met.
class TweenMananger {
 public:
  // The lists, each made when the class is first used (null after RemoveAll).
  static std::unique_ptr<std::vector<engine::Ref<TweenStateBasic>>> Tweens;
  static std::unique_ptr<std::vector<engine::Tween>> tweens;

  // Adds the script (or tween) unless it is already there; makes the list when missing.
  static void AddTwensEvent(TweenStateBasic* t);
  static void AddTwensEvent(const engine::Tween& t);
  static void DesTween(TweenStateBasic* t);
  // Pauses every registered script and bare tween, dropping destroyed or finished ones.
  static void StopTween();
  // Resumes every registered script and bare tween, dropping finished bare tweens.
  static void PlayTween();
  static void InstanceThis();
  static void RemoveAll();
};
