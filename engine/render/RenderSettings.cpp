/*
 * Keeps ambient light, sky and fog in one State, which the static accessors reach through S(). The
 * State is chosen anew on each call, so values set before a runtime exists stay in the fallback
 * and are not carried over to the runtime's State.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct State {
  Color ambient = Color(0.21f, 0.23f, 0.26f, 1.0f);
  std::shared_ptr<Material> skybox;
  bool fog = false;
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
};

// Each runtime has its own; without one (static set-up code) a process-wide fallback.
State& S() {
  if (Runtime::Exists()) return Runtime::Get().Service<State>();
  // Built on first use, so set-up code that runs before main finds it ready.
  static State fallback;
  return fallback;
}

}  // namespace

Color RenderSettings::ambientColor() { return S().ambient; }
void RenderSettings::SetAmbientColor(const Color& c) { S().ambient = c; }
std::shared_ptr<Material> RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
float RenderSettings::fogStart() { return S().fogStart; }
float RenderSettings::fogEnd() { return S().fogEnd; }
void RenderSettings::SetFogRange(float start, float end) {
  S().fogStart = start;
  S().fogEnd = end;
}
// Restores the member initialisers of State and lets go of the skybox. Only the State in force now
// is reset: with a runtime present, the fallback keeps its values.
void RenderSettings::Reset() { S() = State(); }

}  // namespace engine
