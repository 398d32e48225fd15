/*
 * Draws a world of meshes, sky, outlines and particles through OpenGL, camera by camera. Draw
 * uploads some meshes and textures ahead of need, then runs DrawCamera for each camera in depth
 * order. DrawCamera clears, fills view_ with the pass's lights and fog, sorts the visible
 * renderers into index lists over drawn_, and draws opaque meshes, sky, rings and shells, blended
 * meshes and particles in that order. DrawMesh picks a program variant per sub-mesh, and Use binds
 * it. To skip redundant GL calls, bound_, vao_, texture_ and held_ mirror driver state, so code
 * that binds something else must reset them, and pass_ marks which uniforms are current.
 */
#include "engine/backends/SceneRenderer.h"

#include "engine/backends/Shaders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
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
// A material whose renderQueue reaches this value is blended whatever its alpha is.
constexpr int kTransparentQueue = 3000;

// Distance d is measured from the centre in half-widths, and alpha is (1 - d) * 2 clamped: solid
// out to d = 0.5, then fading to 0 at the inscribed circle. At d = 0.75 alpha is 0.5.
std::shared_ptr<Texture> MakeDot() {
  constexpr int n = 32;
  auto t = std::make_shared<Texture>("ParticleDot", n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The half pixel samples texel centres, which keeps the dot symmetric: columns 0 and 31 give
      // -0.96875 and 0.96875.
      const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      t->SetPixel(x, y, Color(1, 1, 1, std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f)));
    }
  return t;
}

// A slot past the material list, or a null material, skips the queue test and is judged by its
// resolved colour's alpha alone. DrawCamera asks about slot 0, so that slot decides for the whole
// renderer.
bool Transparent(const Renderer& r, int slot) {
  const Material* m = slot < static_cast<int>(r.sharedMaterials().size()) ? r.sharedMaterials()[slot].get() : nullptr;
  if (m && m->renderQueue >= kTransparentQueue) return true;
  return r.ResolvedHas(Material::kColor, slot) && r.ResolvedColor(Material::kColor, slot).a < 0.999f;
}

// Material properties the mesh shader reads besides colour and texture.
constexpr const char* kTint = "_MainColor";
// This property's float is what DrawMesh sends as the flash uniform.
constexpr const char* kFlash = "_Metallic";
constexpr const char* kEmission = "_EmisColor";
constexpr const char* kShellColor = "_OutLineColor";
constexpr const char* kShellScale[3] = {"_OutLineRealScaleX", "_OutLineRealScaleY", "_OutLineRealScaleZ"};
constexpr const char* kShellOffset[3] = {"_OutLineOffsetX", "_OutLineOffsetY", "_OutLineOffsetZ"};

// A shell around the mesh when its outline properties make one: the mesh scaled about its
// origin by the per-axis factors, in the outline colour.
bool ShellOf(const Renderer& r, Vector3& scale, Vector3& offset, Color& color) {
  // Everything here is read from slot 0, so one shell covers all sub-meshes. On a false return the
  // output arguments may already be partly written.
  if (!r.ResolvedHas(kShellColor, 0)) return false;
  bool any = false;
  for (int k = 0; k < 3; ++k) {
    scale[k] = r.ResolvedHas(kShellScale[k], 0) ? r.ResolvedFloat(kShellScale[k], 0) : 1.0f;
    offset[k] = r.ResolvedHas(kShellOffset[k], 0) ? r.ResolvedFloat(kShellOffset[k], 0) : 0.0f;
    if (!(std::isfinite(scale[k]) && std::isfinite(offset[k]))) return false;
    // One axis growing is enough: scales (1, 1.05, 1) make a shell, while (1, 1, 1) or (0.9, 1, 1)
    // make none, since such a shell would not reach out past the mesh.
    any = any || scale[k] > 1.0001f;
  }
  color = r.ResolvedColor(kShellColor, 0);
  return any && color.a > 0;
}

// Whether any slot of a blended renderer leaves a trace: one fully transparent in every slot
// blends to nothing.
bool Shows(const Renderer& r) {
  // At least one slot is looked at, so a renderer without materials is still judged by its
  // resolved colour.
  const int slots = std::max(1, static_cast<int>(r.sharedMaterials().size()));
  for (int slot = 0; slot < slots; ++slot) {
    Color c = r.ResolvedHas(Material::kColor, slot) ? r.ResolvedColor(Material::kColor, slot) : Color::White();
    if (r.ResolvedHas(kTint, slot)) c.a *= r.ResolvedColor(kTint, slot).a;
    if (!(c.a <= 0)) return true;
  }
  return false;
}

