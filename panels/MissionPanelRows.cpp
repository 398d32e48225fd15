// The mission panel's achievement list: building the rows, their progress, order and claims.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "panels/ListWindow.h"
#include "panels/MissionPanel.h"
#include "panels/RowParts.h"

namespace {

// A missing list, a negative index or one past the end reads as 0, so a short or absent save list
// means no progress and nothing claimed.
int Entry(const SaveDataCom::IntList& list, int64_t index) {
  return list && index >= 0 && index < static_cast<int64_t>(list->size()) ? (*list)[static_cast<size_t>(index)] : 0;
}

}  // namespace

int MissionPanel::Progress(const CompoundInterface::AchievementData& data) const {
  // Level 1 is stored at entry 0. Widening before the subtraction keeps the lowest int from
  // overflowing, and level 0 becomes -1, which Entry reads as 0.
  return Entry(SaveDataCom::Instance().AchievementNumList, static_cast<int64_t>(data.unlockLevel) - 1);
}

bool MissionPanel::Claimed(int index) const { return Entry(SaveDataCom::Instance().AchievementGetList, index) == 1; }

// With a goal of 5, a count of 2 gives a bar of 0.4, "(2/5)" and the gray picture; a count of 7
// gives a full bar, "(5/5)" and the blue one. The goal must be above zero because it divides the
// count; GetAchieveItem builds no row for other goals.
bool MissionPanel::ShowProgress(engine::Transform& row, const CompoundInterface::AchievementData& data) {
  const int p = Progress(data);
  const bool full = p >= data.getNum;
  if (engine::Transform* bar = RowParts::Part(row, "Slider"))
    if (auto* slider = bar->entity().Get<engine::ui::Slider>())
      slider->SetValue(full ? 1.0f : static_cast<float>(p) / static_cast<float>(data.getNum));
  RowParts::SetText(row, "Slider/PercentText",
                    "(" + std::to_string(std::min(p, data.getNum)) + "/" + std::to_string(data.getNum) + ")");
  RowParts::SetSprite(row, "GetButton", full ? blueBtn : grayBtn);
  return full;
}

// Builds a row per table entry from the template, wires its claim button and records it three
// ways: rows_ by table index, AchieveList for all built rows, needFresh for those with a full bar.
// The sibling order is settled after the loop.
void MissionPanel::GetAchieveItem() {
  if (!AchievementItem || !AchievementContent || !achievement) {
    engine::Log::Error("MissionPanel: no achievement row template, list or table; the list stays empty");
    return;
  }
  engine::Transform& tpl = AchievementItem->transform();
  // The fixed texts go on the template before it is copied, so each row need only set its own.
  RowParts::SetText(tpl, "GetButton/DiamondImage/Get", RowParts::Localised("GET"));
  RowParts::SetText(tpl, "HaveGet", RowParts::Localised("RECEIVED"));
  const int count = RowCount(achievement->achievementDatas.size());
  // The list holds the template besides any rows: built once.
  if (static_cast<int>(AchievementContent->childCount()) > count) return;
  // Left-out entries stay null instead of closing the gap, so one index serves the table, rows_
  // and the saved claim list.
  rows_.assign(static_cast<size_t>(count), nullptr);
  engine::Ref<MissionPanel> self(this);
  for (int i = 0; i < count; ++i) {
    const CompoundInterface::AchievementData& data = achievement->achievementDatas[static_cast<size_t>(i)];
    if (data.getNum <= 0) {
      engine::Log::Error("MissionPanel: achievement " + std::to_string(data.id) + " has no goal; it is left out");
      continue;
    }
    engine::Transform* copy = ListWindow::CopyRow(*AchievementItem, *AchievementContent, std::to_string(i));
    if (!copy) continue;
    engine::Transform& row = *copy;
    RowParts::SetText(row, "Description", RowParts::Localised(data.efforDesc));
    RowParts::SetText(row, "ItemName", RowParts::Localised(data.name));
    RowParts::SetText(row, "GetButton/DiamondImage/BuyDiamondText", std::to_string(data.diamond));
    // The handler keeps the table index by value, so it still claims the right achievement after
    // the row moves among its siblings.
    if (engine::ui::Button* get = RowParts::Button(row, "GetButton"))
      get->onClick().Add([self, i] {
        if (MissionPanel* p = self.Get(); p && p->Open()) p->GetDiamond(i);
      });
    const bool full = ShowProgress(row, data);
    if (engine::Transform* stars = RowParts::Part(row, "StarPool"))
      for (int s = 0; s < data.starNum && s < static_cast<int>(stars->childCount()); ++s)
        if (auto* star = stars->GetChild(static_cast<size_t>(s))->entity().Get<engine::ui::Image>())
          star->SetSprite(star_Yellow);
    // The "HaveGet" mark is more than display: the ordering passes read it to tell which rows are
    // claimed.
    const bool claimed = Claimed(i);
    RowParts::Show(row, "HaveGet", claimed);
    RowParts::Show(row, "GetButton", !claimed);
    rows_[static_cast<size_t>(i)] = &row;
    AchieveList.emplace_back(&row);
    if (full) needFresh.emplace_back(&row);
  }
  // Done rows lead in their own order; claimed rows go to the bottom in row order.
  for (auto it = needFresh.rbegin(); it != needFresh.rend(); ++it)
    if (*it) (*it)->SetAsFirstSibling();
  // This must follow the pass above, since a claimed row can have a full bar too. With rows 0 to
  // 4, 1 and 3 full and 1 claimed, the first pass gives 1, 3, 0, 2, 4 and this one 3, 0, 2, 4, 1.
  for (const engine::Ref<engine::Transform>& row : AchieveList)
    if (row && RowParts::Shown(*row, "HaveGet")) row->SetAsLastSibling();
  ListWindow::ArrangeList(AchievementContent.Get());
}

