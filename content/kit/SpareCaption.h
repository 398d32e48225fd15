#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// A button's caption for the state no other caption names: after the frame's steps it shows
// exactly when none of `others` shows, so a button whose panel shows a caption only for some of
// its states ("IN USE", "LOCKED") is never blank and never wears two captions at once.
class SpareCaption : public engine::Component {
 public:
  engine::Ref<engine::Entity> caption;
  std::vector<engine::Ref<engine::Entity>> others;

  void AfterUpdate() override;
};
