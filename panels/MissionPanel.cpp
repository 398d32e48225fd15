/*
 * Runs the mission panel's tabs, daily rewards and red points over the counts and claim marks in
 * SaveDataCom. Init binds the buttons and builds the achievement rows once; each OnEnter then
 * redraws the daily tab, restarts the delayed list display, refreshes the rows and recomputes the
 * red points. A claim checks the save, records itself there, pays through ComposeGameController
 * and broadcasts setRedPoint. The pools are fetched in Init, so they must be ready on the
 * controller before the panel first opens.
 */
#include "panels/MissionPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "panels/ListWindow.h"
#include "panels/RowParts.h"

namespace {

// StopRoutines and StartRoutine must use the same name, or a reopened panel would not cancel its
// earlier wait.
constexpr const char* kListRoutine = "waitToSetPos";
constexpr int kDailyPage = 1;

void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}

// A missing button gives an empty reference, which Show ignores.
engine::Ref<engine::Entity> EntityOf(const engine::Ref<engine::ui::Button>& button) {
  return button ? &button->entity() : nullptr;
}

std::string Fraction(int done, int goal) { return "(" + std::to_string(done) + "/" + std::to_string(goal) + ")"; }

}  // namespace

// The rows, pools, red point flags and inited_ are left at their defaults, so a copy runs its own
// Init and binds its own buttons. A reference or picture field added to the class must be added
// here too, or copies will lack it.
MissionPanel::MissionPanel(const MissionPanel& other)
    : PanelBase(other),
      yellowImage(other.yellowImage),
      grewImage(other.grewImage),
      blueBtn(other.blueBtn),
      grayBtn(other.grayBtn),
      btn_Close(other.btn_Close),
      btn_Daily(other.btn_Daily),
      btn_Achievement(other.btn_Achievement),
      DailyPanel(other.DailyPanel),
      AchievementPanel(other.AchievementPanel),
      AchievementItem(other.AchievementItem),
      AchievementContent(other.AchievementContent),
      VideoItem(other.VideoItem),
      ComposeItem(other.ComposeItem),
      btn_VideoGet(other.btn_VideoGet),
      btn_MergeGet(other.btn_MergeGet),
      VideoHaveGet(other.VideoHaveGet),
      MergeHaveGet(other.MergeHaveGet),
      Slider_Video(other.Slider_Video),
      Slider_Merge(other.Slider_Merge),
      text_VideoPercent(other.text_VideoPercent),
      text_MergePercent(other.text_MergePercent),
      star_Yellow(other.star_Yellow),
      point1(other.point1),
      point2(other.point2) {}

// A table of 12 gives 12 rows and one of 60 gives 46. The count never exceeds the table, so an
// index into rows_ is also a valid table index while the table keeps its size.
int MissionPanel::RowCount(size_t tableRows) {
  return static_cast<int>(std::min<size_t>(kAchievementRows, tableRows));
}

bool MissionPanel::NewDay(const engine::DateTime& now, const engine::DateTime& claimed) {
  return ComposeUIManager::IsLaterDay(now, claimed);
}

engine::Transform* MissionPanel::RowOf(int index) const {
  return index >= 0 && index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].Get() : nullptr;
}

void MissionPanel::OnFirstFrame() { Init(); }

void MissionPanel::Init() {
  // OnEnter and OnFirstFrame both call Init; without this flag the buttons would be bound twice
  // and each press handled twice.
  if (inited_) return;
  inited_ = true;
  // Without a controller the achievement pool stays null: GetAchieveItem then logs an error and
  // builds no rows.
  if (const ComposeGameController* c = ComposeGameController::Instance()) {
    Daily = c->DailyMissionPool;
    achievement = c->AchievementPool;
  }
  PressWhileOpen(btn_Close, &MissionPanel::Close);
  // The handlers hold a reference they check on each press, not a bare this, so a press after the
  // panel is gone or off the stack does nothing.
  engine::Ref<MissionPanel> self(this);
  for (const auto& tabPage : {std::pair{btn_Daily, 1}, std::pair{btn_Achievement, 2}}) {
    const int page = tabPage.second;  // clang 14 cannot capture a structured binding
    UIEventListener::OnPress(tabPage.first ? &tabPage.first->entity() : nullptr, [self, page] {
      if (MissionPanel* p = self.Get(); p && p->Open()) p->CLickDailyAndAchieve(page);
    });
  }
  PressWhileOpen(btn_VideoGet, &MissionPanel::GetVideoReward);
  PressWhileOpen(btn_MergeGet, &MissionPanel::GetMergeReward);
  GetAchieveItem();
}

