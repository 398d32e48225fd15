#pragma once

#include <array>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/ComPanelType.h"
#include "foundation/PanelBase.h"

// The first-run guide: one overlay per step (start a level, buy, merge, open the gun selection,
// fire the shown gun, open the wheel), each with its pointing finger and a mask whose hole lets
// only the asked widget be touched. Progress is SaveDataCom.NowStep; the steps advance on what the
// home screen reports.
class TutorialPanel : public PanelBase {
 public:
  static constexpr int kSteps = 6;

  engine::Ref<engine::Entity> Finger0, Finger1, Finger2, Finger3, Finger4, Finger5;
  engine::Ref<engine::Entity> Step0Obj, Step1Obj, Step2Obj, Step3Obj, Step4Obj, Step5Obj;
  engine::Vector3 fingerVec{0, 0, 0}, fingerVec1{0, 0, 0}, fingerVec2{0, 0, 0}, fingerVec3{0, 0, 0},
      fingerVec4{0, 0, 0}, fingerVec5{0, 0, 0};
  engine::Tween move;

  TutorialPanel() = default;
  // A copy holds the template's references and none of the original's tweens.
  TutorialPanel(const TutorialPanel& other);

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void WhenOpenPanel(ComPanelType panel);
  void TapToShootInSelect(bool open);
  void Step5();
  // Shows a step's overlay and starts its finger.
  void ShowStep(int step);

  engine::Entity* StepObj(int step) const;
  engine::Entity* Finger(int step) const;

 private:
  engine::Vector3& FingerVec(int step);
  void StartFinger(int step);
  bool listening_ = false;
};
