#include "engine/backends/SceneRenderer.h"

#include "engine/backends/Shaders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace engine::backends {
namespace {
constexpr int kTransparentQueue = 3000;

std::shared_ptr<Texture> MakeDot() {
  constexpr int n = 32;
  auto t = std::make_shared<Texture>("ParticleDot", n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      t->SetPixel(x, y, Color(1, 1, 1, std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f)));
    }
  return t;
}

bool Transparent(const Renderer& r, int slot) {
  const Material* m = slot < static_cast<int>(r.sharedMaterials().size()) ? r.sharedMaterials()[slot].get() : nullptr;
  if (m && m->renderQueue >= kTransparentQueue) return true;
  return r.ResolvedHas(Material::kColor, slot) && r.ResolvedColor(Material::kColor, slot).a < 0.999f;
}

// Material properties the mesh shader reads besides colour and texture.
constexpr const char* kTint = "_MainColor";
constexpr const char* kFlash = "_Metallic";
constexpr const char* kEmission = "_EmisColor";
constexpr const char* kShellColor = "_OutLineColor";
constexpr const char* kShellScale[3] = {"_OutLineRealScaleX", "_OutLineRealScaleY", "_OutLineRealScaleZ"};
constexpr const char* kShellOffset[3] = {"_OutLineOffsetX", "_OutLineOffsetY", "_OutLineOffsetZ"};

// A shell around the mesh when its outline properties make one: the mesh scaled about its
// origin by the per-axis factors, in the outline colour.
bool ShellOf(const Renderer& r, Vector3& scale, Vector3& offset, Color& color) {
  if (!r.ResolvedHas(kShellColor, 0)) return false;
  bool any = false;
  for (int k = 0; k < 3; ++k) {
    scale[k] = r.ResolvedHas(kShellScale[k], 0) ? r.ResolvedFloat(kShellScale[k], 0) : 1.0f;
    offset[k] = r.ResolvedHas(kShellOffset[k], 0) ? r.ResolvedFloat(kShellOffset[k], 0) : 0.0f;
    if (!(std::isfinite(scale[k]) && std::isfinite(offset[k]))) return false;
    any = any || scale[k] > 1.0001f;
  }
  color = r.ResolvedColor(kShellColor, 0);
  return any && color.a > 0;
}

Color OutlineColorOf(const OutlineHighlighter& h) {
  if (h.mode != OutlineHighlighter::Mode::Flashing) return h.color;
  const float t = 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime()) * h.flashFrequency * 2 * math::kPi);
  return Color::Lerp(h.color, h.flashColor, t);
}
}  // namespace

SceneRenderer::SceneRenderer(GpuCache& cache, GlProgram& mesh, GlProgram& flat)
    : cache_(cache), mesh_(mesh), flat_(flat), dot_(MakeDot()) {}

bool SceneRenderer::HasRenderers() {
  const RenderWorld* world = RenderWorld::Current();
  return world && !world->renderers().empty();
}

