#pragma once

#include <string>
#include <string_view>

namespace engine {

// Named layers 0..31. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);       // "" when unnamed
  static void Define(int layer, std::string_view name);
  static unsigned Mask(std::string_view name);
  static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
};

}  // namespace engine
