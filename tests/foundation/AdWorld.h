#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AdSimulator.h"
#include "foundation/ADMgr.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"

// A runtime with the ad simulator (no countdowns, two-frame loads) and a started ad wrapper on
// it, its first video and interstitial loaded.
struct AdWorld {
  engine::Runtime rt;
  engine::AdSimulator sdk{rt, {2, 0, 0, 0}};
  ADMgr* ads = nullptr;

  explicit AdWorld(bool videoFill = true) {
    GameGlobals::ResetAll();  // a world made twice in one test starts afresh each time
    // A fixed wall clock on a whole second.
    engine::Clock::SetIso("2026-12-18T10:00:00+01:00");
    sdk.SetVideoFill(videoFill);
    ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
    ads->UseSdk(&sdk);
    rt.StepFrames(6);
  }
  // Quitting first lets the wrapper unsubscribe while the simulator still exists.
  ~AdWorld() {
    if (!rt.quitting()) rt.Quit();
    GameGlobals::ResetAll();
  }

  // Frames until nothing more is on its way from the SDK.
  void Settle(int frames = 20) { rt.StepFrames(frames); }
  size_t Delivered(engine::AdEvent event) const {
    size_t n = 0;
    for (const auto& note : sdk.delivered())
      if (note.event == event) ++n;
    return n;
  }
};

// A panel that hands a reward to the wrapper and counts what it was paid.
class RewardOwner : public engine::Component {
 public:
  int paid = 0;
  void Ask(ADMgr& ads) {
    ads.ShowRewardedVideo(this, [this] { ++paid; });
  }
};
