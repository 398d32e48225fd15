#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A developer's probe: a click on its object writes a fixed line to the error log.
class DebugText : public engine::Component {
 public:
  static constexpr const char* kClickLine = "dsadsadsa";
  DebugText() = default;
  DebugText(const DebugText&) = default;
  void OnFirstFrame() override;
  // Logs "111111" for index 0, "222222" for 1, and an error naming any other index.
  void LogIndex(int index) const;

  engine::Ref<engine::Transform> tar;
  float speed = 0;
};
