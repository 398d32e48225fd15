/*
 * Keeps the score and rewards of the running level and carries them into the save record. AddAward
 * collects results in WaveDataAwared while the level runs; GameOverLogicMananger takes the scores
 * to the record and the rank boards and schedules the end panel; LevelOverRewards clears the
 * results, settles the diamonds and advances the level. That order matters, because
 * LevelOverRewards zeroes the scores and IsVictory that the other steps read. GetlistLevelData
 * must have found a level before normal points can count.
 */
#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/AwredType.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/EventClient.h"
#include "foundation/GameManager.h"
#include "foundation/PassToReward.h"
#include "foundation/RankClient.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/UIManager.h"

namespace {
// Sums on results and saved scores stop at the int range instead of wrapping.
int Sum(long long a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }
// Currency amounts stop at 0 as well.
int Amount(long long a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, 0, INT_MAX)); }
}  // namespace

// The entry is copied into WaveLevelData and the returned pointer aims at that copy, so a later
// call changes or empties what it points to.
const Class::ListLevelData* GameManager::GetlistLevelData(int index) {
  if (index == 0) index = 1;
  if (LevelData)
    for (const Class::ListLevelData& level : LevelData->listLevelDatas)
      if (level.Level == index) {
        WaveLevelData = level;
        return &*WaveLevelData;
      }
  engine::Log::Error("未获取关卡");
  WaveLevelData.reset();
  return nullptr;
}

int GameManager::GteSceneIndx() {
  if (!isInit) InitGame();
  SaveDataCom& save = SaveDataCom::Instance();
  // With 300 entries, level 300 passes (299 < 300) and level 301 goes back to 1, which is written
  // to the record. The test uses the number of entries, not their Level values, so the search
  // below can still miss.
  const size_t count = LevelData ? LevelData->listLevelDatas.size() : 0;
  // Past the last level play starts again at 1; a tampered level below 1 reads as 1 too.
  if (save.shootingLevel < 1 || static_cast<size_t>(save.shootingLevel - 1) >= count) save.shootingLevel = 1;
  if (LevelData)
    for (const Class::ListLevelData& level : LevelData->listLevelDatas)
      if (level.Level == save.shootingLevel) return level.sceneIndex;
  engine::Log::Error("未获取关卡");
  // With no match the first entry's scene serves, or scene 1 when the table is absent or empty.
  return LevelData && !LevelData->listLevelDatas.empty() ? LevelData->listLevelDatas.front().sceneIndex : 1;
}

void GameManager::AddAward(GamEnum::AwredType kind, int count, int addScore) {
  ::WaveDataAwared& r = WaveDataAwared;
  switch (kind) {
    case GamEnum::AwredType::Coin:
      r.Coin = Amount(r.Coin, count);
      break;
    case GamEnum::AwredType::Diamond:
      // A negative count takes diamonds away, down to 0 at the lowest: 3 and -5 give 0.
      r.Diamond = Amount(r.Diamond, count);
      break;
    case GamEnum::AwredType::Energy:
      r.SkillEnergy = Sum(r.SkillEnergy, count);
      break;
    case GamEnum::AwredType::Score:
      switch (LevelType) {
        case GamEnum::eLevelType::Arena:
          r.ArenaScore = Sum(r.ArenaScore, addScore);
          break;
        case GamEnum::eLevelType::Rally:
          // A rally counts one step per score award, whatever addScore holds.
          r.RallyDistance = Sum(r.RallyDistance, 1);
          break;
        case GamEnum::eLevelType::Normal:
          // Points count times the level's number; without a current level there is nothing to count.
          if (!WaveLevelData) {
            engine::Log::Error("未获取关卡");
            break;
          }
          // Widened before multiplying, so a large product cannot overflow before Sum clamps it.
          // 10 points on level 3 add 30.
          r.Score = Sum(r.Score, static_cast<long long>(addScore) * WaveLevelData->Level);
          break;
        case GamEnum::eLevelType::FreeMove:
          break;
      }
      break;
    case GamEnum::AwredType::One:
      break;
  }
}

bool GameManager::isArenaPassed() const {
  if (!Config) return false;
  // A basic score of 100 and a step of 50 put the mark at 200 for arena level 2; reaching it
  // exactly passes.
  const long long mark = static_cast<long long>(Config->ArenaBasicScore) +
                         static_cast<long long>(Config->ArenaAddScore) * SaveDataCom::Instance().ArenaLevel;
  return WaveDataAwared.ArenaScore >= mark;
}

