#pragma once

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"
#include "merge/SignInPool.h"

// The seven-day sign-in: once per calendar day the day's diamonds of the cycle, or twice as many
// for a rewarded video, paid through the reward panel. The cycle position (`SignInTimes`) and
// the last sign-in (`LastSignInDay`) are in the save; the cycle is as long as the sign-in pool.
class SignInPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  SignInPanel() = default;
  // A copy holds the template's references, none of the original's days, wait or listener.
  SignInPanel(const SignInPanel& other);

  engine::Ref<engine::ui::Button> btn_Close, btn_SignIn, btn_Double;
  engine::Ref<engine::Entity> btn_DoubleGray;
  engine::Ref<engine::ui::Text> text_Welcome;
  // Parent of the day items: "DayText", "DiamondText", "Kuang" (the day to take) and "Mask" (taken).
  engine::Ref<engine::Entity> SignInPool;
  std::vector<engine::Ref<engine::Transform>> SignInItem;
  std::shared_ptr<CompoundInterface::SignInPool> signinpool;
  bool CanSignIn = false;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Today's sign-in still open or done, and the buttons that follow from it.
  void ComputeTime();
  void SignIn();
  void Double();
  void Close();
  // The doubled sign-in, when the video's reward is granted.
  void CallBack();
  // The end of the wait for a video.
  void WaitEnd();

  // Now's calendar date is later than the last sign-in's: a set-back clock opens nothing.
  static bool IsNewDay(const engine::DateTime& now, const engine::DateTime& last);
  // The next day's row: `SignInTimes`, or 0 when that names no row of the pool.
  int DayIndex() const;
  bool VideoWaiting() const { return videoWait_.running(); }

 private:
  void Init();
  // The days' texts from the pool, the frame on the day to take and the covers on those taken.
  void BuildDays();
  // Takes today's sign-in for `times` the day's diamonds; nothing when today's was taken.
  void Take(int times);
  // The frame on the day to take next and the covers on the days before it.
  void ShowMarks() const;
  void ShowMark(int day, const char* mark, bool on) const;
  int DayCount() const;

  bool inited_ = false;
  bool listening_ = false;
  engine::RoutineHandle videoWait_;
};
