#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "shooting/levels/WaveType.h"

namespace Class {

// One wave of a normal level. Empty names mean no target / no barrier; the table may write them as
// null, which reads as empty.
struct waveData {
  GamEnum::WaveType WaveType = GamEnum::WaveType::Common;
  int wave = 0;
  std::string TargteName;
  std::string BarrierName;
  std::string BossTargetName;
  bool isBoss = false;
  int MaxHP = 0;
  float speed = 1.0f;

  static bool FromJson(const nlohmann::json& j, waveData& out, std::string_view where, std::string& error);
};

// One normal level: its number, its scene ("SimpleMain" + sceneIndex) and its waves in play order.
struct ListLevelData {
  int Level = 0;
  std::vector<waveData> waveDatas;
  int sceneIndex = 0;

  static bool FromJson(const nlohmann::json& j, ListLevelData& out, std::string_view where, std::string& error);
};

// The level table "AssetsBundle/LevelInfo".
struct LevelData {
  std::vector<ListLevelData> listLevelDatas;

  static constexpr std::string_view kAsset = "AssetsBundle/LevelInfo";
  // False with `error` naming the row and field when the table is not one; `out` is kept then.
  static bool Read(std::string_view text, LevelData& out, std::string& error);
  // The same through a JSON tree: slower, it is what explains a table Read refuses.
  static bool ReadTree(std::string_view text, LevelData& out, std::string& error);
};

// A list of level tables that nothing creates or reads.
struct Level {
  std::vector<LevelData> levelDatas;
};

}  // namespace Class
