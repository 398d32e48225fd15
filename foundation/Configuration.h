#pragma once

#include <string>
#include <string_view>

// The designer's tuning asset "Config/Config": one JSON object holding every field by name.
struct Configuration {
  std::string AdSceneName;
  float LevelPassReward = 0.0f;
  float LevelPassReward_Arena = 0.0f;
  int ArenaNewScoreDiamond = 0;
  float LevelPassReward_AdRate = 0.0f;
  std::string LevelPassReward_AdRate_TextKey;
  int ShowGoodCommentLevel = 0;
  int ShowAdLevel = 0;
  int FreeDoubleRewardLevel = 0;
  std::string DefaultTargetName;
  int DeafultTargetCount = 0;
  float RallySpeedRiseRate = 0.0f;
  int RallySpeedRiseInterval = 0;
  float MaxRallySpeed = 0.0f;
  int RallyOpenLevel = 0;
  int ArenaOpenLevel = 0;
  int PlayerHp = 0;
  int PlayerHp_Rally = 0;
  int RallyMap = 0;
  int RallyMapCount = 0;
  int ArenaMap = 0;
  int ArenaMapCount = 0;
  std::string DiamondEnvName;
  int EasyRallyCount = 0;
  int RallyMaxTickets = 0;
  int ArenaMaxTickets = 0;
  int ArenaTime = 0;
  int StartCountDownTime = 0;
  int StopGuideDoubleLevel = 0;
  float FeverTimeLength = 0.0f;
  int BossComboReward = 0;
  float BossHpRate = 0.0f;
  int TotalGunCount = 0;
  int DoubleCoinRate = 0;
  int MaxGunLevel = 0;
  int MaxVIP = 0;
  float VIP_Gold = 0.0f;
  int VIP_Offline = 0;
  int VIP_Diamond = 0;
  int ArenaBasicScore = 0;
  int ArenaAddScore = 0;
  int ArenaBombScore = 0;

  // Every field must be present with its kind; false with a message naming the field otherwise.
  static bool FromJson(std::string_view text, Configuration& out, std::string& error);
  // Loads and reads the asset "Config/Config".
  static bool Load(Configuration& out, std::string& error);

  static constexpr std::string_view kAsset = "Config/Config";
};
