/*
 * Maps layer numbers to names and back through one process-wide table that Define can change.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Names();
  // Skipping unnamed slots makes an empty name give -1 instead of 3; of duplicate names the lowest
  // number wins.
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

void Layers::Define(int layer, std::string_view name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::string(name);
}

unsigned Layers::Mask(std::string_view name) {
  const int layer = NameToLayer(name);
  // "UI" is layer 5, giving 1 << 5 = 32; an unknown name gives an empty mask.
  return layer < 0 ? 0u : (1u << layer);
}

}  // namespace engine