void MissionPanel::OnEnter() {
  // The first push runs before the panel's first frame: the rows are built here already.
  Init();
  PanelBase::OnEnter();
  // The home screen starts the daily missions again when a day began while the game ran.
  ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  FreshDaily();
  // Closing and reopening within the 0.22 second delay could otherwise leave two waits running on
  // the same list.
  StopRoutines(kListRoutine);
  StartRoutine(kListRoutine, [this] { return waitToSetPos(); });
  // Counts may have grown since the rows were built, so bars, pictures and order are brought up to
  // date on each opening.
  if (!AchieveList.empty()) FreshAchievemnt();
  ResetRedPoint();
}

void MissionPanel::OnPause() {}
void MissionPanel::OnResume() {}
void MissionPanel::OnExit() { PanelBase::OnExit(); }

void MissionPanel::Close() {
  // The list stays hidden until waitToSetPos shows it again after the next OnEnter.
  if (engine::Transform* list = AchievementContent.Get()) list->entity().SetActive(false);
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void MissionPanel::CLickDailyAndAchieve(int whitch) {
  // Page 1 is the daily tab; every other value selects the achievements.
  const bool daily = whitch == kDailyPage;
  Show(DailyPanel, daily);
  Show(AchievementPanel, !daily);
  RowParts::SetButtonSprite(btn_Daily.Get(), daily ? yellowImage : grewImage);
  RowParts::SetButtonSprite(btn_Achievement.Get(), daily ? grewImage : yellowImage);
}

// Hides the achievement list, waits kListDelay, then shows it scrolled to the top. OnEnter starts
// it afresh for each opening.
engine::Routine MissionPanel::waitToSetPos() {
  engine::Transform* list = AchievementContent.Get();
  if (!list) co_return;
  list->entity().SetActive(false);
  co_await engine::Wait::Seconds(kListDelay);
  // The list may be destroyed during the wait, so the reference is tested again before the raw
  // pointer taken earlier is used.
  if (!AchievementContent) co_return;
  list->entity().SetActive(true);
  ListWindow::ScrollList(list, 0);
}

// ---- Daily missions ----

void MissionPanel::FreshDaily() {
  // Draws both daily missions from the save without changing it. The counts set the button
  // pictures, texts and bars; the claim dates decide whether the button or the received mark
  // shows.
  const SaveDataCom& save = SaveDataCom::Instance();
  RowParts::SetButtonSprite(btn_VideoGet.Get(), save.WatchAdTimes >= kVideoGoal ? blueBtn : grayBtn);
  RowParts::SetButtonSprite(btn_MergeGet.Get(), save.MergeTimes >= kMergeGoal ? blueBtn : grayBtn);
  if (engine::ui::Text* t = text_VideoPercent.Get()) t->SetText(Fraction(save.WatchAdTimes, kVideoGoal));
  if (engine::ui::Text* t = text_MergePercent.Get()) t->SetText(Fraction(save.MergeTimes, kMergeGoal));
  // The cast comes before the division: two videos of three give about 0.67, where integer
  // division would give 0.
  if (engine::ui::Slider* bar = Slider_Video.Get()) bar->SetValue(static_cast<float>(save.WatchAdTimes) / kVideoGoal);
  if (engine::ui::Slider* bar = Slider_Merge.Get()) bar->SetValue(static_cast<float>(save.MergeTimes) / kMergeGoal);
  const engine::DateTime now = engine::DateTime::Now();
  // An unfinished mission not claimed today still shows its button, only with the gray picture.
  const bool video = NewDay(now, save.LastGetVideoRewardDay);
  const bool merge = NewDay(now, save.LastGetMergeRewardDay);
  Show(EntityOf(btn_VideoGet), video);
  Show(VideoHaveGet, !video);
  Show(EntityOf(btn_MergeGet), merge);
  Show(MergeHaveGet, !merge);
}

// Pays when the goal is met, the reward flag is clear and the last claim lies on an earlier date.
// Otherwise nothing is paid and just the red points are recomputed.
void MissionPanel::GetVideoReward() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  // Once a calendar day, and never twice for one day's videos (a clock set back included).
  if (save.WatchAdTimes >= kVideoGoal && !save.HaveGetWatchAdReward && NewDay(now, save.LastGetVideoRewardDay)) {
    save.LastGetVideoRewardDay = now;
    if (ComposeGameController* c = ComposeGameController::Instance()) c->AddDiamond(kVideoDiamonds);
    Show(VideoHaveGet, true);
    Show(EntityOf(btn_VideoGet), false);
    save.HaveGetWatchAdReward = true;
    // Sent after the date and flag are stored, so a listener that reads the save finds the claim
    // recorded.
    ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  }
  ResetRedPoint();
}

