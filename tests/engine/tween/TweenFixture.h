#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

// A runtime, an entity that owns the tweens, a float to animate and a log of callbacks.
class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    engine::Time::SetTimeScale(1);
    owner = engine::Entity::Create("owner");
  }
  ~TweenFixture() override { engine::Time::SetTimeScale(1); }

  // A linear tween of `value` to `end`.
  engine::Tween Linear(float end, float duration) {
    return engine::tween::To(
               owner, [this] { return value; }, [this](const float& v) { value = v; }, end, duration)
        .Ease(engine::Easing::Linear);
  }
  // Records every callback of the tween under a name.
  void Record(engine::Tween t, const std::string& name) {
    t.WhenStarted([this, name] { log.push_back(name + ":start"); })
        .WhenLoopDone([this, name] { log.push_back(name + ":loop"); })
        .WhenDone([this, name] { log.push_back(name + ":done"); })
        .WhenKilled([this, name] { log.push_back(name + ":kill"); });
  }

  engine::Runtime rt;
  engine::Entity* owner = nullptr;
  float value = 0;
  std::vector<std::string> log;
};
