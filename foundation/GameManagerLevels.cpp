#include "engine/core/Log.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"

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
  const size_t count = LevelData ? LevelData->listLevelDatas.size() : 0;
  // Past the last level play starts again at 1; a tampered level below 1 reads as 1 too.
  if (save.shootingLevel < 1 || static_cast<size_t>(save.shootingLevel - 1) >= count) save.shootingLevel = 1;
  if (LevelData)
    for (const Class::ListLevelData& level : LevelData->listLevelDatas)
      if (level.Level == save.shootingLevel) return level.sceneIndex;
  engine::Log::Error("未获取关卡");
  return LevelData && !LevelData->listLevelDatas.empty() ? LevelData->listLevelDatas.front().sceneIndex : 1;
}

void GameManager::GameOverLogicMananger(bool won) { IsVictory = won; }

std::string GameManager::GetGuideName(int id) {
  static const char* const kNames[] = {"开始射击", "买枪", "合成枪", "换枪界面", "展示开火"};
  return id >= 0 && id < 5 ? kNames[id] : "";
}

std::string GameManager::GetLevetType(int type) {
  static const char* const kNames[] = {"普通模式", "无尽模式", "竞技模式"};
  return type >= 0 && type < 3 ? kNames[type] : "";
}
