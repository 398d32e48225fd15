#pragma once

#include "engine/core/Component.h"

// A caption that fades with the figure it belongs to: after the frame's tweens, its own picture or
// text takes the alpha of its parent's, so a number's caption rises and fades out with it.
class FadeWith : public engine::Component {
 public:
  void AfterUpdate() override;
};
