#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Secret.h"

// Starts the install-attribution analytics SDK when it first becomes active, with the
// developer key and app identifier of the platform settings (these defaults otherwise).
class AfController : public engine::Component {
 public:
  engine::Secret devKey{"Hn7TqLp2ZrXv9KdMb4YcFs"};
  std::string appId = "com.zarnok.game";

  void OnFirstFrame() override;
};
