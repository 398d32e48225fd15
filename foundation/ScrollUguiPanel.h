#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiTransform.h"

// Makes room on tall screens (height at least twice the width): its rectangle's size delta
// becomes (0, -200) on its first frame.
class ScrollUguiPanel : public engine::Component {
 public:
  // Its own rectangle when not set.
  engine::Ref<engine::ui::UiTransform> selfRect;

  ScrollUguiPanel() = default;
  ScrollUguiPanel(const ScrollUguiPanel&) = default;

  void OnFirstFrame() override;

  static bool IsTallScreen(float screenWidth, float screenHeight);
};
