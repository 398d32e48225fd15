/*
 * Converts panel kinds to names and back by searching one table in both directions. As the names
 * double as template names in the panel list, their spelling has to match it exactly.
 */
#include "foundation/ComPanelType.h"

#include <array>
#include <utility>

namespace {

// Pairs are used instead of positions because the numbers have a gap: ADGiftPanel is 22 but sits
// at index 21. Keep the array size equal to the entries: a spare slot would hold value 0 with an
// empty name, and a search for an empty name would then return RotateWheelPanel.
constexpr std::array<std::pair<ComPanelType, std::string_view>, 27> kNames{{
    {ComPanelType::RotateWheelPanel, "RotateWheelPanel"},
    {ComPanelType::SpeedPanel, "SpeedPanel"},
    {ComPanelType::StorePanel, "StorePanel"},
    {ComPanelType::LevelUpPanel, "LevelUpPanel"},
    {ComPanelType::TimePropPanel, "TimePropPanel"},
    {ComPanelType::SignInPanel, "SignInPanel"},
    {ComPanelType::ChartsPanel, "ChartsPanel"},
    {ComPanelType::MissionPanel, "MissionPanel"},
    {ComPanelType::AirDropPanel, "AirDropPanel"},
    {ComPanelType::PlayerLevelPanel, "PlayerLevelPanel"},
    {ComPanelType::SelectPanel, "SelectPanel"},
    {ComPanelType::SettingPanel, "SettingPanel"},
    {ComPanelType::UnlockPanel, "UnlockPanel"},
    {ComPanelType::OfflinePanel, "OfflinePanel"},
    {ComPanelType::RewardPanel, "RewardPanel"},
    {ComPanelType::TutorialPanel, "TutorialPanel"},
    {ComPanelType::NoDiamondTipsPanel, "NoDiamondTipsPanel"},
    {ComPanelType::GoodCommentPanel, "GoodCommentPanel"},
    {ComPanelType::StorePopPanel, "StorePopPanel"},
    {ComPanelType::SelectPanel_InFight, "SelectPanel_InFight"},
    {ComPanelType::BackDoorPanel, "BackDoorPanel"},
    {ComPanelType::ADGiftPanel, "ADGiftPanel"},
    {ComPanelType::RankPanel, "RankPanel"},
    {ComPanelType::GiftBoxPanel, "GiftBoxPanel"},
    {ComPanelType::SamplePanel, "SamplePanel"},
    {ComPanelType::VIPPanel, "VIPPanel"},
    {ComPanelType::ConfigPanel, "ConfigPanel"},
}};

}  // namespace

std::string NameOf(ComPanelType type) {
  for (const auto& [member, name] : kNames)
    if (member == type) return std::string(name);
  // Number text does not convert back: 21 gives "21" here, but ComPanelTypeFromName("21") finds
  // nothing.
  return std::to_string(static_cast<int>(type));
}

std::optional<ComPanelType> ComPanelTypeFromName(std::string_view name) {
  for (const auto& [member, memberName] : kNames)
    if (memberName == name) return member;
  return std::nullopt;
}
