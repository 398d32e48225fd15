// The controller's boosts, income figures and gun deliveries.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AudioType.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"
#include "merge/ComposeGameController.h"
#include "merge/SpacesManager.h"

namespace {
// Gun ids run from 0 to 39 here; FreshRevenue leaves out higher ones even if the table has a row
// for them.
constexpr int kGunCount = 40;

// The card's percentage of the row min(level, count) - 1, or nothing while no card is bought.
float CardPercent(const std::vector<CardBuffInfo>& cards, int level) {
  if (level <= 0 || cards.empty()) return 0;
  // A level beyond the table uses the last card: with 5 cards, level 1 reads row 0 and level 7
  // reads row 4.
  int row = std::min(level, static_cast<int>(cards.size())) - 1;
  return std::stof(cards[static_cast<size_t>(row)].discount);
}
}  // namespace

bool ComposeGameController::HasFreeSpace() const {
  SpacesManager* spaces = spacesManager.Get();
  // Without a spaces manager nothing counts as free, so the delivery routines below keep waiting
  // instead of sending guns.
  return spaces && !spaces->GetUnoccupied().empty();
}

int ComposeGameController::ChooseFreeGift() const {
  if (freeGiftInfo.empty()) return 1;
  // MaxGunLevel counts from 1 and rows from 0. With 40 rows, level 0 and level 1 both read row 0,
  // and level 45 reads row 39.
  const int row = std::clamp(SaveDataCom::Instance().MaxGunLevel - 1, 0, static_cast<int>(freeGiftInfo.size()) - 1);
  const FreeGiftInfo& gift = freeGiftInfo[static_cast<size_t>(row)];
  // This table keeps its numbers as text, and its weight is scaled by 0.01; the air-drop weight
  // below is passed on as it stands.
  return ChooseLevel(std::stof(gift.randomWeight) * 0.01f, std::stoi(gift.randomLevel1), std::stoi(gift.randomLevel2));
}

int ComposeGameController::ChooseAirDrop() const {
  if (!AirDropPool || AirDropPool->airDropDatas.empty()) return 1;
  const auto& rows = AirDropPool->airDropDatas;
  const int row = std::clamp(SaveDataCom::Instance().MaxGunLevel - 1, 0, static_cast<int>(rows.size()) - 1);
  const auto& drop = rows[static_cast<size_t>(row)];
  return ChooseLevel(drop.randomWeight, drop.randomLevel1, drop.randomLevel2);
}

void ComposeGameController::StartSpeedTime() {
  if (!isActiveAndEnabled()) return;
  StopRoutines("ShowTime");
  StartRoutine("ShowTime", [this]() -> engine::Routine {
    SaveDataCom& save = SaveDataCom::Instance();
    while (true) {
      // The second is taken off before the wait: a stored 3 becomes 2, then 1, then 0, and the
      // boost ends after two waits. The time lives in the save, so a restarted routine carries on
      // from what is left.
      save.LastSpeedTime -= 1;
      if (save.speed != 2) ChangeSpeed(2);
      if (save.LastSpeedTime <= 0) {
        ChangeSpeed(1);
        save.LastSpeedTime = 0;
        co_return;
      }
      co_await engine::Wait::Seconds(1);
    }
  });
}

void ComposeGameController::StartIncomeTime() {
  if (!isActiveAndEnabled()) return;
  StopRoutines("IncomeUpdate");
  StartRoutine("IncomeUpdate", [this]() -> engine::Routine {
    SaveDataCom& save = SaveDataCom::Instance();
    while (true) {
      engine::GameLog::Error("SaveDataCom.Instance.LastIncomeTime ==" + std::to_string(save.LastIncomeTime));
      save.LastIncomeTime -= 1;
      if (save.LastIncomeTime > 0) {
        co_await engine::Wait::Seconds(1);
        continue;
      }
      // The wheel's share of 4 is taken back only while its flag is set, and the flag is cleared
      // with it, so it cannot be subtracted twice. This comes before the broadcasts so that
      // listeners read the lowered income.
      if (save.isInWheelIncome) {
        save.isInWheelIncome = false;
        save.income -= 4;
      }
      ComEventCenter::Broadcast(ComEventTypeEnum::FreshIncome);
      ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
      StopIncomeTime();
      save.LastIncomeTime = 0;
      co_return;
    }
  });
  // The sound and the coin rain need time left on the timer, so a call with none stays quiet.
  if (SaveDataCom::Instance().LastIncomeTime > 0) {
    if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Drop);
    PlayDropJinbi(true);
  }
}

void ComposeGameController::StopIncomeTime() {
  PlayDropJinbi(false);
  StopRoutines("IncomeUpdate");
}

void ComposeGameController::PlayDropJinbi(bool on) {
  if (engine::Entity* rain = DropCoinsParticle.Get()) {
    rain->SetActive(on);
    // Started afresh each time, so a rain shown again never carries the last one's coins.
    if (auto* effect = rain->Get<engine::ParticleSystem>()) {
      effect->Stop();
      effect->Play();
    }
  }
  if (!isActiveAndEnabled()) return;
  // `on` is captured by value because the broadcast runs 0.1 s after this call has returned.
  After(0.1f, [on] { ComEventCenter::Broadcast<bool>(ComEventTypeEnum::CoinShake, on); });
}

