/*
 * Runs the first-run guide from the saved NowStep: ShowStep raises an overlay, moves its finger
 * and, for steps 1, 2, 3 and 5, starts a routine that takes the overlay down once NowStep has
 * moved on. Three events, listened to from the first frame until destruction, advance the step or
 * bring up overlays 4 and 5. The fingers share the one tween in move, so a new finger has to stop
 * the previous one first.
 */
#include "panels/TutorialPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTransform.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "panels/GuideMask.h"
#include "panels/SelectPanel.h"

namespace {
// The offset is added to the finger's resting position, and seconds is the length of one pass.
struct FingerMotion {
  engine::Vector3 by;
  float seconds;
  engine::LoopType loop;
  engine::Easing ease;
};

FingerMotion MotionOf(int step) {
  using L = engine::LoopType;
  using E = engine::Easing;
  switch (step) {
    case 0:
      return {{0, 59, 0}, 1, L::Yoyo, E::Linear};
    case 1:
      return {{0, -100, 0}, 1, L::Yoyo, E::Linear};
    case 2:
      // Restart sends the finger back to its resting place after a pass, so it shows a one-way
      // drag, while the yoyo steps travel back along the same path.
      return {{270, 0, 0}, 2, L::Restart, E::OutQuad};
    case 3:
      return {{0, 20, 0}, 0.3f, L::Yoyo, E::OutQuad};
    case 4:
      return {{0, 59, 0}, 1, L::Yoyo, E::Linear};
    default:
      return {{0, -20, 0}, 1, L::Yoyo, E::Linear};
  }
}
}  // namespace

// Resting positions and listening_ keep their defaults, so a copy records its own positions and
// registers its own listeners on its first frame.
TutorialPanel::TutorialPanel(const TutorialPanel& other)
    : PanelBase(other),
      Finger0(other.Finger0),
      Finger1(other.Finger1),
      Finger2(other.Finger2),
      Finger3(other.Finger3),
      Finger4(other.Finger4),
      Finger5(other.Finger5),
      Step0Obj(other.Step0Obj),
      Step1Obj(other.Step1Obj),
      Step2Obj(other.Step2Obj),
      Step3Obj(other.Step3Obj),
      Step4Obj(other.Step4Obj),
      Step5Obj(other.Step5Obj) {}

// Null stands for both a step outside 0 to 5 and an unset reference, so callers need one test.
engine::Entity* TutorialPanel::StepObj(int step) const {
  const engine::Ref<engine::Entity>* objs[] = {&Step0Obj, &Step1Obj, &Step2Obj, &Step3Obj, &Step4Obj, &Step5Obj};
  return step >= 0 && step < kSteps ? objs[step]->Get() : nullptr;
}

engine::Entity* TutorialPanel::Finger(int step) const {
  const engine::Ref<engine::Entity>* fingers[] = {&Finger0, &Finger1, &Finger2, &Finger3, &Finger4, &Finger5};
  return step >= 0 && step < kSteps ? fingers[step]->Get() : nullptr;
}

// A reference cannot be null, so a step out of range falls back to step 0's vector; StartFinger
// leaves before that because Finger returns null.
engine::Vector3& TutorialPanel::FingerVec(int step) {
  engine::Vector3* vecs[] = {&fingerVec, &fingerVec1, &fingerVec2, &fingerVec3, &fingerVec4, &fingerVec5};
  return *vecs[step >= 0 && step < kSteps ? step : 0];
}

void TutorialPanel::OnFirstFrame() {
  for (int s = 0; s <= 3; ++s)
    if (engine::Entity* obj = StepObj(s)) obj->SetActive(false);
  // Has to come before ShowStep below: StartFinger puts the finger at the recorded position, which
  // is zero until now.
  for (int s = 0; s < kSteps; ++s)
    if (engine::Entity* finger = Finger(s)) FingerVec(s) = finger->transform().localPosition();
  const SaveDataCom& save = SaveDataCom::Instance();
  if (!save.HaveComputeEnterGame) {
    engine::GameLog::Error("SaveDataCom.Instance.NowStep==" + std::to_string(save.NowStep));
    if (save.NowStep >= 0 && save.NowStep <= 3) ShowStep(save.NowStep);
  }
  ComEventCenter::AddListener<ComPanelType>(ComEventTypeEnum::GuideOpenPanel,
                                            CallBack<ComPanelType>(this, &TutorialPanel::WhenOpenPanel));
  ComEventCenter::AddListener<bool>(ComEventTypeEnum::GuideToTapShoot,
                                    CallBack<bool>(this, &TutorialPanel::TapToShootInSelect));
  ComEventCenter::AddListener<>(ComEventTypeEnum::OpenRotatePanelGuide, CallBack<>(this, &TutorialPanel::Step5));
  listening_ = true;
}

