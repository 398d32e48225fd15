#pragma once

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"
#include "merge/AchievementPool.h"
#include "merge/DailyMissionPool.h"

// Daily missions and achievements. The daily tab: three rewarded videos pay 5 diamonds and five
// merges pay 20000 coins, each once a calendar day. The achievement tab lists the achievements,
// each a count of guns of one level, paying diamonds once when reached; done rows lead, claimed
// rows sit at the bottom. Red points on the tabs show what waits to be claimed.
class MissionPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  static constexpr int kAchievementRows = 46;
  static constexpr int kVideoGoal = 3;
  static constexpr int kMergeGoal = 5;
  static constexpr int kVideoDiamonds = 5;
  static constexpr double kMergeCoins = 20000;
  static constexpr float kListDelay = 0.22f;

  std::shared_ptr<engine::Sprite> yellowImage, grewImage, blueBtn, grayBtn;
  engine::Ref<engine::ui::Button> btn_Close, btn_Daily, btn_Achievement;
  engine::Ref<engine::Entity> DailyPanel, AchievementPanel;
  engine::Ref<engine::Entity> AchievementItem;
  engine::Ref<engine::Transform> AchievementContent;
  engine::Ref<engine::Transform> VideoItem, ComposeItem;  // not read
  engine::Ref<engine::ui::Button> btn_VideoGet, btn_MergeGet;
  engine::Ref<engine::Entity> VideoHaveGet, MergeHaveGet;
  engine::Ref<engine::ui::Slider> Slider_Video, Slider_Merge;
  engine::Ref<engine::ui::Text> text_VideoPercent, text_MergePercent;
  std::vector<engine::Ref<engine::Transform>> AchieveList;
  std::shared_ptr<engine::Sprite> star_Yellow;
  std::shared_ptr<CompoundInterface::DailyMissionPool> Daily;
  std::shared_ptr<CompoundInterface::AchievementPool> achievement;
  engine::Ref<engine::Entity> point1, point2;
  bool haveAchievementNoGet = false;
  bool haveDailyMissionNoGet = false;
  std::vector<engine::Ref<engine::Transform>> needFresh;

  MissionPanel() = default;
  // A copy holds the template's references and pictures, none of the original's rows.
  MissionPanel(const MissionPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void Close();
  void CLickDailyAndAchieve(int whitch);
  void GetVideoReward();
  void GetMergeReward();
  // The claim button of achievement row `index` (the table's row).
  void GetDiamond(int index);
  void ResetRedPoint();
  void FreshAchievemnt();

  // The built row of table row `index`, or null (skipped or not built).
  engine::Transform* RowOf(int index) const;
  // How many achievement rows the panel builds for a table of `tableRows`.
  static int RowCount(size_t tableRows);
  // The day of `now` is a later calendar date than the stored claim's.
  static bool NewDay(const engine::DateTime& now, const engine::DateTime& claimed);

 private:
  void Init();
  bool Open() const { return OnPanelStack(); }
  void FreshDaily();
  void GetAchieveItem();
  // Bar, text and button picture of a row from the save's counts; true when its bar is full.
  bool ShowProgress(engine::Transform& row, const CompoundInterface::AchievementData& data);
  int Progress(const CompoundInterface::AchievementData& data) const;
  bool Claimed(int index) const;
  engine::Routine waitToSetPos();

  bool inited_ = false;
  // By table row: the built row (null for a row skipped).
  std::vector<engine::Ref<engine::Transform>> rows_;
};