// These numbers go into MeshVariant::fog, where 0 means no fog. DrawMesh relies on 1 being linear
// fog when it drops fog from near boxes.
int FogNumber(FogMode mode) {
  switch (mode) {
    case FogMode::Linear:
      return 1;
    case FogMode::Exponential:
      return 2;
    case FogMode::ExponentialSquared:
      return 3;
  }
  return 0;
}

// The distance from `eye` to the box's farthest corner.
float Farthest(const Bounds& box, const Vector3& eye) {
  // Per axis the farther of the two faces is taken. With the eye at the origin and a box from (-1,
  // 0, 2) to (3, 1, 4) this gives (3, 1, 4), a distance of about 5.1.
  const Vector3 far = glm::max(glm::abs(eye - box.min()), glm::abs(eye - box.max()));
  return glm::length(far);
}

int FogOf() { return RenderSettings::fog() ? FogNumber(RenderSettings::fogMode()) : 0; }

Color OutlineColorOf(const OutlineHighlighter& h) {
  if (h.mode != OutlineHighlighter::Mode::Flashing) return h.color;
  // The sine is moved into 0 to 1 for the blend. With flashFrequency 2 and an unscaled time of
  // 0.125 the angle is a quarter turn, so t is 1 and the result is flashColor.
  const float t = 0.5f + 0.5f * std::sin(static_cast<float>(Time::unscaledTime()) * h.flashFrequency * 2 * math::kPi);
  return Color::Lerp(h.color, h.flashColor, t);
}
}  // namespace

// The cache and both program objects are held by reference, so they must outlive the renderer.
SceneRenderer::SceneRenderer(GpuCache& cache, MeshPrograms& mesh, GlProgram& flat)
    : cache_(cache), mesh_(mesh), flat_(flat), dot_(MakeDot()) {}

bool SceneRenderer::HasRenderers() {
  const RenderWorld* world = RenderWorld::Current();
  return world && !world->renderers().empty();
}

// Each fog value yields 7 variants: 4 lit ones (textured or plain, per pixel or at the corners)
// and 3 unlit ones (textured, plain, plain outline). With none of the 14 built and max at 3, three
// are built and 11 is returned.
int SceneRenderer::PrepareCommonPrograms(int max) {
  // The world's fog mode even while its fog is off: a loading screen has none, its level may.
  const int fog = FogNumber(RenderSettings::fogMode());
  if (!coverPrimed_) {
    primer_.DepthOnly(flat_.id(), cache_.white());
    coverPrimed_ = true;
  }
  int left = 0;
  for (const int f : {0, fog})
    for (const bool lit : {true, false})
      for (const bool textured : {true, false})
        for (const bool outline : {false, true})
          for (const bool corners : {false, true}) {
            if (outline && (lit || textured)) continue;  // rings are unlit and plain
            if (corners && !lit) continue;
            MeshVariant v;
            v.lit = lit;
            v.fog = f;
            v.textured = textured;
            v.outline = outline;
            v.vertexLit = corners;
            if (mesh_.Built(v)) continue;
            // The loop goes on after the allowance is spent, because the return value needs a
            // count of what is still unbuilt.
            if (max-- <= 0) {
              ++left;
              continue;
            }
            if (const MeshPrograms::Program* p = mesh_.Get(v)) Prime(*p, textured);
          }
  return left;
}

