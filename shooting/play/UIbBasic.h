#pragma once

#include "engine/core/Component.h"
#include "foundation/PanelType.h"

// A panel of the shooting scenes' own panel system; the panel manager sets its kind when it
// creates it.
class UIbBasic : public engine::Component {
 public:
  GamEnum::PanelType PanelType = GamEnum::PanelType::One;

  virtual void OPenPnael() = 0;
  virtual void ClosePanel() = 0;
  virtual void ResetPnael() = 0;
  virtual void EventAdd() = 0;

 protected:
  UIbBasic() = default;
  UIbBasic(const UIbBasic&) = default;
};
