#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide lighting and sky of the running world (one set per runtime; scene builders set
// theirs when they build). The sky is a material; its colour properties (for example "_Tint")
// are read by the renderer.
class RenderSettings {
 public:
  static Color ambientColor();
  static void SetAmbientColor(const Color& c);
  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> material);

  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  static float fogDensity();
  static void SetFogDensity(float density);
  static float fogStart();
  static float fogEnd();
  static void SetFogRange(float start, float end);

  // Back to the defaults (tests, and a new world).
  static void Reset();
};

}  // namespace engine
