#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "foundation/UIEventListener.h"

// Base of every home-screen panel. PanelManager calls the four operations as the panel is pushed,
// covered, uncovered and popped; a panel class overrides them and calls the base version unless
// it means to skip the open and close animations.
class PanelBase : public engine::Component {
 public:
  // The engine's application-pause hook keeps its name beside the panel's own pause step.
  using engine::Component::OnPause;

  // Two grade-1 panels never stand on top of each other.
  int PanelGrading = 0;
  engine::Color color_Green{53.0f / 255.0f, 201.0f / 255.0f, 89.0f / 255.0f, 1.0f};
  engine::Color color_Grey{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
  engine::Color color_Orange{255.0f / 255.0f, 194.0f / 255.0f, 0.0f, 1.0f};

  PanelBase() = default;
  // A copy has none of the original's running animations.
  PanelBase(const PanelBase& other);

  // Pushed without `once`: opens with ToBig and marks a panel open.
  virtual void OnEnter();
  // Another panel was pushed over this one.
  virtual void OnPause();
  // The panel above this one was popped.
  virtual void OnResume();
  // Popped: closes with ToSmall and marks no panel open.
  virtual void OnExit();

  // Scale 1, then every direct child grows from 0 to 1 in 0.2 s (out-back).
  void ToBig();
  // Every direct child shrinks to 0 in 0.2 s (in-back); each one that finishes sets the whole
  // panel's scale to 0. The panel stays active.
  void ToSmall();

  // What closing a panel stops besides its exit step: the routines of every component below it
  // and the panel's own timers, so waits and countdowns never outlive the open panel.
  void StopPanelRoutines();

  // The running open or close animations (tests read them).
  size_t RunningScaleTweens() const;

  // The panel stands on the panel manager's stack: open, perhaps covered by another.
  bool OnPanelStack() const;

 protected:
  // Binds a button's press to one of the panel's operations; a closed panel takes no input.
  template <class P>
  void PressWhileOpen(const engine::Ref<engine::ui::Button>& button, void (P::*op)()) {
    engine::Ref<P> self(static_cast<P*>(this));
    UIEventListener::OnPress(button ? &button->entity() : nullptr, [self, op] {
      if (P* p = self.Get(); p && p->OnPanelStack()) (p->*op)();
    });
  }

 private:
  // A new animation first kills the one still running, so a panel re-opened while it is closing
  // ends fully open.
  void KillScaleTweens();

  std::vector<engine::Tween> scaleTweens_;
};