double ComposeGameController::FreshRevenue() const {
  const SaveDataCom& save = SaveDataCom::Instance();
  double sum = 0;
  if (save.SpaceUseList)
    for (int id : *save.SpaceUseList)
      if (id >= 0 && id < static_cast<int>(gunPropertyDatas.size()) && id < kGunCount)
        sum += GetDouble(gunPropertyDatas[static_cast<size_t>(id)].profitPerSecond);
  // Card level 0 means no card, so the plain sum stands. Otherwise the percentage is added on top:
  // a sum of 1000 with a card of 50 gives 1500.
  if (save.Card1Level == 0) return sum;
  return sum * static_cast<double>(1.0f + CardPercent(card1List, save.Card1Level) * 0.01f);
}

float ComposeGameController::GetTimeMoney(float seconds) const { return static_cast<float>(FreshRevenue()) * seconds; }

void ComposeGameController::AddFreeGuns() {
  // gun1 keeps this to one routine. A call made while it runs loses nothing, because the loop
  // rereads freeNum on each pass and picks up a raised count.
  if (freeNum <= 0 || gun1 || !isActiveAndEnabled()) return;
  gun1 = true;
  StartRoutine("waittogivefree", [this]() -> engine::Routine {
    while (freeNum > 0) {
      co_await engine::Wait::Seconds(0.06f);
      // Waits for room and lets a running reward delivery (gun4) finish first, so the two don't
      // compete for the same space.
      co_await engine::Wait::Until([this] { return HasFreeSpace() && !gun4; });
      // The draw gives a level counted from 1, and the event carries an id counted from 0. The
      // count drops only after the broadcast, so a gun still waiting for room stays counted.
      ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, ChooseFreeGift() - 1, 2);
      --freeNum;
    }
    gun1 = false;
  });
}

void ComposeGameController::AddFreeBigGuns() {
  if (freeBigNum <= 0 || gunBig1 || !isActiveAndEnabled()) return;
  gunBig1 = true;
  StartRoutine("WaitToGiveBigBox", [this]() -> engine::Routine {
    co_await engine::Wait::Seconds(0.06f);
    // The big box is last in line: it waits for the reward guns and the free guns as well as for a
    // free space.
    co_await engine::Wait::Until([this] { return HasFreeSpace() && !gun4 && !gun1; });
    const int level = ChooseAirDrop();
    // The id is capped by the highest level reached: with MaxGunLevel 10 it is at most 9.
    ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem,
                                        std::min(SaveDataCom::Instance().MaxGunLevel - 1, level), 4);
    // Cleared rather than lowered by one: a run delivers a single box whatever the count was.
    freeBigNum = 0;
    gunBig1 = false;
  });
}

void ComposeGameController::AddOneBigBox() {
  freeBigNum = 1;
  AddFreeBigGuns();
}

bool ComposeGameController::CanOpenBigBox() const {
  const SaveDataCom& save = SaveDataCom::Instance();
  return HasFreeSpace() && save.HaveComputeEnterGame && save.PlayerLevel > 2 && BoardServices::VideoReady();
}

void ComposeGameController::Add4Guns(int box) {
  SaveDataCom& save = SaveDataCom::Instance();
  bool extra = save.ExtraGuns && !save.ExtraGuns->empty();
  // One reward run at a time, so two runs never race for the same space.
  if (gun4 || !isActiveAndEnabled() || (!extra && save.NeedSendGunNum <= 0)) return;
  gun4 = true;
  // Chosen once for the whole run: if extra guns are queued at the start, the counted guns that
  // follow them also come with code 1.
  int code = extra ? 1 : box;
  StartRoutine("waitToAdd4Guns", [this, code]() -> engine::Routine {
    SaveDataCom& s = SaveDataCom::Instance();
    while ((s.ExtraGuns && !s.ExtraGuns->empty()) || s.NeedSendGunNum > 0) {
      co_await engine::Wait::Seconds(0.06f);
      co_await engine::Wait::Until([this] { return HasFreeSpace(); });
      // Tested again because the list may have changed during the waits. Extra guns go first, and
      // their entries are sent as ids without the minus 1 that a drawn level needs.
      if (s.ExtraGuns && !s.ExtraGuns->empty()) {
        int id = s.ExtraGuns->front();
        s.ExtraGuns->erase(s.ExtraGuns->begin());
        ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, id, 1);
      } else if (s.NeedSendGunNum > 0) {
        ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, ChooseAirDrop() - 1, code);
        --s.NeedSendGunNum;
      }
    }
    // Lets the free-gun and big-box routines waiting on this flag go ahead.
    gun4 = false;
  });
}

void ComposeGameController::OutWaitToAirDrop() {
  if (!isActiveAndEnabled()) return;
  // One countdown at a time.
  StopRoutines("waitToAirDrop");
  StartRoutine("waitToAirDrop", [this]() -> engine::Routine {
    // The countdown stands still until player level 5.
    co_await engine::Wait::Until([] { return SaveDataCom::Instance().PlayerLevel > 4; });
    while (true) {
      // At 0 the routine keeps checking once a second until a video is ready. It then leaves the
      // time at 0, so unless the time is refilled, the next call makes its offer as soon as a
      // video is ready.
      if (FreshAirDropTime > 0) {
        FreshAirDropTime -= 1;
      } else if (BoardServices::VideoReady()) {
        ComEventCenter::Broadcast(ComEventTypeEnum::OpenAirDrop);
        FreshAirDropTime = 0;
        co_return;
      }
      co_await engine::Wait::Seconds(1);
    }
  });
}