void TutorialPanel::OnDestroyed() {
  // A panel destroyed before its first frame has registered nothing.
  if (!listening_) return;
  ComEventCenter::RemoveListener<ComPanelType>(ComEventTypeEnum::GuideOpenPanel,
                                               CallBack<ComPanelType>(this, &TutorialPanel::WhenOpenPanel));
  ComEventCenter::RemoveListener<bool>(ComEventTypeEnum::GuideToTapShoot,
                                       CallBack<bool>(this, &TutorialPanel::TapToShootInSelect));
  ComEventCenter::RemoveListener<>(ComEventTypeEnum::OpenRotatePanelGuide, CallBack<>(this, &TutorialPanel::Step5));
}

void TutorialPanel::OnEnter() { PanelBase::OnEnter(); }
void TutorialPanel::OnPause() { PanelBase::OnPause(); }
void TutorialPanel::OnResume() {
  move.Kill(false);
  PanelBase::OnResume();
}
void TutorialPanel::OnExit() { PanelBase::OnExit(); }

void TutorialPanel::StartFinger(int step) {
  engine::Entity* finger = Finger(step);
  if (!finger) return;
  move.Kill(false);
  const engine::Vector3 from = FingerVec(step);
  // Starting from the recorded place keeps offsets from piling up when a step is shown again: with
  // a resting y of 10, step 0 moves between 10 and 69.
  finger->transform().SetLocalPosition(from);
  const FingerMotion m = MotionOf(step);
  move = engine::tween::MoveLocal(finger->transform(), from + m.by, m.seconds).Ease(m.ease).Loop(-1, m.loop);
}

void TutorialPanel::ShowStep(int step) {
  engine::Entity* obj = StepObj(step);
  if (!obj) return;
  obj->SetActive(true);
  StartFinger(step);
  // Steps 0 and 4 start no waiting routine; TapToShootInSelect(false) hides overlay 4.
  if (step == 0 || step == 4) return;
  const int next = step == 5 ? 6 : step + 1;
  const bool showNext = step == 1 || step == 2;
  engine::Ref<engine::Entity> held(obj);
  StartRoutine([this, held, next, showNext, step]() -> engine::Routine {
    // The test is "at least", so the wait also ends when NowStep has jumped past the next step.
    co_await engine::Wait::Until([next] { return SaveDataCom::Instance().NowStep >= next; });
    if (engine::Entity* o = held.Get()) o->SetActive(false);
    // Stopped before the next step is shown, because from then on move holds the next finger's
    // tween.
    move.Kill(false);
    if (showNext) ShowStep(step + 1);
  });
}

void TutorialPanel::WhenOpenPanel(ComPanelType panel) {
  SaveDataCom& save = SaveDataCom::Instance();
  if (panel == ComPanelType::RotateWheelPanel) {
    if (save.NowStep != 5) return;
    if (!save.HaveFirstOpenRotatePanel) save.HaveFirstOpenRotatePanel = true;
    // Going from 5 to 6 ends the wait that ShowStep(5) started.
    save.NowStep += 1;
  } else if (panel == ComPanelType::SelectPanel) {
    if (!save.HaveComputeEnterGame) save.NowStep += 1;
  }
}

void TutorialPanel::TapToShootInSelect(bool open) {
  SaveDataCom& save = SaveDataCom::Instance();
  if (!open) {
    if (engine::Entity* obj = Step4Obj.Get()) obj->SetActive(false);
    StartFinger(4);
  } else if (save.NowStep == 4) {
    // Raised to 5 before the overlay appears, so a second call with open true does not show it
    // again.
    save.NowStep += 1;
    // The hole goes over the gun the carousel centres.
    if (PanelManager* panels = PanelManager::Instance())
      if (auto* select = dynamic_cast<SelectPanel*>(panels->GetUI(ComPanelType::SelectPanel)))
        if (select->num_Select >= 0 && select->num_Select < static_cast<int>(select->gunPool.size()))
          if (engine::Entity* obj = Step4Obj.Get())
            if (auto* mask = obj->GetInChildren<GuideMask>(true))
              mask->TargetItem = dynamic_cast<engine::ui::UiTransform*>(
                  select->gunPool[static_cast<size_t>(select->num_Select)].Get());
    ShowStep(4);
  }
  // Set on both paths: from here on opening the gun selection no longer advances NowStep, and
  // OnFirstFrame resumes no overlay.
  save.HaveComputeEnterGame = true;
}

void TutorialPanel::Step5() {
  const SaveDataCom& save = SaveDataCom::Instance();
  if (save.PlayerLevel <= 4 || save.NowStep != 5 || save.HaveFirstOpenRotatePanel) return;
  // Already pointing: the wheel's unlock may be announced more than once.
  if (engine::Entity* obj = Step5Obj.Get(); obj && obj->activeSelf()) return;
  ShowStep(5);
}
