/*
 * Turns the text of one JSON asset into a Configuration in a single pass. Load() fetches the text
 * and hands it to FromJson(), which parses it, checks that the root is an object and reads the
 * fields one after another into a local copy. The caller's object is replaced only when each step
 * has succeeded, so a failed load leaves the earlier settings in place. The first step to fail
 * ends the work, and its message is what the caller gets in `error`.
 */
#include "foundation/Configuration.h"

#include <nlohmann/json.hpp>

#include "foundation/TableAsset.h"
#include "foundation/TableJson.h"

bool Configuration::FromJson(std::string_view text, Configuration& out, std::string& error) {
  constexpr std::string_view what = kAsset;
  nlohmann::json j;
  // The order matters: `j` holds nothing to check until Parse() has filled it, and || skips the
  // object check when parsing fails, so the parse error stays the one reported.
  if (!TableJson::Parse(text, what, j, error) || !TableJson::RequireObject(j, what, error)) return false;
  Configuration c;
  bool ok = true;
  // `ok &&` stops the chain at the first bad field. If LevelPassReward fails, `ok` turns false
  // there and none of the later readers run, so `error` still speaks of LevelPassReward. A new
  // field needs a line here as well as a member in the header, or it silently keeps its default.
  ok = ok && TableJson::Text(j, "AdSceneName", c.AdSceneName, what, error);
  ok = ok && TableJson::Float(j, "LevelPassReward", c.LevelPassReward, what, error);
  ok = ok && TableJson::Float(j, "LevelPassReward_Arena", c.LevelPassReward_Arena, what, error);
  ok = ok && TableJson::Int(j, "ArenaNewScoreDiamond", c.ArenaNewScoreDiamond, what, error);
  ok = ok && TableJson::Float(j, "LevelPassReward_AdRate", c.LevelPassReward_AdRate, what, error);
  ok = ok && TableJson::Text(j, "LevelPassReward_AdRate_TextKey", c.LevelPassReward_AdRate_TextKey, what, error);
  ok = ok && TableJson::Int(j, "ShowGoodCommentLevel", c.ShowGoodCommentLevel, what, error);
  ok = ok && TableJson::Int(j, "ShowAdLevel", c.ShowAdLevel, what, error);
  ok = ok && TableJson::Int(j, "FreeDoubleRewardLevel", c.FreeDoubleRewardLevel, what, error);
  ok = ok && TableJson::Text(j, "DefaultTargetName", c.DefaultTargetName, what, error);
  // The key is matched as spelled here, so a rename has to be made in the asset at the same time.
  ok = ok && TableJson::Int(j, "DeafultTargetCount", c.DeafultTargetCount, what, error);
  ok = ok && TableJson::Float(j, "RallySpeedRiseRate", c.RallySpeedRiseRate, what, error);
  ok = ok && TableJson::Int(j, "RallySpeedRiseInterval", c.RallySpeedRiseInterval, what, error);
  ok = ok && TableJson::Float(j, "MaxRallySpeed", c.MaxRallySpeed, what, error);
  ok = ok && TableJson::Int(j, "RallyOpenLevel", c.RallyOpenLevel, what, error);
  ok = ok && TableJson::Int(j, "ArenaOpenLevel", c.ArenaOpenLevel, what, error);
  ok = ok && TableJson::Int(j, "PlayerHp", c.PlayerHp, what, error);
  ok = ok && TableJson::Int(j, "PlayerHp_Rally", c.PlayerHp_Rally, what, error);
  ok = ok && TableJson::Int(j, "RallyMap", c.RallyMap, what, error);
  ok = ok && TableJson::Int(j, "RallyMapCount", c.RallyMapCount, what, error);
  ok = ok && TableJson::Int(j, "ArenaMap", c.ArenaMap, what, error);
  ok = ok && TableJson::Int(j, "ArenaMapCount", c.ArenaMapCount, what, error);
  ok = ok && TableJson::Text(j, "DiamondEnvName", c.DiamondEnvName, what, error);
  ok = ok && TableJson::Int(j, "EasyRallyCount", c.EasyRallyCount, what, error);
  ok = ok && TableJson::Int(j, "RallyMaxTickets", c.RallyMaxTickets, what, error);
  ok = ok && TableJson::Int(j, "ArenaMaxTickets", c.ArenaMaxTickets, what, error);
  ok = ok && TableJson::Int(j, "ArenaTime", c.ArenaTime, what, error);
  ok = ok && TableJson::Int(j, "StartCountDownTime", c.StartCountDownTime, what, error);
  ok = ok && TableJson::Int(j, "StopGuideDoubleLevel", c.StopGuideDoubleLevel, what, error);
  ok = ok && TableJson::Float(j, "FeverTimeLength", c.FeverTimeLength, what, error);
  ok = ok && TableJson::Int(j, "BossComboReward", c.BossComboReward, what, error);
  ok = ok && TableJson::Float(j, "BossHpRate", c.BossHpRate, what, error);
  ok = ok && TableJson::Int(j, "TotalGunCount", c.TotalGunCount, what, error);
  ok = ok && TableJson::Int(j, "DoubleCoinRate", c.DoubleCoinRate, what, error);
  ok = ok && TableJson::Int(j, "MaxGunLevel", c.MaxGunLevel, what, error);
  ok = ok && TableJson::Int(j, "MaxVIP", c.MaxVIP, what, error);
  ok = ok && TableJson::Float(j, "VIP_Gold", c.VIP_Gold, what, error);
  ok = ok && TableJson::Int(j, "VIP_Offline", c.VIP_Offline, what, error);
  ok = ok && TableJson::Int(j, "VIP_Diamond", c.VIP_Diamond, what, error);
  ok = ok && TableJson::Int(j, "ArenaBasicScore", c.ArenaBasicScore, what, error);
  ok = ok && TableJson::Int(j, "ArenaAddScore", c.ArenaAddScore, what, error);
  ok = ok && TableJson::Int(j, "ArenaBombScore", c.ArenaBombScore, what, error);
  if (!ok) return false;
  // Reached only with a full set of fields; until here `out` has not been touched.
  out = std::move(c);
  return true;
}

bool Configuration::Load(Configuration& out, std::string& error) {
  std::string text;
  // && keeps FromJson() from running on text that was never loaded.
  return TableAsset::Text(kAsset, text, error) && FromJson(text, out, error);
}
