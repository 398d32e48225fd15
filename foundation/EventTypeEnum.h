#pragma once

#include <string>

// Keys of the shooting scenes' bus (EventCenter). Only the identity of a value matters, but
// the numbers are kept stable.
enum class EventTypeEnum : int {
  GameOver = 0,
  LevelAweradShowReset = 1,
  DiamondADAwared = 2,
  ScereReset = 3,
  SkillGas = 4,
  Double = 5,
  Threble = 6,
  ShootOne = 7,
  HintBoss = 8,
  Oneble = 9,
  HurtTarget = 10,
  ShootSmallLevel = 11,
  GenerateNextTarget = 12,
  ComboKill = 13,
  CloseWave = 14,
  EncourageDestroy = 15,
  FeverTime = 16,
  BossCombo = 17,
  FeverGuide = 18,
  WhiteScreen = 19,
  RallyCombo = 20,
  WhenFightPopup = 21,
  ArenaBomb = 22,
};

// The member's name, or its number as text for a value that names no member.
std::string NameOf(EventTypeEnum key);