// Deleting the queries needs the GL context that made them to be current.
SceneRenderer::~SceneRenderer() {
  if (!queries_.empty()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
}

namespace {
// One flag serves all SceneRenderer instances, as it is a function-local static.
bool& Tracing() {
  static bool on = false;
  return on;
}
}  // namespace

bool SceneRenderer::TracingDraws() { return Tracing(); }

void SceneRenderer::SetTracingDraws(bool on) { Tracing() = on; }

void SceneRenderer::Open(std::string what, std::string program, int triangles) {
  if (!TracingDraws()) return;
  // Record i uses query i. Query objects are made when a frame has more records than any before it
  // and are reused afterwards, so queries_ may be longer than records_.
  const size_t i = records_.size();
  if (i == queries_.size()) {
    queries_.push_back(0);
    glGenQueries(1, &queries_.back());
  }
  records_.push_back({std::move(what), std::move(program), triangles, 0});
  // OpenGL allows one active query per target, so Close must run before the next Open.
  glBeginQuery(QueryKind(), queries_[i]);
}

void SceneRenderer::Close() {
  // This looks at the flag, not at whether a query was begun. Changing the flag between Open and
  // Close would therefore leave the pair unmatched.
  if (TracingDraws()) glEndQuery(QueryKind());
}

GLenum SceneRenderer::QueryKind() const {
  // OpenGL ES 3.0 counts no samples: it tells only whether any passed (pixels 1 or 0).
  return mesh_.dialect() == GlProgram::Dialect::Gles3 ? GL_ANY_SAMPLES_PASSED : GL_SAMPLES_PASSED;
}

void SceneRenderer::ReadRecords() {
  for (size_t i = 0; i < records_.size(); ++i) {
    GLuint n = 0;
    glGetQueryObjectuiv(queries_[i], GL_QUERY_RESULT, &n);
    records_[i].pixels = n;
  }
}

void SceneRenderer::Prime(const MeshPrograms::Program& p, bool textured) {
  primer_.Mesh(p.gl.id(), textured, cache_.white());
  // The primer uses programs of its own choosing, so the next Use must call glUseProgram again.
  bound_ = 0;
}

// Walks the component list in a ring from scanAt_, so successive calls cover different parts of
// it. The return value also tells Draw whether to keep scanning widely.
int SceneRenderer::UploadAhead(int max, size_t maxBytes, size_t scan) {
  if (!Runtime::Exists()) return 0;
  const std::vector<Component*>& all = Runtime::Get().AllComponents();
  const size_t before = cache_.sinceLastFrame().bytes;
  int uploaded = 0;
  // The first upload ignores the byte limit, or an item larger than the limit would never go up
  // ahead. With a limit of 262144, a first mesh of 300000 bytes is uploaded and then ends the
  // step.
  auto room = [&] { return uploaded < max && (uploaded == 0 || cache_.sinceLastFrame().bytes - before < maxBytes); };
  // Capping at the list size keeps one call from visiting a component twice.
  for (size_t n = std::min(scan, all.size()); n > 0 && room(); --n) {
    // The list may have shrunk since the last call, so the position is checked before it is used
    // and not just after it advances.
    if (scanAt_ >= all.size()) scanAt_ = 0;
    const Component* c = all[scanAt_++];
    // By exact type (the class is final): a failed cast walks the hierarchy, and most are not.
    if (!c || typeid(*c) != typeid(MeshRenderer)) continue;
    const auto* r = static_cast<const MeshRenderer*>(c);
    // Templates are left out: a run holds many its scenes never copy.
    if (r->sharedMaterials().empty() || r->entity().isTemplate()) continue;
    if (const MeshFilter* f = r->entity().Get<MeshFilter>(); f && !cache_.IsCurrent(f->sharedMesh())) {
      cache_.Mesh(f->sharedMesh());
      ++uploaded;
    }
    // If room runs out here, scanAt_ has already passed this renderer. Its remaining textures wait
    // for the next lap or for their first draw.
    for (int slot = 0; slot < static_cast<int>(r->sharedMaterials().size()) && room(); ++slot) {
      const std::shared_ptr<Texture> t = r->ResolvedTexture(Material::kMainTexture, slot);
      if (t && !cache_.IsCurrent(t)) {
        cache_.Texture(t);
        ++uploaded;
      }
    }
  }
  return uploaded;
}

void SceneRenderer::Draw(int width, int height) {
  // The counts are reset once per frame, not per camera, so a mesh seen by two cameras counts
  // twice.
  drawnMeshes_ = drawnParticles_ = culledMeshes_ = programSwitches_ = programsBuilt_ = 0;
  records_.clear();
  const size_t components = Runtime::Exists() ? Runtime::Get().AllComponents().size() : 0;
  // Going from 1000 components to 1200 makes the frame busy, which allows a look at 2048 and so
  // covers all of them. A drop in number does not count as busy.
  const bool busy = aheadBusy_ || components > scanSize_;
  scanSize_ = components;
  aheadBusy_ = UploadAhead(kUploadsAheadPerFrame, kAheadBytesPerFrame, busy ? kScanPerFrame : kQuietScanPerFrame) > 0;
  RenderWorld* world = RenderWorld::Current();
  const std::vector<Camera*> cameras = world ? world->CamerasByDepth() : std::vector<Camera*>{};
  // Without a camera nothing else would clear the frame. Leaving before ReadRecords loses nothing,
  // as no record was opened.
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
  if (TracingDraws()) ReadRecords();
}

void SceneRenderer::Clear(const Camera& camera, bool first, int width, int height) {
  if (first) {
    // The lower sky colour is the clear colour because DrawSky skips its gradient when both
    // colours are equal and counts on this clear having painted it.
    const Color bottom = SkyOf(camera).second;
    glClearColor(bottom.r, bottom.g, bottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // A later camera keeps the colours beneath it but drops their depth, so its meshes draw over
    // the earlier picture whatever their distance.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  Cover(width, height);
}

// Later properties override earlier ones: _Tint sets both colours, _SkyColor the upper and
// _HorizonColor the lower, with _GroundColor standing in when there is no _HorizonColor. A skybox
// with just _SkyColor keeps the camera's background as its lower colour.
std::pair<Color, Color> SceneRenderer::SkyOf(const Camera& camera) {
  Color top = camera.backgroundColor, bottom = camera.backgroundColor;
  const std::shared_ptr<Material> sky = camera.clearWithSkybox ? RenderSettings::skybox() : nullptr;
  if (sky) {
    if (sky->HasProperty("_Tint")) top = bottom = sky->GetColor("_Tint");
    if (sky->HasProperty("_SkyColor")) top = sky->GetColor("_SkyColor");
    if (sky->HasProperty("_HorizonColor")) bottom = sky->GetColor("_HorizonColor");
    if (sky->HasProperty("_GroundColor") && !sky->HasProperty("_HorizonColor")) bottom = sky->GetColor("_GroundColor");
  }
  return {top, bottom};
}

void SceneRenderer::Cover(int width, int height) {
  if (covered_.empty() || width <= 0 || height <= 0) return;
  // The nearest depth, no colour: every later fragment there fails its depth test before the
  // driver shades it.
  glEnable(GL_DEPTH_TEST);
  // Depth is written only while the depth test is enabled, so the test stays on and is made to
  // pass everywhere instead.
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  BeginFlat();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (const Rect& r : covered_) {
    if (r.w <= 0 || r.h <= 0) continue;
    // Pixels from the top to the clip square, y up.
    const float x0 = 2.0f * static_cast<float>(r.x) / w - 1, x1 = 2.0f * static_cast<float>(r.x + r.w) / w - 1;
    // The y axis is flipped here. In a 1000 by 2000 frame, a rectangle at y 1500 with height 500
    // runs from -1 to -0.5, the bottom quarter of the clip square.
    const float y0 = 1 - 2.0f * static_cast<float>(r.y + r.h) / h, y1 = 1 - 2.0f * static_cast<float>(r.y) / h;
    const Vector3 q[4] = {{x0, y0, -1}, {x1, y0, -1}, {x1, y1, -1}, {x0, y1, -1}};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch_.Quad(q, Color::White(), uv);
  }
  batch_.Draw(flat_);
  // The colour mask is global state that affects clears too; left off, nothing drawn afterwards
  // would show.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  Unbind();
}

void SceneRenderer::BeginFlat() {
  glUseProgram(flat_.id());
  // The flat program has replaced whatever mesh program was in use, so the next mesh draw has to
  // bind its own.
  bound_ = 0;
  const Matrix4 identity(1.0f);
  glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, &identity[0][0]);
  glUniform1i(flat_.Uniform("uTexture"), 0);
  batch_.Begin();
  batch_.Use(cache_.white());
}

void SceneRenderer::DrawSky(const Camera& camera) {
  const auto [top, bottom] = SkyOf(camera);
  if (top == bottom) return;  // the clear was the sky
  // A vertical gradient at the far depth, after the opaque meshes: it shades only the pixels
  // none of them covered (most of the view is ground and track).
  glDepthFunc(GL_LEQUAL);
  // At z = 1 the quad has the same depth as the cleared buffer, which GL_LEQUAL lets through and
  // GL_LESS would not. It writes no depth, and rectangles filled by Cover stay hidden.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  BeginFlat();
  const Vector3 p[4] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
  for (int i : {0, 1, 2, 0, 2, 3}) batch_.Vertex(p[i], p[i].y > 0 ? top : bottom, {0, 0});
  Open("sky", "sky", 2);
  batch_.Draw(flat_);
  Close();
  glDepthMask(GL_TRUE);
  Unbind();
}

void SceneRenderer::DrawCamera(const Camera& camera, bool first, int width, int height) {
  Clear(camera, first, width, height);
  RenderWorld* world = RenderWorld::Current();
  const Matrix4 viewProj = camera.projection() * camera.worldToCamera();
  const Vector3 eye = camera.transform().position();

  const Light* sun = nullptr;
  for (const Light* l : world->lights())
    if (l->type == LightType::Directional) {
      // The first directional light in the world's order is the sun; others are ignored, since
      // SetLights skips directional lights as well.
      sun = l;
      break;
    }
  const Color lc = sun ? sun->color : Color::Black();
  const float li = sun ? sun->intensity : 0.0f;
  const Color amb = RenderSettings::ambientColor();
  // Raising the pass number makes the uniforms remembered by each program and by held_ stale, so
  // they are sent again for this camera. Both Held::pass and pass_ start at 0, so this must happen
  // before the first draw.
  ++pass_;
  view_.viewProj = viewProj;
  view_.eye = eye;
  view_.lightDirection = sun ? glm::normalize(sun->transform().forward()) : Vector3(0, -1, 0);
  view_.lightColor = Vector3(lc.r * li, lc.g * li, lc.b * li);
  view_.ambient = Vector3(amb.r, amb.g, amb.b);
  view_.width = static_cast<float>(width);
  view_.height = static_cast<float>(height);
  SetLights(eye);
  SetFog();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // Texture binds go to unit 0, which is the unit the sampler uniforms name.
  glActiveTexture(GL_TEXTURE0);
  // Clear, the previous camera or code outside the renderer may have bound other objects, so
  // nothing remembered is relied on here.
  bound_ = 0;
  Unbind();

  const Frustum frustum = Frustum::FromViewProjection(viewProj);
  drawn_.clear();
  opaque_.clear();
  transparent_.clear();
  outlined_.clear();
  shells_.clear();
  particles_.clear();
  // Without an enabled highlighter no renderer can find one on: its parents need no walk.
  const bool highlighters = !world->highlighters().empty();
  for (Renderer* r : world->renderers()) {
    // The mask keeps the shift within 32 bits: layer 33 would test bit 1.
    if (!(camera.cullingMask & (1u << (r->entity().layer() & 31)))) continue;
    if (typeid(*r) != typeid(MeshRenderer)) {
      if (auto* p = dynamic_cast<ParticleRenderer*>(r)) particles_.push_back(p);
      continue;
    }
    auto* m = static_cast<MeshRenderer*>(r);
    const MeshFilter* f = m->entity().Get<MeshFilter>();
    Drawn d;
    d.r = m;
    // This points at the filter's own shared_ptr and takes no ownership, so drawn_ holds for this
    // pass and is refilled in the next.
    d.mesh = f ? &f->sharedMesh() : nullptr;
    d.model = m->transform().localToWorld();
    d.box = m->bounds(d.model);
    const Vector3 toEye = Vector3(d.model[3]) - eye;
    d.distance = glm::dot(toEye, toEye);
    // This is the index the renderer will have once it is pushed. outlined_ and shells_ store it
    // before the push, so a ringed renderer must be pushed on every path below, or their entries
    // would point at another mesh.
    const size_t i = drawn_.size();
    // Rings and shells reach past the mesh's bounds: they are always drawn.
    bool ringed = false;
    if (highlighters)
      if (const auto* h = m->entity().GetInParents<OutlineHighlighter>(); h && h->isActiveAndEnabled() && h->isOn()) {
        outlined_.emplace_back(i, OutlineColorOf(*h));
        ringed = true;
      }
    Pass shell;
    if (ShellOf(*m, shell.shell, shell.shellOffset, shell.color)) {
      shells_.emplace_back(i, shell);
      ringed = true;
    }
    if (!ringed && !frustum.Intersects(d.box)) {
      ++culledMeshes_;
      continue;
    }
    const bool clear = Transparent(*m, 0);
    // A renderer that would blend to nothing is left out of the transparent list and counted as
    // culled.
    if (clear && !Shows(*m)) {
      ++culledMeshes_;
      if (ringed) drawn_.push_back(d);  // its ring or shell still is
      continue;
    }
    drawn_.push_back(d);
    (clear ? transparent_ : opaque_).push_back(i);
  }
  // Opaque near to far: what is hidden fails the depth test before it is shaded (most of a
  // software driver's frame is shading).
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [&](size_t a, size_t b) { return drawn_[a].distance < drawn_[b].distance; });
  glDisable(GL_BLEND);
  for (const size_t i : opaque_) DrawMesh(drawn_[i], Pass{});
  // Later cameras get no sky: they cleared just the depth, so a gradient at the far plane would
  // paint over the earlier cameras' picture.
  if (first) DrawSky(camera);
  // Outlines: the silhouette pushed out, then the mesh again over its inside; nearer things
  // still hide them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Pass again;
  // Marking the redraw as blended makes DrawMesh skip slots with no alpha, so an invisible mesh
  // shows its ring or shell alone.
  again.blended = true;
  const float pxPerRef = static_cast<float>(height) / 1920.0f;
  for (auto& [i, c] : outlined_) {
    // The highlighter was found when this entry was made, hence no null check. That relies on the
    // hierarchy staying unchanged during the pass.
    const auto* h = drawn_[i].r->entity().GetInParents<OutlineHighlighter>();
    glDepthMask(GL_FALSE);
    Pass ring;
    // Width scales with picture height: at height 960 a width of 4 gives 4 * 3 * 0.5 = 6. The
    // floor of 1 keeps thin outlines visible in small pictures.
    ring.outline = std::max(1.0f, h->width * 3.0f * pxPerRef);
    ring.color = c;
    ring.flat = true;
    DrawMesh(drawn_[i], ring);
    // The ring left no depth behind, so this redraw is not blocked by it. An opaque mesh meets its
    // own earlier depth here and passes because the test is GL_LEQUAL.
    glDepthMask(GL_TRUE);
    DrawMesh(drawn_[i], again);
  }
  for (auto& [i, shell] : shells_) {
    glDepthMask(GL_FALSE);
    shell.flat = true;
    DrawMesh(drawn_[i], shell);
    glDepthMask(GL_TRUE);
    DrawMesh(drawn_[i], again);
  }
  // Blending depends on order, so these go far to near, the reverse of the opaque meshes. Distance
  // is taken to each mesh's origin, not to its surface.
  std::sort(transparent_.begin(), transparent_.end(),
            [&](size_t a, size_t b) { return drawn_[a].distance > drawn_[b].distance; });
  // Blended meshes and the particles after them are tested against depth but write none, so they
  // do not cut holes in one another.
  glDepthMask(GL_FALSE);
  for (const size_t i : transparent_) DrawMesh(drawn_[i], again);
  // An element buffer bound while a mesh's VAO is current would replace the one that VAO holds, so
  // no mesh VAO stays bound past this point.
  if (vao_) glBindVertexArray(0);
  Unbind();
  for (ParticleRenderer* p : particles_) DrawParticles(*p, camera, viewProj);
  // glClear obeys the depth mask; left off, the next camera's depth clear would do nothing.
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
  // The list is sorted near to far, so cutting it drops the farthest lights. It also keeps the
  // writes below inside view_'s fixed arrays.
  if (lights.size() > size_t(shaders::kMaxLights)) lights.resize(size_t(shaders::kMaxLights));
  view_.lights = static_cast<int>(lights.size());
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    const Vector3 p = l.transform().position(), d = glm::normalize(l.transform().forward());
    float* position = view_.lightPosition + 4 * i;
    float* tint = view_.lightTint + 4 * i;
    float* spot = view_.spotDirection + 3 * i;
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
    position[3] = l.range;
    // Intensity is folded into the colour, which frees the fourth component for the cone.
    tint[0] = l.color.r * l.intensity;
    tint[1] = l.color.g * l.intensity;
    tint[2] = l.color.b * l.intensity;
    // Spot lights: the cosine of half the cone; point lights: below any cosine.
    tint[3] = l.type == LightType::Spot ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
    spot[0] = d.x;
    spot[1] = d.y;
    spot[2] = d.z;
  }
}

