#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/ADMgr.h"
#include "foundation/Help.h"

// A panel's video button and its grey twin, as the sign-in and VIP panels offer them: with a
// video loaded the tap plays it and hands the panel's reward to the ad wrapper (run only while
// the panel lives); with none the button greys and the video wait runs on the panel, so it ends
// when the panel closes; without an ad wrapper the tap does nothing.
class PanelVideo {
 public:
  template <class P>
  static void Offer(P& panel, engine::Entity* button, engine::Entity* grey, engine::RoutineHandle& wait,
                    void (P::*reward)(), void (P::*waitEnd)()) {
    ADMgr* ads = ADMgr::instance.Get();
    if (!ads) return;
    engine::Ref<P> self(&panel);
    if (ads->GetVideo) {
      ads->ShowRewardedVideo(&panel, [self, reward] {
        if (P* p = self.Get()) (p->*reward)();
      });
      return;
    }
    Help::SetBtnState(false, button, grey);
    panel.StopRoutine(wait);
    wait = panel.StartRoutine(kWaitRoutine, Help::WaitToShowVideo([self, waitEnd] {
                                if (P* p = self.Get()) (p->*waitEnd)();
                              }));
  }

  // The ad wrapper has a video ready.
  static bool Ready() {
    ADMgr* ads = ADMgr::instance.Get();
    return ads && ads->GetVideo;
  }

  static constexpr const char* kWaitRoutine = "WaitToShowVideo";
};
