#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"
#include "merge/LuckyWheelPool.h"

// The lucky wheel: a spin for 5 diamonds or for one of three video spins (refilled 8 hours after
// the first of them), six sectors drawn by the table's weights, four turns and the stop angle
// over about 200 frames, then the sector's fixed reward and the result pop-up.
class RotateWheelPanel : public PanelBase {
 public:
  static constexpr int kSectors = 6;
  static constexpr int kSpinPrice = 5;
  static constexpr int kVideoSpins = 3;
  static constexpr double kWindowHours = 8;

  std::shared_ptr<engine::Sprite> Gray, Orange;
  engine::Ref<engine::Entity> btn_Close, btn_Get, btn_Free, btn_FreeGray;
  engine::Ref<engine::Transform> Wheel;
  engine::Ref<engine::Entity> RewardPanel;  // the result pop-up inside this panel
  engine::Ref<engine::ui::Text> textReward;
  engine::Ref<engine::Entity> btn_CloseReward, btn_GeteReward;
  std::vector<engine::Ref<engine::ui::Image>> rewardIconList;
  int lastOpen = 0;
  std::vector<engine::Ref<engine::ui::Text>> text_Wheel;
  std::shared_ptr<CompoundInterface::LuckyWheelPool> LuckyPool;
  std::array<float, kSectors> minEuler{-27.6f, 31.6f, 91.6f, 151.6f, 211.6f, 271.6f};
  int whtchReward = 0;
  float TotalZEuler = 0;
  engine::Ref<engine::Entity> FreeTimesInfo;  // not read
  engine::Ref<engine::ui::Text> lastTimes, lastTime;
  bool siBeginCalculateTime = false;
  std::string leftTime;
  engine::TimeSpan timeSpan;
  int getRan = 0;
  int totalAdd = 0;
  bool isRotate = false;

  RotateWheelPanel() = default;
  // A copy holds the template's references, none of the original's spin.
  RotateWheelPanel(const RotateWheelPanel& other);

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void Update() override;
  void OnEnter() override;
  void OnExit() override;
  void OnPause() override;
  void OnResume() override;

  void Rotate(bool IsAd);
  void WatchVideo();
  void zhongjie();
  void WaitEnd();
  bool HaveOverLimitTime() const;
  void ReFreshUIText();
  void GetReward();
  void OpenRewardPanel();
  void CloseRewardPanel();
  void Close();

  // The sector of a draw of 1..100: the first whose running weight reaches it; `previous` when
  // none does.
  static int DrawSector(const CompoundInterface::LuckyWheelPool& pool, int draw, int previous);
  // The countdown text of a time left, "hh:mm:ss".
  static std::string Countdown(const engine::TimeSpan& left);
  // The degrees turned by the spin so far (its frames' sum).
  float spunDegrees() const { return spun_; }

 private:
  void Init();
  // The entry's refill, countdown and button look (without the opening animation).
  void Refill();
  engine::Routine waitToRotate();
  bool Open() const;
  bool inited_ = false;
  float spun_ = 0;
  int busListener_ = 0;
};
