// The home screen's start pop-ups and the reward hand-over to the reward panel.
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"

namespace {
// Gun ids run from 0 to 39; ShowPopPanel refuses an arena reward above them.
constexpr int kGunIds = 40;

PanelBase* Push(ComPanelType type, bool once) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->PushPanel(type, once) : nullptr;
}

// The price of the next card of a series, or 0 once the series is complete.
float NextCardPrice(const std::vector<CardBuffInfo>& cards, int level) {
  // The level is also the index of the next card: at level 0 the price is that of cards[0], and
  // with 5 cards level 5 is past the end and gives 0.
  if (level < 0 || level >= static_cast<int>(cards.size())) return 0;
  try {
    // A price text that cannot be read throws; caught here, it costs the offer and not the rest of
    // ShowPopPanel.
    return static_cast<float>(ComposeGameController::GetDouble(cards[static_cast<size_t>(level)].price));
  } catch (const std::exception&) {
    engine::Log::Error("ShowStorePanel: card price is not a number: " + cards[static_cast<size_t>(level)].price);
    return 0;
  }
}
}  // namespace

void ComposeUIManager::OpenRewardPanel(int diamonds, double coins) {
  if (ComposeGameController* controller = ComposeGameController::Instance()) {
    // Summed in 64 bits and clamped, so the diamonds stay between 0 and INT_MAX even for a large
    // or negative amount. The display strings are rebuilt right after the counts so that the two
    // agree.
    const long long sum = static_cast<long long>(controller->DiamondCount) + diamonds;
    controller->DiamondCount = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    controller->CoinCount += coins;
    controller->CoinCountStr = ComposeGameController::GetString(controller->CoinCount);
    controller->DiamondCountStr = ComposeGameController::GetString(controller->DiamondCount);
  }
  Push(ComPanelType::RewardPanel, false);
}

void ComposeUIManager::ShowPopPanel() {
  SaveDataCom& save = SaveDataCom::Instance();
  if (!save.HaveComputeEnterGame || !save.HaveFirstFireInSelectPanel || !save.HaveFirstOpenRotatePanel) {
    Push(ComPanelType::TutorialPanel, true);
    // The guide listens from its first frame on: the wheel, already there, is pointed at then.
    StartRoutine([this]() -> engine::Routine {
      co_await engine::Wait::NextFrame();
      co_await engine::Wait::NextFrame();
      if (SaveDataCom::Instance().PlayerLevel >= 5) UnlockRotate();
    });
  }
  ShowGoodComment();
  GameManager* gm = GameManager::Instance();
  if (gm && !gm->isShowPopStore) {
    ShowStorePanel();
    // Set even when ShowStorePanel decides against the pop-up, so it marks the attempt and not the
    // showing.
    gm->isShowPopStore = true;
  }
  int diamonds = 0;
  double coins = 0;
  // Level rewards are taken and their flags dropped together, so a later visit to this screen does
  // not announce them again.
  if (gm && gm->isGetDiamondInLevel) {
    diamonds = gm->DiamondFromLevel;
    gm->isGetDiamondInLevel = false;
    if (gm->DiamondFromLevel > 0) gm->DiamondFromLevel = 0;
  }
  if (gm && gm->isGetGoldFromLevel) {
    gm->isGetGoldFromLevel = false;
    coins = gm->GoldFromLevel;
    gm->GoldFromLevel = 0;
  }
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, diamonds, coins);
  // -1 means no gun is waiting. The value goes back to that in either branch, so a gun is handed
  // over once and a bad id is logged once.
  if (gm && gm->RewardGunInArena >= 0) {
    if (gm->RewardGunInArena < kGunIds) {
      if (!save.ExtraGuns) save.ExtraGuns.emplace();
      save.ExtraGuns->push_back(gm->RewardGunInArena);
      if (ComposeGameController* controller = ComposeGameController::Instance()) controller->Add4Guns(3);
    } else {
      engine::Log::Error("ShowPopPanel: arena reward gun outside the gun table: " +
                         std::to_string(gm->RewardGunInArena));
    }
    gm->RewardGunInArena = -1;
  }
}

void ComposeUIManager::ShowGoodComment() {
  const SaveDataCom& save = SaveDataCom::Instance();
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->Config) return;
  // The shooting level must be above the configured one: with 10 configured, the panel waits for
  // 11.
  if (save.shootingLevel <= gm->Config->ShowGoodCommentLevel || save.HaveShowGoodComment) return;
  // A second call within the one-second wait replaces the first, so one panel is pushed and not
  // two.
  StopRoutines(kRoutineGoodComment);
  StartRoutine(kRoutineGoodComment, []() -> engine::Routine {
    co_await engine::Wait::Seconds(1);
    Push(ComPanelType::GoodCommentPanel, false);
    SaveDataCom::Instance().HaveShowGoodComment = true;
  });
}

void ComposeUIManager::ShowStorePanel() {
  const SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* controller = ComposeGameController::Instance();
  price1 = controller ? NextCardPrice(controller->card1List, save.Card1Level) : 0;
  price2 = controller ? NextCardPrice(controller->card2List, save.Card2Level) : 0;
  maxPrice = std::max(price1, price2);
  // The coins must cover the dearer of the two next cards: 500 coins against prices of 300 and 800
  // open nothing. With both series complete maxPrice is 0, and without the last test the panel
  // would then open at any balance of 0 or more.
  if (save.HaveComputeEnterGame && save.CoinsNum >= static_cast<double>(maxPrice) && maxPrice != 0)
    Push(ComPanelType::StorePopPanel, false);
}
