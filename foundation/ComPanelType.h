#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kinds of home-screen panel. A kind's template is the panel list entry named exactly as its
// member. The numbers are fixed (21 is unused).
enum class ComPanelType : int {
  RotateWheelPanel = 0,
  SpeedPanel = 1,
  StorePanel = 2,
  LevelUpPanel = 3,
  TimePropPanel = 4,
  SignInPanel = 5,
  ChartsPanel = 6,
  MissionPanel = 7,
  AirDropPanel = 8,
  PlayerLevelPanel = 9,
  SelectPanel = 10,
  SettingPanel = 11,
  UnlockPanel = 12,
  OfflinePanel = 13,
  RewardPanel = 14,
  TutorialPanel = 15,
  NoDiamondTipsPanel = 16,
  GoodCommentPanel = 17,
  StorePopPanel = 18,
  SelectPanel_InFight = 19,
  BackDoorPanel = 20,
  ADGiftPanel = 22,
  RankPanel = 23,
  GiftBoxPanel = 24,
  SamplePanel = 25,
  VIPPanel = 26,
  ConfigPanel = 27,
};

// The member's name, or its number as text for a value that names no member.
std::string NameOf(ComPanelType type);
// The member of that name (exact, case-sensitive), if any.
std::optional<ComPanelType> ComPanelTypeFromName(std::string_view name);