// Redraws the built rows that have progress and collects the full ones anew, then reorders them
// and arranges the list. Rows not collected are not moved themselves.
void MissionPanel::FreshAchievemnt() {
  needFresh.clear();
  if (!achievement) return;
  for (size_t i = 0; i < rows_.size(); ++i) {
    engine::Transform* row = rows_[i].Get();
    if (!row) continue;
    const CompoundInterface::AchievementData& data = achievement->achievementDatas[i];
    if (Progress(data) == 0) continue;
    if (ShowProgress(*row, data)) needFresh.emplace_back(row);
  }
  // Walking backwards leaves the unclaimed full rows at the front in table order, as each one is
  // put before the last.
  for (auto it = needFresh.rbegin(); it != needFresh.rend(); ++it) {
    engine::Transform* row = it->Get();
    if (!row) continue;
    if (RowParts::Shown(*row, "HaveGet"))
      row->SetAsLastSibling();
    else
      row->SetAsFirstSibling();
  }
  ListWindow::ArrangeList(AchievementContent.Get());
}

// Checks the row, table entry, claim mark and progress again at the press, whatever picture the
// button shows, then pays, marks the save and moves the row to the bottom.
void MissionPanel::GetDiamond(int index) {
  engine::Transform* row = RowOf(index);
  const CompoundInterface::AchievementData* data = achievement ? achievement->At(index) : nullptr;
  SaveDataCom& save = SaveDataCom::Instance();
  // Paid once: a row claimed already (a second tap, a button left showing) pays nothing.
  if (row && data && !Claimed(index) && Progress(*data) >= data->getNum) {
    if (ComposeGameController* c = ComposeGameController::Instance()) c->AddDiamond(data->diamond);
    RowParts::Show(*row, "HaveGet", true);
    RowParts::Show(*row, "GetButton", false);
    if (!save.AchievementGetList) save.AchievementGetList.emplace();
    // Claiming index 4 in a list of 2 grows it to 5 zeros-filled entries, so the achievements
    // between still read as unclaimed.
    if (static_cast<int>(save.AchievementGetList->size()) <= index)
      save.AchievementGetList->resize(static_cast<size_t>(index) + 1, 0);
    (*save.AchievementGetList)[static_cast<size_t>(index)] = 1;
    row->SetAsLastSibling();
    ListWindow::ArrangeList(AchievementContent.Get());
    ComAudio::Play(AudioType::Medal);
    // The claim is in the save by now, so listeners that read it do not count this achievement as
    // waiting.
    ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  }
  ResetRedPoint();
}
