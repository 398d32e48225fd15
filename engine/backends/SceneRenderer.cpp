#include "engine/backends/SceneRenderer.h"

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

Color OutlineColorOf(const OutlineHighlighter& h) {
  if (h.mode != OutlineHighlighter::Mode::Flashing) return h.color;
  const float t = 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime()) * h.flashFrequency * 2 * math::kPi);
  return Color::Lerp(h.color, h.flashColor, t);
}
}  // namespace

SceneRenderer::SceneRenderer(GpuCache& cache, GlProgram& mesh, GlProgram& flat)
    : cache_(cache), mesh_(mesh), flat_(flat), dot_(MakeDot()) {}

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

  std::vector<MeshRenderer*> opaque, transparent;
  std::vector<ParticleRenderer*> particles;
  std::vector<std::pair<MeshRenderer*, Color>> outlined;
  for (Renderer* r : world->renderers()) {
    if (!(camera.cullingMask & (1u << (r->entity().layer() & 31)))) continue;
    if (auto* p = dynamic_cast<ParticleRenderer*>(r)) {
      particles.push_back(p);
    } else if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      (Transparent(*m, 0) ? transparent : opaque).push_back(m);
      if (const auto* h = m->entity().GetInParents<OutlineHighlighter>(); h && h->isActiveAndEnabled() && h->isOn())
        outlined.emplace_back(m, OutlineColorOf(*h));
    }
  }
  glDisable(GL_BLEND);
  for (MeshRenderer* m : opaque) DrawMesh(*m, viewProj, 0, nullptr);
  // Outlines: the silhouette pushed out, then the mesh again over its inside; nearer things
  // still hide them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float pxPerRef = static_cast<float>(height) / 1920.0f;
  for (auto& [m, c] : outlined) {
    const auto* h = m->entity().GetInParents<OutlineHighlighter>();
    glDepthMask(GL_FALSE);
    DrawMesh(*m, viewProj, std::max(1.0f, h->width * 3.0f * pxPerRef), &c);
    glDepthMask(GL_TRUE);
    DrawMesh(*m, viewProj, 0, nullptr);
  }
  std::sort(transparent.begin(), transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
    return glm::length(a->transform().position() - eye) > glm::length(b->transform().position() - eye);
  });
  glDepthMask(GL_FALSE);
  for (MeshRenderer* m : transparent) DrawMesh(*m, viewProj, 0, nullptr);
  for (ParticleRenderer* p : particles) DrawParticles(*p, camera, viewProj);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawMesh(MeshRenderer& r, const Matrix4& viewProj, float outline, const Color* outlineColor) {
  (void)viewProj;
  const MeshFilter* f = r.entity().Get<MeshFilter>();
  if (!f) return;
  const GpuCache::GpuMesh* gpu = cache_.Mesh(f->sharedMesh());
  if (!gpu) return;
  const Matrix4 model = r.transform().localToWorld();
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(mesh_.Uniform("uModel"), 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(mesh_.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform1f(mesh_.Uniform("uOutline"), outline);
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
    if (outlineColor) {
      glUniform4f(mesh_.Uniform("uColor"), outlineColor->r, outlineColor->g, outlineColor->b, outlineColor->a);
      glUniform1i(mesh_.Uniform("uLit"), 0);
      glBindTexture(GL_TEXTURE_2D, cache_.white());
    } else {
      const Color c = r.ResolvedHas(Material::kColor, slot) ? r.ResolvedColor(Material::kColor, slot) : Color::White();
      glUniform4f(mesh_.Uniform("uColor"), c.r, c.g, c.b, c.a);
      glUniform1i(mesh_.Uniform("uLit"), m->shader().find("Unlit") == std::string::npos ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, cache_.Texture(r.ResolvedTexture(Material::kMainTexture, slot)));
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  }
  glBindVertexArray(0);
  if (!outlineColor) ++drawnMeshes_;
}

void SceneRenderer::DrawParticles(ParticleRenderer& r, const Camera& camera, const Matrix4& viewProj) {
  const ParticleSystem* ps = r.entity().Get<ParticleSystem>();
  if (!ps || ps->particles().empty()) return;
  const std::shared_ptr<Texture> tex = r.ResolvedTexture(Material::kMainTexture, 0);
  const Color tint = r.ResolvedHas(Material::kColor, 0) ? r.ResolvedColor(Material::kColor, 0) : Color::White();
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
