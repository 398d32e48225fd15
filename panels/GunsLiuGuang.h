#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// Sets the flowing-light parameters on every material under it, once, when it first becomes active.
class GunsLiuGuang : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> rs;
  float width = 0, intervalTime = 0, offestX = 0, loopOnecTime = 0;

  GunsLiuGuang() = default;
  GunsLiuGuang(const GunsLiuGuang& other)
      : engine::Component(other),
        width(other.width),
        intervalTime(other.intervalTime),
        offestX(other.offestX),
        loopOnecTime(other.loopOnecTime) {}

  void OnFirstFrame() override;
};