void GameManager::GameOverLogicMananger(bool won) {
  SaveDataCom& save = SaveDataCom::Instance();
  const ::WaveDataAwared& r = WaveDataAwared;
  if (won)
    if (EventClient* events = EventClient::Get()) events->LevelPassEvent("by_step", 0, false, 0);
  switch (LevelType) {
    case GamEnum::eLevelType::Arena:
      // An equal score counts too, so a tied best is uploaded again.
      if (r.ArenaScore >= save.ArenaBestScore) {
        save.ArenaBestScore = r.ArenaScore;
        UploadScore(GamEnum::eRankType::Arena, save.ArenaBestScore);
      } else if (isArenaNewBest) {
        // A bomb took the score back below the best this level had already raised: the raised
        // best (the level's peak, paid for as a new best) is still this run's result.
        UploadScore(GamEnum::eRankType::Arena, save.ArenaBestScore);
      }
      break;
    case GamEnum::eLevelType::Rally:
      if (r.RallyDistance >= save.RallyBestScore) {
        save.RallyBestScore = r.RallyDistance;
        UploadScore(GamEnum::eRankType::Distance, save.RallyBestScore);
      }
      break;
    case GamEnum::eLevelType::Normal:
    case GamEnum::eLevelType::FreeMove:
      if (won) EventCenter::Broadcast(EventTypeEnum::CloseWave);
      break;
  }
  if (won) {
    IsVictory = true;
    engine::GameLog::Error("播放粒子特效~~~");
    // Runs for a win in any level type, while TotalScore grows in normal levels alone.
    save.shootingScore = std::max(save.shootingScore, static_cast<float>(r.Score));
    if (LevelType == GamEnum::eLevelType::Normal) {
      save.TotalScore = Sum(save.TotalScore, r.Score);
      UploadScore(GamEnum::eRankType::Score, save.TotalScore);
    }
  } else {
    IsVictory = false;
  }
  // The panel follows in game time, so it waits while the game is paused.
  engine::tween::Wait(this, kLevelEndPanelDelay).WhenDone([this] { OpenLevelEndPanel(); });
}

void GameManager::OpenLevelEndPanel() {
  UIManager* ui = UIManager::_instance.Get();
  if (!ui) {
    engine::Log::Error("GameManager: no shooting panel manager to open the level's end panel");
    return;
  }
  // IsVictory is read when the delay ends, not when it starts, so it must keep its value until
  // then.
  ui->OpenPanel(IsVictory ? GamEnum::PanelType::LevelUpGiveCoinPanel : GamEnum::PanelType::TryAgainUI);
}

void GameManager::UploadScore(GamEnum::eRankType board, int score) {
  // Without a rank client the upload is skipped; the record already holds the score.
  if (RankClient* ranks = RankClient::Get()) StartRoutine(ranks->UpdateScore(board, score));
}

void GameManager::LevelOverRewards(GamEnum::PassToReward kind, bool isnextwave) {
  ::WaveDataAwared& r = WaveDataAwared;
  r.Score = 0;
  r.RallyDistance = 0;
  r.ArenaScore = 0;
  switch (kind) {
    case GamEnum::PassToReward::Double:
      // Doubling adds the amount to itself: 7 becomes 14, capped at the int range.
      r.Diamond = Amount(r.Diamond, r.Diamond);
      break;
    case GamEnum::PassToReward::One:
      break;
    case GamEnum::PassToReward::Reset:
      r.Diamond = 0;
      break;
  }
  SaveDataCom& save = SaveDataCom::Instance();
  if (LevelType == GamEnum::eLevelType::Rally) {
    // A rally's diamonds are parked here in place of a direct payment; AddUnpaid credits them to a
    // save while the flag is set.
    isGetDiamondInLevel = true;
    DiamondFromLevel = r.Diamond;
  } else {
    save.DiamondNum = Amount(save.DiamondNum, r.Diamond);
  }
  // Cleared after payment, as IsVictory is below, so outside a rally a second call pays and
  // advances nothing.
  r.Diamond = 0;
  if (IsVictory && isnextwave) {
    if (LevelType == GamEnum::eLevelType::Normal) save.shootingLevel = Sum(save.shootingLevel, 1);
    if (LevelType == GamEnum::eLevelType::Arena) save.ArenaLevel = Sum(save.ArenaLevel, 1);
  }
  IsVictory = false;
}

void GameManager::GetGoldInLevel(double coins) {
  isGetGoldFromLevel = true;
  GoldFromLevel = std::max(0.0, coins);  // never below 0 (a NaN reads as 0 too)
}

void GameManager::GetDiamondInLevet(int diamonds) {
  isGetDiamondInLevel = true;
  DiamondFromLevel = std::max(0, diamonds);
}

std::string GameManager::GetGuideName(int id) {
  static const char* const kNames[] = {"开始射击", "买枪", "合成枪", "换枪界面", "展示开火"};
  // An id outside 0 to 4 gives an empty name.
  return id >= 0 && id < 5 ? kNames[id] : "";
}

std::string GameManager::GetLevetType(int type) {
  static const char* const kNames[] = {"普通模式", "无尽模式", "竞技模式"};
  return type >= 0 && type < 3 ? kNames[type] : "";
}
