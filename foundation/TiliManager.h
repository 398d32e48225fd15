#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The stamina meter. Stamina lives in the preferences ("tili", written at once on every change);
// below 50 one point comes back per 1800 s of game time (the seconds counted so far are kept in
// "tempTime"). Every shot and every merge spends a point; at 0 the meter pauses the game (time
// scale 0) and offers a rewarded video for 20 points, shown through the ad wrapper (ADMgr) with
// the reward bound to the meter.
//
// While the offer holds the pause, other code must not set the time scale itself: it asks
// RequestTimeScale, which records the wish and applies it when the offer closes.
class TiliManager : public engine::Component {
 public:
  static constexpr const char* kTiliKey = "tili";
  static constexpr const char* kTempTimeKey = "tempTime";
  static constexpr int kMaxTili = 50;
  static constexpr float kSecondsPerPoint = 1800.0f;
  static constexpr int kVideoReward = 20;
  // Videos may raise stamina past 50; the stored value is held at most here (and at least 0).
  static constexpr int kTiliCeiling = 1'000'000;
  static constexpr float kBarSeconds = 3.0f;

  TiliManager() = default;
  // Copies the authored fields; a copy holds no pause and binds its own buttons.
  TiliManager(const TiliManager& other);

  engine::Ref<engine::ui::Text> leftTime_text;
  float tempTime = 0;
  bool jishi = false;
  float recordTime = 0;
  engine::Ref<engine::Entity> tiliSlider;
  engine::Ref<engine::ui::Image> tiliValue;
  engine::Ref<engine::Entity> watchrvpanel;
  engine::Ref<engine::ui::Button> rvpanelClose_btn;
  engine::Ref<engine::ui::Button> watchRv_btn;
  float showTimer = 0;
  bool startTimer = false;
  engine::DateTime span = engine::DateTime::FromFields(2020, 1, 1, 1, 1, 1);

  // The stored stamina (default 50).
  static int tili();
  static void SetTili(int value);

  // The meter of the loaded scenes, or null.
  static TiliManager* Find();

  // Sets the game's time scale, unless an empty meter holds the game paused: then `scale`
  // becomes the value restored when the refill offer closes, and the pause stays.
  static void RequestTimeScale(float scale);
  // True while a meter's refill offer holds the game paused.
  static bool PauseHeld();

  // The countdown text below full: the time left to 50 points as "HH:mm:ss", in whole hours
  // past a day too (24 h 30 min reads 24:30:00).
  static std::string CountdownText(int stamina, float countedSeconds);

  void OnFirstFrame() override;
  void Update() override;
  void OnDestroyed() override;

  void AddTili(int n);
  void ShowRVgetTili();
  void SaveTime();

  // The refill offer's two buttons.
  void CloseOffer();
  void WatchOffer();

 private:
  void SetFill();
  void EndPause();
  void OnVideoReward();

  bool pausing_ = false;   // this meter holds the game paused
  float resumeScale_ = 1;  // the time scale to restore when the offer closes
  bool bound_ = false;
};
