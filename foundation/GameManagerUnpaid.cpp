// What the player earned that the game holds outside the save record, credited to a save.
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "merge/ComposeGameController.h"
#include "shooting/play/LevelUpGiveCoinPanel.h"

void GameManager::AddUnpaid(SaveDataCom& record) {
  if (const GameManager* gm = instance.Get()) {
    if (gm->isGetGoldFromLevel) record.CoinsNum = SaveDataLimits::AddCoins(record.CoinsNum, gm->GoldFromLevel);
    if (gm->isGetDiamondInLevel)
      record.DiamondNum = SaveDataLimits::AddDiamonds(record.DiamondNum, gm->DiamondFromLevel);
    // The home screen queues it with the board's extra guns: a save queues it there already.
    if (gm->RewardGunInArena >= 0 && gm->RewardGunInArena < SaveDataLimits::kGunCount) {
      if (!record.ExtraGuns) record.ExtraGuns.emplace();
      record.ExtraGuns->push_back(gm->RewardGunInArena);
    }
  }
  ComposeGameController::AddUnpaid(record);
  LevelUpGiveCoinPanel::AddUnpaid(record);
}
