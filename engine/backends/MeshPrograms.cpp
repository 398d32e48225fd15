/*
 * Maps what a mesh draw needs to a dense number, a block of #define lines and a program compiled
 * with them. Get uses the variant's Index as the slot in two parallel arrays: it compiles on the
 * first request, returns the kept program after that, and marks a variant that failed. Index and
 * Defines clamp lights and fog alike, so variants sharing a slot also share their shader text.
 */
#include "engine/backends/MeshPrograms.h"

#include <algorithm>

#include "engine/backends/Shaders.h"

namespace engine::backends {

// Mixed-radix digits, lit first and vertexLit last: the default variant runs through 1, 3, 15, 60,
// 121, 242 to 484, and the highest result is 639. The factor 5 holds light counts 0 to 4, so
// kMaxLights must not exceed 4.
int MeshVariant::Index() const {
  int i = lit ? 1 : 0;
  i = i * 2 + (normals ? 1 : 0);
  i = i * 5 + std::clamp(lights, 0, shaders::kMaxLights);
  i = i * 4 + std::clamp(fog, 0, 3);
  i = i * 2 + (textured ? 1 : 0);
  i = i * 2 + (outline ? 1 : 0);
  return i * 2 + (vertexLit ? 1 : 0);
}

// Takes the digits off in the reverse of Index's order; a digit added there needs its match here
// and in kCount.
MeshVariant MeshVariant::FromIndex(int i) {
  MeshVariant v;
  v.vertexLit = i % 2 != 0;
  i /= 2;
  v.outline = i % 2 != 0;
  i /= 2;
  v.textured = i % 2 != 0;
  i /= 2;
  v.fog = i % 4;
  i /= 4;
  v.lights = i % 5;
  i /= 5;
  v.normals = i % 2 != 0;
  v.lit = i / 2 != 0;
  return v;
}

std::string MeshVariant::Defines() const {
  auto line = [](const char* name, int value) {
    return std::string("#define ") + name + " " + std::to_string(value) + "\n";
  };
  return line("LIT", lit) + line("NORMALS", normals) + line("LIGHTS", std::clamp(lights, 0, shaders::kMaxLights)) +
         line("FOG", std::clamp(fog, 0, 3)) + line("TEXTURED", textured) + line("OUTLINE", outline) +
         line("VERTEX_LIT", vertexLit);
}

std::string MeshVariant::Label() const {
  std::string s = lit ? "lit" : "unlit";
  if (lights > 0) s += " L" + std::to_string(lights);
  if (fog > 0) s += " fog" + std::to_string(fog);
  if (textured) s += " tex";
  if (!normals) s += " flat";
  if (vertexLit) s += " corners";
  if (outline) s += " ring";
  return s;
}

bool MeshPrograms::Built(const MeshVariant& v) const { return programs_[static_cast<size_t>(v.Index())] != nullptr; }

int MeshPrograms::builtCount() const {
  return static_cast<int>(
      std::count_if(programs_.begin(), programs_.end(), [](const auto& p) { return p != nullptr; }));
}

MeshPrograms::Program* MeshPrograms::Get(const MeshVariant& v) {
  const auto i = static_cast<size_t>(v.Index());
  if (programs_[i] || failed_[i]) return programs_[i].get();
  auto p = std::make_unique<Program>();
  if (!p->gl.Build(shaders::kMeshVertex, shaders::kMeshFragment, dialect_, v.Defines())) {
    failed_[i] = true;
    error_ = p->gl.error();
    return nullptr;
  }
  auto at = [&](const char* name) { return p->gl.Uniform(name); };
  // Filled by position: the names must follow the field order of Uniforms, since every field is a
  // GLint and a swap would still compile.
  p->u = Uniforms{at("uModel"),          at("uViewProj"),      at("uNormalMatrix"), at("uShell"),
                  at("uShellOffset"),    at("uOutline"),       at("uViewport"),     at("uColor"),
                  at("uEmission"),       at("uFlash"),         at("uTexture"),      at("uCameraPosition"),
                  at("uLightDirection"), at("uLightColor"),    at("uAmbient"),      at("uLightPosition"),
                  at("uLightTint"),      at("uSpotDirection"), at("uFogColor"),     at("uFogParams")};
  programs_[i] = std::move(p);
  return programs_[i].get();
}

}  // namespace engine::backends
