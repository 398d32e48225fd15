/*
 * Empties the motion script list on creation and broadcasts CloseWave on exit, provided a
 * GameManager exists and its level type is Normal.
 */
#include "shooting/levels/Level.h"

#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"

void Level::OnCreate() { tweenStateBasics.clear(); }

void Level::OnExit() {
  const GameManager* manager = GameManager::Instance();
  if (manager && manager->LevelType == GamEnum::eLevelType::Normal) EventCenter::Broadcast(EventTypeEnum::CloseWave);
}
