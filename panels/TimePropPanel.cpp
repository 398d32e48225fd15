/*
 * Sells amounts of income for diamonds, one amount per row. OnEnter works out the amounts from the
 * controller's TotalMoney and keeps them in total, which both the row texts and the reward read.
 * The rows are collected once by Init on the first frame, after the first OnEnter, so that opening
 * leaves the filling to Init and later ones refresh the rows themselves. A purchase takes the
 * diamonds and hands the amount on as an event.
 */
#include "panels/TimePropPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "merge/ComposeGameController.h"
#include "panels/RowParts.h"

namespace {
// The character is taken as unsigned because toupper is undefined for negative values, which bytes
// outside ASCII can have.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
  return text;
}
}  // namespace

TimePropPanel::TimePropPanel(const TimePropPanel& other)
    : PanelBase(other), btn_Close(other.btn_Close), PorpPool(other.PorpPool) {}

// Each row is a multiple of the first-row base: a row whose kTimes entry is 2 gives twice
// perSecond * kSecondsOfFirst. A rate of 0 makes every amount 0.
std::array<double, TimePropPanel::kRows> TimePropPanel::Amounts(double perSecond) {
  std::array<double, kRows> out{};
  const double firstRow = perSecond * kSecondsOfFirst;
  for (int i = 0; i < kRows; ++i) out[static_cast<size_t>(i)] = firstRow * kTimes[static_cast<size_t>(i)];
  return out;
}

void TimePropPanel::OnFirstFrame() { Init(); }

void TimePropPanel::Init() {
  // A second run would list each row twice and give each button a second handler, charging twice
  // per click.
  if (inited_) return;
  inited_ = true;
  // Fetched before the rows are walked, because SetInfo reads this table.
  if (const ComposeGameController* c = ComposeGameController::Instance()) timeItemPool = c->TimeItemPool;
  PressWhileOpen(btn_Close, &TimePropPanel::Close);
  engine::Entity* pool = PorpPool.Get();
  if (!pool) return;
  if (pool->transform().childCount() != kRows)
    engine::Log::Error("TimePropPanel: " + std::to_string(pool->transform().childCount()) + " rows, not " +
                       std::to_string(kRows));
  engine::Ref<TimePropPanel> self(this);
  for (engine::Transform* row : pool->transform().children()) {
    // Read before the row is appended, so it equals the row's position in PoropList: 0 for the
    // first.
    const int index = static_cast<int>(PoropList.size());
    PoropList.emplace_back(row);
    // Each button carries its own row, whatever the pointer has selected.
    if (engine::ui::Button* buy = RowParts::Button(*row, "BuyButton"))
      buy->onClick().Add([self, index] {
        if (TimePropPanel* p = self.Get(); p && p->Open()) p->BuyItem(index);
      });
    SetInfo(index, false);
  }
}

void TimePropPanel::OnEnter() {
  PanelBase::OnEnter();
  const ComposeGameController* c = ComposeGameController::Instance();
  total = Amounts(c ? c->TotalMoney : 0);
  if (first != 0) {
    for (int id = 0; id < kRows; ++id) SetInfo(id, false);
  } else {
    // The first opening's rows are filled by the panel's first frame, which follows.
    first = 1;
  }
}

void TimePropPanel::OnPause() { PanelBase::OnPause(); }
void TimePropPanel::OnResume() { PanelBase::OnResume(); }
void TimePropPanel::OnExit() { PanelBase::OnExit(); }

// With notFirst true only the price and amount are rewritten and the name and description stay.
// Rows beyond kRows are ignored because total has no entry for them.
void TimePropPanel::SetInfo(int id, bool notFirst) {
  engine::Transform* row = id >= 0 && id < static_cast<int>(PoropList.size()) ? PoropList[id].Get() : nullptr;
  if (!row || id >= kRows) return;
  const CompoundInterface::TimeItemData* item = timeItemPool ? timeItemPool->At(id) : nullptr;
  if (!item) {
    engine::Log::Error("TimePropPanel: the time-item table has no row " + std::to_string(id));
    return;
  }
  if (!notFirst) {
    const std::string name = RowParts::Localised(Upper(item->item));
    RowParts::SetText(*row, "ItemName", name);
    RowParts::SetText(*row, "ItemDesc", name + " " + RowParts::Localised("IMMEDIATELY"));
  }
  RowParts::SetText(*row, "BuyButton/Text", std::to_string(item->diamond));
  RowParts::SetText(*row, "MoneyIcon/Text", ComposeGameController::GetString(total[static_cast<size_t>(id)]));
}

void TimePropPanel::BuyItem(int index) {
  const CompoundInterface::TimeItemData* item = timeItemPool ? timeItemPool->At(index) : nullptr;
  if (!item || index >= kRows) {
    engine::Log::Error("TimePropPanel: nothing to sell in row " + std::to_string(index));
    return;
  }
  // Checked before anything changes, so a player short of diamonds gets the tip and loses nothing.
  if (SaveDataCom::Instance().DiamondNum < item->diamond) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoDiamond);
    return;
  }
  ComposeGameController* c = ComposeGameController::Instance();
  if (!c) return;
  c->AddDiamond(-item->diamond);
  engine::GameLog::Error(std::to_string(index));
  ComAudio::Play(AudioType::StoreBuy);
  // The amount is the one computed when the panel opened, so the reward matches the text on the
  // row even if income has changed since. The panel stays open, and the row can be bought again.
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0, total[static_cast<size_t>(index)]);
}

void TimePropPanel::Close() {
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void TimePropPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("PorpPool", PorpPool);
}
