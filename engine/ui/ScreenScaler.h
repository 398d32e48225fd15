#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Scales its canvas from a reference resolution to the screen: matching width (0), height (1)
// or a blend in between, weighed in log space so that a blend of halving and doubling is 1.
class ScreenScaler : public Component {
 public:
  ScreenScaler() = default;
  ScreenScaler(const ScreenScaler&) = default;

  const Vector2& referenceResolution() const { return reference_; }
  void SetReferenceResolution(const Vector2& r);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // Expanding: the whole reference screen shows at any screen shape (the smaller of the width
  // and height ratios), the rest of the screen is extra room around it; the match is not used.
  bool expand() const { return expand_; }
  void SetExpand(bool on);
  float ScaleFactor(float screenWidth, float screenHeight) const;
  // For the current screen size.
  float scaleFactor() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void RefreshCanvas();
  Vector2 reference_{1080, 1920};
  float match_ = 0;
  bool expand_ = false;
};

}  // namespace engine::ui