void MissionPanel::GetMergeReward() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  // The flag and the date must both allow the claim. This method only sets the flag, so a new day
  // alone does not reopen the reward while the flag is still set.
  if (save.MergeTimes >= kMergeGoal && !save.HaveGetMergeReward && NewDay(now, save.LastGetMergeRewardDay)) {
    save.LastGetMergeRewardDay = now;
    if (ComposeGameController* c = ComposeGameController::Instance()) c->AddCoins(kMergeCoins);
    Show(EntityOf(btn_MergeGet), false);
    Show(MergeHaveGet, true);
    save.HaveGetMergeReward = true;
    ComAudio::Play(AudioType::Medal);
    ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  }
  ResetRedPoint();
}

// Recomputes both flags from the save and shows the tab points to match. It runs on opening and
// after every claim attempt, paid or not.
void MissionPanel::ResetRedPoint() {
  const SaveDataCom& save = SaveDataCom::Instance();
  // Stays false when the pool or either saved list is missing. The loop stops at the first
  // claimable row and passes over null entries, so an achievement without a built row cannot light
  // the point.
  haveAchievementNoGet = false;
  if (achievement && save.AchievementNumList && save.AchievementGetList)
    for (size_t i = 0; i < rows_.size() && !haveAchievementNoGet; ++i)
      haveAchievementNoGet = rows_[i] && achievement->Claimable(i, *save.AchievementNumList, *save.AchievementGetList);
  haveDailyMissionNoGet = ComposeUIManager::DailyMissionWaiting(save);
  Show(point2, haveAchievementNoGet);
  Show(point1, haveDailyMissionNoGet);
}

void MissionPanel::ListWiring(engine::Wiring& wiring) const {
  // Pictures are shared pointers, which do not convert to bool implicitly, hence the comparison
  // with nullptr. VideoItem and ComposeItem are not listed because the panel does not read them.
  wiring.Need("yellowImage", yellowImage != nullptr);
  wiring.Need("grewImage", grewImage != nullptr);
  wiring.Need("blueBtn", blueBtn != nullptr);
  wiring.Need("grayBtn", grayBtn != nullptr);
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Daily", btn_Daily);
  wiring.Need("btn_Achievement", btn_Achievement);
  wiring.Need("DailyPanel", DailyPanel);
  wiring.Need("AchievementPanel", AchievementPanel);
  wiring.Need("AchievementItem", AchievementItem);
  wiring.Need("AchievementContent", AchievementContent);
  wiring.Need("btn_VideoGet", btn_VideoGet);
  wiring.Need("btn_MergeGet", btn_MergeGet);
  wiring.Need("VideoHaveGet", VideoHaveGet);
  wiring.Need("MergeHaveGet", MergeHaveGet);
  wiring.Need("Slider_Video", Slider_Video);
  wiring.Need("Slider_Merge", Slider_Merge);
  wiring.Need("text_VideoPercent", text_VideoPercent);
  wiring.Need("text_MergePercent", text_MergePercent);
  wiring.Need("star_Yellow", star_Yellow != nullptr);
  wiring.Need("point1", point1);
  wiring.Need("point2", point2);
}