void SceneRenderer::Draw(int width, int height) {
  drawnMeshes_ = drawnParticles_ = 0;
  RenderWorld* world = RenderWorld::Current();
  const std::vector<Camera*> cameras = world ? world->CamerasByDepth() : std::vector<Camera*>{};
  if (cameras.empty()) {
    const Color bg = Color::FromHex(0x1B1F4B);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  bool first = true;
  for (Camera* c : cameras) {
    DrawCamera(*c, first, width, height);
    first = false;
  }
}

void SceneRenderer::DrawSky(const Camera& camera, bool first) {
  if (!first) {
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  Color top = camera.backgroundColor, bottom = camera.backgroundColor;
  const std::shared_ptr<Material> sky = camera.clearWithSkybox ? RenderSettings::skybox() : nullptr;
  if (sky) {
    if (sky->HasProperty("_Tint")) top = bottom = sky->GetColor("_Tint");
    if (sky->HasProperty("_SkyColor")) top = sky->GetColor("_SkyColor");
    if (sky->HasProperty("_HorizonColor")) bottom = sky->GetColor("_HorizonColor");
    if (sky->HasProperty("_GroundColor") && !sky->HasProperty("_HorizonColor")) bottom = sky->GetColor("_GroundColor");
  }
  glClearColor(bottom.r, bottom.g, bottom.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (top == bottom) return;
  // A vertical gradient over the whole view, behind everything.
  glDisable(GL_DEPTH_TEST);
  glUseProgram(flat_.id());
  const Matrix4 identity(1.0f);
  glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, &identity[0][0]);
  glUniform1i(flat_.Uniform("uTexture"), 0);
  batch_.Begin();
  batch_.Use(cache_.white());
  const Vector3 p[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  for (int i : {0, 1, 2, 0, 2, 3}) batch_.Vertex(p[i], p[i].y > 0 ? top : bottom, {0, 0});
  batch_.Draw(flat_);
}

void SceneRenderer::DrawCamera(const Camera& camera, bool first, int width, int height) {
  DrawSky(camera, first);
  RenderWorld* world = RenderWorld::Current();
  const Matrix4 viewProj = camera.projection() * camera.worldToCamera();
  const Vector3 eye = camera.transform().position();

  const Light* sun = nullptr;
  for (const Light* l : world->lights())
    if (l->type == LightType::Directional) {
      sun = l;
      break;
    }
  const Vector3 lightDir = sun ? glm::normalize(sun->transform().forward()) : Vector3(0, -1, 0);
  const Color lc = sun ? sun->color : Color::Black();
  const float li = sun ? sun->intensity : 0.0f;
  const Color amb = RenderSettings::ambientColor();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glUseProgram(mesh_.id());
  glUniformMatrix4fv(mesh_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(mesh_.Uniform("uLightDirection"), lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(mesh_.Uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
  glUniform3f(mesh_.Uniform("uAmbient"), amb.r, amb.g, amb.b);
  glUniform3f(mesh_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  glUniform2f(mesh_.Uniform("uViewport"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(mesh_.Uniform("uTexture"), 0);
  SetLights(eye);
  SetFog();

  std::vector<MeshRenderer*> opaque, transparent;
  std::vector<ParticleRenderer*> particles;
  std::vector<std::pair<MeshRenderer*, Color>> outlined;
  std::vector<std::pair<MeshRenderer*, Pass>> shells;
  for (Renderer* r : world->renderers()) {
    if (!(camera.cullingMask & (1u << (r->entity().layer() & 31)))) continue;
    if (auto* p = dynamic_cast<ParticleRenderer*>(r)) {
      particles.push_back(p);
    } else if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      (Transparent(*m, 0) ? transparent : opaque).push_back(m);
      if (const auto* h = m->entity().GetInParents<OutlineHighlighter>(); h && h->isActiveAndEnabled() && h->isOn())
        outlined.emplace_back(m, OutlineColorOf(*h));
      Pass shell;
      if (ShellOf(*m, shell.shell, shell.shellOffset, shell.color)) shells.emplace_back(m, shell);
    }
  }
  // Opaque near to far: what is hidden fails the depth test before it is shaded (most of a
  // software driver's frame is shading).
  auto distance = [&](const MeshRenderer* m) {
    const Vector3 d = m->transform().position() - eye;
    return glm::dot(d, d);
  };
  std::vector<std::pair<float, MeshRenderer*>> near;
  near.reserve(opaque.size());
  for (MeshRenderer* m : opaque) near.emplace_back(distance(m), m);
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  glDisable(GL_BLEND);
  for (auto& [d, m] : near) DrawMesh(*m, Pass{});
  // Outlines: the silhouette pushed out, then the mesh again over its inside; nearer things
  // still hide them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float pxPerRef = static_cast<float>(height) / 1920.0f;
  for (auto& [m, c] : outlined) {
    const auto* h = m->entity().GetInParents<OutlineHighlighter>();
    glDepthMask(GL_FALSE);
    Pass ring;
    ring.outline = std::max(1.0f, h->width * 3.0f * pxPerRef);
    ring.color = c;
    ring.flat = true;
    DrawMesh(*m, ring);
    glDepthMask(GL_TRUE);
    DrawMesh(*m, Pass{});
  }
  for (auto& [m, shell] : shells) {
    glDepthMask(GL_FALSE);
    shell.flat = true;
    DrawMesh(*m, shell);
    glDepthMask(GL_TRUE);
    DrawMesh(*m, Pass{});
  }
  std::sort(transparent.begin(), transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
    return glm::length(a->transform().position() - eye) > glm::length(b->transform().position() - eye);
  });
  glDepthMask(GL_FALSE);
  for (MeshRenderer* m : transparent) DrawMesh(*m, Pass{});
  for (ParticleRenderer* p : particles) DrawParticles(*p, camera, viewProj);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::SetLights(const Vector3& eye) {
  // The point and spot lights nearest the camera, up to the shader's count.
  std::vector<const Light*> lights;
  for (const Light* l : RenderWorld::Current()->lights())
    if (l->type != LightType::Directional && l->range > 0 && l->intensity > 0) lights.push_back(l);
  std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
    return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
  });
  if (lights.size() > size_t(shaders::kMaxLights)) lights.resize(size_t(shaders::kMaxLights));
  float position[4 * shaders::kMaxLights] = {}, tint[4 * shaders::kMaxLights] = {}, spot[3 * shaders::kMaxLights] = {};
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    const Vector3 p = l.transform().position(), d = glm::normalize(l.transform().forward());
    position[4 * i] = p.x;
    position[4 * i + 1] = p.y;
    position[4 * i + 2] = p.z;
    position[4 * i + 3] = l.range;
    tint[4 * i] = l.color.r * l.intensity;
    tint[4 * i + 1] = l.color.g * l.intensity;
    tint[4 * i + 2] = l.color.b * l.intensity;
    // Spot lights: the cosine of half the cone; point lights: below any cosine.
    tint[4 * i + 3] =
        l.type == LightType::Spot ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
    spot[3 * i] = d.x;
    spot[3 * i + 1] = d.y;
    spot[3 * i + 2] = d.z;
  }
  glUniform1i(mesh_.Uniform("uLightCount"), static_cast<int>(lights.size()));
  glUniform4fv(mesh_.Uniform("uLightPosition"), shaders::kMaxLights, position);
  glUniform4fv(mesh_.Uniform("uLightTint"), shaders::kMaxLights, tint);
  glUniform3fv(mesh_.Uniform("uSpotDirection"), shaders::kMaxLights, spot);
}

void SceneRenderer::SetFog() {
  int mode = 0;
  if (RenderSettings::fog()) switch (RenderSettings::fogMode()) {
      case FogMode::Linear:
        mode = 1;
        break;
      case FogMode::Exponential:
        mode = 2;
        break;
      case FogMode::ExponentialSquared:
        mode = 3;
        break;
    }
  const Color c = RenderSettings::fogColor();
  glUniform1i(mesh_.Uniform("uFogMode"), mode);
  glUniform3f(mesh_.Uniform("uFogColor"), c.r, c.g, c.b);
  glUniform3f(mesh_.Uniform("uFogParams"), RenderSettings::fogStart(), RenderSettings::fogEnd(),
              RenderSettings::fogDensity());
}

void SceneRenderer::DrawMesh(MeshRenderer& r, const Pass& pass) {
  const MeshFilter* f = r.entity().Get<MeshFilter>();
  if (!f) return;
  const GpuCache::GpuMesh* gpu = cache_.Mesh(f->sharedMesh());
  if (!gpu) return;
  const Matrix4 model = r.transform().localToWorld();
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(mesh_.Uniform("uModel"), 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(mesh_.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform1f(mesh_.Uniform("uOutline"), pass.outline);
  glUniform3f(mesh_.Uniform("uShell"), pass.shell.x, pass.shell.y, pass.shell.z);
  glUniform3f(mesh_.Uniform("uShellOffset"), pass.shellOffset.x, pass.shellOffset.y, pass.shellOffset.z);
  glUniform1i(mesh_.Uniform("uHasNormals"), gpu->hasNormals ? 1 : 0);
  glBindVertexArray(gpu->vao);
  glActiveTexture(GL_TEXTURE0);
  const int slots = static_cast<int>(gpu->subMeshes.size());
  for (int s = 0; s < slots; ++s) {
    const int slot = std::min(s, std::max(0, static_cast<int>(r.sharedMaterials().size()) - 1));
    if (r.sharedMaterials().empty()) break;  // nothing to draw with
    const Material* m = r.sharedMaterials()[slot].get();
    if (!m) continue;
    const auto [first, count] = gpu->subMeshes[s];
    if (count == 0) continue;
    if (pass.flat) {
      glUniform4f(mesh_.Uniform("uColor"), pass.color.r, pass.color.g, pass.color.b, pass.color.a);
      glUniform1i(mesh_.Uniform("uLit"), 0);
      glUniform3f(mesh_.Uniform("uEmission"), 0, 0, 0);
      glUniform1f(mesh_.Uniform("uFlash"), 0);
      glBindTexture(GL_TEXTURE_2D, cache_.white());
    } else {
      Color c = r.ResolvedHas(Material::kColor, slot) ? r.ResolvedColor(Material::kColor, slot) : Color::White();
      if (r.ResolvedHas(kTint, slot)) {
        const Color t = r.ResolvedColor(kTint, slot);
        c = Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
      }
      const Color e = r.ResolvedHas(kEmission, slot) ? r.ResolvedColor(kEmission, slot) : Color::Black();
      const float flash = r.ResolvedHas(kFlash, slot) ? r.ResolvedFloat(kFlash, slot) : 0.0f;
      glUniform4f(mesh_.Uniform("uColor"), c.r, c.g, c.b, c.a);
      glUniform3f(mesh_.Uniform("uEmission"), e.r * e.a, e.g * e.a, e.b * e.a);
      glUniform1f(mesh_.Uniform("uFlash"), std::isfinite(flash) ? flash : 0.0f);
      glUniform1i(mesh_.Uniform("uLit"), m->shader().find("Unlit") == std::string::npos ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, cache_.Texture(r.ResolvedTexture(Material::kMainTexture, slot)));
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  if (!pass.flat) ++drawnMeshes_;
}

void SceneRenderer::DrawParticles(ParticleRenderer& r, const Camera& camera, const Matrix4& viewProj) {
  const ParticleSystem* ps = r.entity().Get<ParticleSystem>();
  if (!ps || ps->particles().empty()) return;
  const std::shared_ptr<Texture> tex = r.ResolvedTexture(Material::kMainTexture, 0);
  Color tint = r.ResolvedHas(Material::kColor, 0) ? r.ResolvedColor(Material::kColor, 0) : Color::White();
  if (r.ResolvedHas(kEmission, 0)) {
    const Color e = r.ResolvedColor(kEmission, 0);
    tint = Color(tint.r * e.r, tint.g * e.g, tint.b * e.b, tint.a * e.a);
  }
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  batch_.Begin();
  batch_.Use(cache_.Texture(tex ? tex : dot_));
  const float scale = std::max({std::fabs(r.transform().lossyScale().x), 0.0001f});
  for (const Particle& p : ps->particles()) {
    const Vector3 c = ps->WorldPositionOf(p);
    const float h = p.startSize * scale * 0.5f;
    Color col = ps->ColorOf(p);
    col = Color(col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a);
    const Vector3 q[4] = {c - right * h - up * h, c + right * h - up * h, c + right * h + up * h,
                          c - right * h + up * h};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch_.Quad(q, col, uv);
    ++drawnParticles_;
  }
  glUseProgram(flat_.id());
  glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform1i(flat_.Uniform("uTexture"), 0);
  batch_.Draw(flat_);
  glUseProgram(mesh_.id());
}

}  // namespace engine::backends
