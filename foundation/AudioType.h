#pragma once

#include <string>

// Sound and music ids. The clip of an id is "ComResources/Audio/" followed by its member name.
enum class AudioType : int {
  Click = 0,
  Compose = 1,
  Drop = 2,
  Medal = 3,
  Rotate = 4,
  Sell = 5,
  StoreBuy = 6,
  BuyFail = 7,
  Box = 8,
  ComboSuccess = 9,
  EndingCheer = 10,
  GameBgm = 11,
  FightBGM1 = 12,
  FightBGM2 = 13,
  FightBGM3 = 14,
  FeverBGM = 15,
  LevelUp = 16,
  ExpFly = 17,
  SelecteGun = 18,
  NullBGM = 19,
  Error = 20,
  countdown = 21,
  double_kill = 22,
  triple_kill = 23,
  ultra_kill = 24,
  countdown_over = 25,
  zuolun = 26,
  target_broken1 = 27,
  target_broken2 = 28,
  target_broken3 = 29,
};

inline constexpr int kAudioTypeCount = 30;

// The member's name, or its number as text for a value that names no member.
std::string NameOf(AudioType type);