void SceneRenderer::SetFog() {
  view_.fog = FogOf();
  view_.fogColor = RenderSettings::fogColor();
  // DrawMesh reads x as the start and y as the end, so this order must hold.
  view_.fogParams = Vector3(RenderSettings::fogStart(), RenderSettings::fogEnd(), RenderSettings::fogDensity());
}

uint32_t SceneRenderer::LightsReaching(const Bounds& box) const {
  uint32_t mask = 0;
  const Vector3 lo = box.min(), hi = box.max();
  for (int i = 0; i < view_.lights; ++i) {
    const float* p = view_.lightPosition + 4 * i;
    const Vector3 at(p[0], p[1], p[2]);
    // The clamp gives the box's nearest point to the light, which is the light itself when it is
    // inside. For a box from -1 to 1 and a light at (4, 0, 0), d is (3, 0, 0), so a range of 3
    // just misses, as the test is strict.
    const Vector3 d = at - glm::clamp(at, lo, hi);
    // One bit per light limits shaders::kMaxLights to 32.
    if (glm::dot(d, d) < p[3] * p[3]) mask |= 1u << i;
  }
  return mask;
}

const MeshPrograms::Uniforms* SceneRenderer::Use(const MeshVariant& v, uint32_t lights) {
  // This has to be asked before Get, which builds a missing program.
  const bool fresh = !mesh_.Built(v);
  MeshPrograms::Program* p = mesh_.Get(v);
  if (!p) return nullptr;
  if (fresh) ++programsBuilt_;
  const MeshPrograms::Uniforms& u = p->u;
  if (bound_ != p->gl.id()) {
    glUseProgram(p->gl.id());
    bound_ = p->gl.id();
    ++programSwitches_;
  }
  const View& w = view_;
  // The lights that reach the draw, in the pass's order, when they are not the ones it holds.
  if (v.lights > 0 && (p->pass != pass_ || p->lights != lights)) {
    // The chosen lights are packed to the front: mask 0b101 sends lights 0 and 2 as entries 0 and
    // 1. Their number matches the v.lights that DrawMesh counted from the same mask.
    float position[4 * shaders::kMaxLights], tint[4 * shaders::kMaxLights], spot[3 * shaders::kMaxLights];
    int n = 0;
    for (int i = 0; i < w.lights; ++i)
      if (lights & (1u << i)) {
        std::copy_n(w.lightPosition + 4 * i, 4, position + 4 * n);
        std::copy_n(w.lightTint + 4 * i, 4, tint + 4 * n);
        std::copy_n(w.spotDirection + 3 * i, 3, spot + 3 * n);
        ++n;
      }
    glUniform4fv(u.lightPosition, n, position);
    glUniform4fv(u.lightTint, n, tint);
    glUniform3fv(u.spotDirection, n, spot);
    p->lights = lights;
  }
  // The light check above must come before this line updates the pass, because the same mask in a
  // new pass can stand for different lights.
  if (p->pass == pass_) return &u;
  p->pass = pass_;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &w.viewProj[0][0]);
  glUniform3f(u.lightDirection, w.lightDirection.x, w.lightDirection.y, w.lightDirection.z);
  glUniform3f(u.lightColor, w.lightColor.x, w.lightColor.y, w.lightColor.z);
  glUniform3f(u.ambient, w.ambient.x, w.ambient.y, w.ambient.z);
  glUniform3f(u.cameraPosition, w.eye.x, w.eye.y, w.eye.z);
  glUniform2f(u.viewport, w.width, w.height);
  glUniform1i(u.texture, 0);
  glUniform3f(u.fogColor, w.fogColor.r, w.fogColor.g, w.fogColor.b);
  glUniform3f(u.fogParams, w.fogParams.x, w.fogParams.y, w.fogParams.z);
  return &u;
}

