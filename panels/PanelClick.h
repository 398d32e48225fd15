#pragma once

#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/PanelBase.h"

// A plain click binding (the press released over the button, whatever the click gate says), as
// the leaderboard, settings and developer panels bind some of their buttons. A panel's button
// does nothing while the panel is off the stack (closing, closed); a component that is no stacked
// panel (the home screen's name editor) takes every click its button gets.
class PanelClick {
 public:
  template <class C>
  static void Bind(C& owner, const engine::Ref<engine::ui::Button>& button, void (C::*op)()) {
    engine::ui::Button* b = button.Get();
    if (!b) return;
    engine::Ref<C> self(&owner);
    b->onClick().Add([self, op] {
      if (C* c = self.Get(); c && Takes(*c)) (c->*op)();
    });
  }

  template <class C>
  static bool Takes(const C& owner) {
    if constexpr (std::is_base_of_v<PanelBase, C>)
      return owner.OnPanelStack();
    else
      return true;
  }
};
