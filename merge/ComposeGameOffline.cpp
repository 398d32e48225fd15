// The controller's offline income and the board's refill after an absence.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "merge/BoardServices.h"
#include "merge/ComposeGameController.h"
#include "merge/SpacesManager.h"

namespace {
constexpr double kShortestAway = 180;  // 3 minutes
constexpr double kSmallRefillAway = 240;
constexpr double kLargeRefillAway = 600;
constexpr long long kBaseCapSeconds = 9000;

std::string LongTime(const engine::DateTime& t) { return t.ToIsoString(); }
}  // namespace

float ComposeGameController::OfflineIncome(const CompoundInterface::OfflineIncomePool* pool, float seconds,
                                           float revenue) {
  if (!pool) return 0;
  const auto* band = pool->BandFor(seconds);
  if (!band) return 0;
  const auto& rows = pool->offlineIncomeDatas;
  const size_t k = static_cast<size_t>(band - rows.data());
  float sum = 0;
  for (size_t j = 0; j <= k; ++j) {
    const float term = j < k ? revenue * 3600.0f : (seconds - rows[k].minTime) * revenue;
    sum += term * rows[j].multiple / 100.0f;
  }
  return sum;
}

int ComposeGameController::OfflineCapSeconds() const {
  // Held in range whatever the save's VIP level or the configuration say.
  const long long vip = std::clamp(SaveDataCom::Instance().VIPLevel, 0, 1000);
  const long long minutes = std::clamp(BoardServices::VipOfflineMinutes(), 0, 100000);
  return static_cast<int>(minutes * vip * 60 + kBaseCapSeconds);
}

void ComposeGameController::ComputeOfflineTime() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  engine::GameLog::Error("上次给收益时间===" + LongTime(save.LastQuitGameTime));
  engine::GameLog::Error("当前时间===" + LongTime(now));
  const engine::DateTime& quit = save.LastQuitGameTime;
  const bool newSave = quit.year() == 2019 && quit.month() == 1 && quit.day() == 1 && quit.hour() == 0 &&
                       quit.minute() == 0 && quit.second() == 0;
  if (quit.year() < 2019 || newSave) return;
  const double away = now.SecondsSince(quit);
  if (away < kShortestAway || !save.HaveComputeEnterGame) return;
  // This absence is accounted for now: its income waits in offlineMoney, which every save credits,
  // and its refill is on its way. A save before the next focus loss must not leave it to be paid
  // again at the next start.
  save.LastQuitGameTime = now;

  if (away >= kSmallRefillAway) {
    StopRoutines("FillBoxToEmpty");
    FillBoxToEmpty(away < kLargeRefillAway ? 4 : 6);
  }

  const float t = static_cast<float>(std::min<double>(std::floor(away), OfflineCapSeconds()));
  const float earned = OfflineIncome(OfflineIncomePool.get(), t, static_cast<float>(FreshRevenue()));
  // An amount not yet paid is added to, never replaced.
  offlineMoney += static_cast<double>(earned);
  engine::GameLog::Error("离线收益为：" + std::to_string(offlineMoney));
  if (offlineMoney <= 0 || waitToOpen || !isActiveAndEnabled()) return;
  waitToOpen = true;
  StartRoutine("waitToOpenOffline", [this]() -> engine::Routine {
    co_await engine::Wait::Until([] { return !BoardServices::PanelOpen(); });
    // An amount added while the panel showed was paid with it when it closed.
    if (offlineMoney > 0) BoardServices::PushPanel(ComPanelType::OfflinePanel);
    waitToOpen = false;
  });
}

void ComposeGameController::AddUnpaid(SaveDataCom& record) {
  const ComposeGameController* c = Instance();
  if (!c) return;
  record.CoinsNum = SaveDataLimits::AddCoins(record.CoinsNum, c->offlineMoney);
  record.CoinsNum = SaveDataLimits::AddCoins(record.CoinsNum, c->CoinCount);
  record.DiamondNum = SaveDataLimits::AddDiamonds(record.DiamondNum, c->DiamondCount);
}

void ComposeGameController::FillBoxToEmpty(int count) {
  if (!isActiveAndEnabled()) return;
  StartRoutine("FillBoxToEmpty", [this, count]() -> engine::Routine {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    SpacesManager* spaces = spacesManager.Get();
    const int free = spaces ? static_cast<int>(spaces->GetUnoccupied().size()) : 0;
    const int n = std::min(count, free);
    for (int i = 0; i < n; ++i) ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, ChooseFreeGift() - 1, 2);
  });
}
