#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Class {

struct waveTargetInfo {
  bool isBoss = false;
  int MaxHP = 0;
};

struct waveTargets {
  int waveRange = 0;
  std::vector<waveTargetInfo> targets;
};

}  // namespace Class

// Gun tuning asset "AssetsBundle/WaveTarget": fire-interval bounds, damage per power point and the
// power that fills the display's bar. `Waves` is carried but read by nothing.
struct WaveTarget {
  float lowInternal = 0.0f;
  float fastInternal = 0.0f;
  float atkRate = 0.0f;
  int maxPower = 0;
  std::vector<Class::waveTargets> Waves;

  static constexpr std::string_view kAsset = "AssetsBundle/WaveTarget";
  static bool FromJson(std::string_view text, WaveTarget& out, std::string& error);
};