void SceneRenderer::DrawMesh(const Drawn& d, const Pass& pass) {
  MeshRenderer& r = *d.r;
  if (!d.mesh) return;
  if (r.sharedMaterials().empty()) return;  // nothing to draw with
  const int meshesBefore = cache_.sinceLastFrame().meshes;
  const GpuCache::GpuMesh* gpu = cache_.Mesh(*d.mesh);
  // Forgetting the VAO forces a fresh bind below; otherwise the draw could run with none bound.
  if (cache_.sinceLastFrame().meshes != meshesBefore) vao_ = 0;  // the upload unbound it
  if (!gpu) return;
  const Matrix4& model = d.model;
  // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
  // multiplies normals by (0.5, 1, 1).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // Point and spot lights whose range does not reach the mesh's box add nothing to it, nor does
  // linear fog to a box wholly nearer than where the fog starts.
  const bool lightsNear = view_.lights > 0 && !pass.flat;
  const bool fogNear = view_.fog == 1 && !pass.flat && view_.fogParams.y > view_.fogParams.x;
  const uint32_t lights = lightsNear ? LightsReaching(d.box) : 0;
  // With linear fog starting at 50 and the box's farthest corner at 40, the variant without fog is
  // used. Exponential fog has no such start, so it is kept at any distance.
  const int fog = fogNear && Farthest(d.box, view_.eye) < view_.fogParams.x ? 0 : view_.fog;
  bool modelSet = false;
  const MeshPrograms::Uniforms* modelFor = nullptr;
  const int slots = static_cast<int>(gpu->subMeshes.size());
  for (int s = 0; s < slots; ++s) {
    // Sub-meshes beyond the material list reuse its last entry: four sub-meshes with two materials
    // use slots 0, 1, 1, 1.
    const int slot = std::min(s, static_cast<int>(r.sharedMaterials().size()) - 1);
    const Material* m = r.sharedMaterials()[slot].get();
    if (!m) continue;
    const auto [first, count] = gpu->subMeshes[s];
    if (count == 0) continue;
    MeshVariant v;
    v.normals = gpu->hasNormals;
    v.fog = fog;
    Color c = Color::White(), e = Color::Black();
    float flash = 0;
    GLuint texture = cache_.white();
    if (pass.flat) {
      c = pass.color;
      v.lit = false;
      v.textured = false;
      // Rings have a positive outline and take the outline variant; shells leave it at 0 and take
      // the plain unlit one, growing through the shell uniforms.
      v.outline = pass.outline > 0;
    } else {
      c = r.ResolvedHas(Material::kColor, slot) ? r.ResolvedColor(Material::kColor, slot) : Color::White();
      if (r.ResolvedHas(kTint, slot)) {
        const Color t = r.ResolvedColor(kTint, slot);
        c = Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
      }
      if (pass.blended && !(c.a > 0)) continue;  // blends to nothing
      if (r.ResolvedHas(kEmission, slot)) e = r.ResolvedColor(kEmission, slot);
      flash = r.ResolvedHas(kFlash, slot) ? r.ResolvedFloat(kFlash, slot) : 0.0f;
      v.lit = m->shader().find("Unlit") == std::string::npos;
      v.lights = v.lit ? std::popcount(lights) : 0;
      // Lighting at the corners needs normals, no point or spot light in reach, and a sub-mesh the
      // cache marked as faceted; the rest is lit per pixel.
      v.vertexLit = v.lit && v.normals && v.lights == 0 && s < static_cast<int>(gpu->faceted.size()) &&
                    gpu->faceted[static_cast<size_t>(s)];
      const int texturesBefore = cache_.sinceLastFrame().textures;
      texture = cache_.Texture(r.ResolvedTexture(Material::kMainTexture, slot));
      if (cache_.sinceLastFrame().textures != texturesBefore) texture_ = kUnknown;  // the upload bound it
      v.textured = texture != cache_.white();
    }
    const MeshPrograms::Uniforms* u = Use(v, v.lights > 0 ? lights : 0);
    if (!u) continue;
    if (vao_ != gpu->vao) {
      glBindVertexArray(gpu->vao);
      vao_ = gpu->vao;
    }
    // Sub-meshes of one mesh drawn with the same program share its model matrices.
    if (!modelSet || modelFor != u) {
      glUniformMatrix4fv(u->model, 1, GL_FALSE, &model[0][0]);
      glUniformMatrix3fv(u->normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
      modelSet = true;
      modelFor = u;
    }
    Held& h = held_[static_cast<size_t>(v.Index())];
    // The first use of a variant in a pass sends all these values; later draws send what differs.
    // Code that sets these uniforms elsewhere must update held_ as well.
    const bool fresh = h.pass != pass_;
    h.pass = pass_;
    if (fresh || h.outline != pass.outline) glUniform1f(u->outline, h.outline = pass.outline);
    if (fresh || h.shell != pass.shell) {
      h.shell = pass.shell;
      glUniform3f(u->shell, h.shell.x, h.shell.y, h.shell.z);
    }
    if (fresh || h.shellOffset != pass.shellOffset) {
      h.shellOffset = pass.shellOffset;
      glUniform3f(u->shellOffset, h.shellOffset.x, h.shellOffset.y, h.shellOffset.z);
    }
    if (fresh || !(h.color == c)) {
      h.color = c;
      glUniform4f(u->color, c.r, c.g, c.b, c.a);
    }
    const Vector3 emission(e.r * e.a, e.g * e.a, e.b * e.a);
    if (fresh || h.emission != emission) {
      h.emission = emission;
      glUniform3f(u->emission, emission.x, emission.y, emission.z);
    }
    // NaN differs from itself, so storing one would defeat the comparison below and resend the
    // value at each draw.
    const float flashed = std::isfinite(flash) ? flash : 0.0f;
    if (fresh || h.flash != flashed) glUniform1f(u->flash, h.flash = flashed);
    if (texture_ != texture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      texture_ = texture;
    }
    if (TracingDraws()) Open(r.entity().Path(), v.Label() + (pass.blended ? " blend" : ""), count / 3);
    const auto [lo, hi] = gpu->ranges[static_cast<size_t>(s)];
    // The offset is in bytes: a sub-mesh starting at index 300 begins at 1200.
    glDrawRangeElements(GL_TRIANGLES, lo, hi, count, GL_UNSIGNED_INT,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    Close();
  }
  // Rings and shells are not counted, but the redraw over them is, so an outlined opaque mesh adds
  // two.
  if (!pass.flat) ++drawnMeshes_;
}

void SceneRenderer::DrawParticles(ParticleRenderer& r, const Camera& camera, const Matrix4& viewProj) {
  const ParticleSystem* ps = r.entity().Get<ParticleSystem>();
  if (!ps || ps->particles().empty()) return;
  const std::shared_ptr<Texture> tex = r.ResolvedTexture(Material::kMainTexture, 0);
  Color tint = r.ResolvedHas(Material::kColor, 0) ? r.ResolvedColor(Material::kColor, 0) : Color::White();
  if (r.ResolvedHas(kEmission, 0)) {
    const Color e = r.ResolvedColor(kEmission, 0);
    // Emission multiplies the particle colour here, while DrawMesh passes it to the shader as a
    // separate uniform.
    tint = Color(tint.r * e.r, tint.g * e.g, tint.b * e.b, tint.a * e.a);
  }
  // Building the corners from the camera's right and up axes turns the quads to face it.
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  batch_.Begin();
  batch_.Use(cache_.Texture(tex ? tex : dot_));
  // The x scale alone sizes the particles, and the floor keeps them from collapsing to nothing. A
  // startSize of 0.5 at scale 2 gives a half side of 0.5, so a quad 1 unit wide.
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
  // The quads are in world space, so this replaces the identity matrix that BeginFlat leaves in
  // the shared flat program.
  glUniformMatrix4fv(flat_.Uniform("uMvp"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform1i(flat_.Uniform("uTexture"), 0);
  if (TracingDraws()) Open(r.entity().Path(), "particles", 2 * static_cast<int>(ps->particles().size()));
  batch_.Draw(flat_);
  Close();
  bound_ = 0;
  Unbind();
}

}  // namespace engine::backends
