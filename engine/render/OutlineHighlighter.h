#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Entity;

// Draws an outline around the entity's renderers. An occluder instead hides the outlines of
// what lies behind it (outline highlighters under an entity with an occluder are left as set).
class OutlineHighlighter : public Component {
 public:
  enum class Mode { Off, Constant, Flashing };

  OutlineHighlighter() = default;
  OutlineHighlighter(const OutlineHighlighter&) = default;

  void ConstantOn(const Color& c) {
    color = c;
    mode = Mode::Constant;
  }
  void ConstantOff() {
    if (mode == Mode::Constant) mode = Mode::Off;
  }
  void FlashingOn(const Color& from, const Color& to, float frequency) {
    color = from;
    flashColor = to;
    flashFrequency = frequency;
    mode = Mode::Flashing;
  }
  void Off() { mode = Mode::Off; }
  bool isOn() const { return mode != Mode::Off; }

  // Whether any enabled occluder sits on the entity or below it.
  static bool AnyOccluderIn(const Entity& root, bool includeInactive = false);

  // Joins and leaves the world's list of highlighters (RenderWorld).
  void OnEnabled() override;
  void OnDisabled() override;

  Mode mode = Mode::Off;
  Color color = Color::Black();
  Color flashColor = Color::White();
  float flashFrequency = 2.0f;
  bool occluder = false;
  float width = 1.0f;  // pixels at the reference screen
};

}  // namespace engine
