#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/FlatBatch.h"
#include "engine/backends/GlProgram.h"
#include "engine/backends/GpuCache.h"
#include "engine/backends/MeshPrograms.h"
#include "engine/backends/ProgramPrimer.h"
#include "engine/backends/Shaders.h"
#include "engine/render/Bounds.h"

namespace engine {
struct Bounds;
class Camera;
class Mesh;
class MeshRenderer;
class ParticleRenderer;
}  // namespace engine

namespace engine::backends {

// Draws the 3D world of the running runtime: every camera by depth (the first clears to its
// sky or background colour), meshes with their materials' colours, tints, emission, flash and
// textures under the first directional light, the nearest point and spot lights and the
// ambient colour, in the scene's fog; particles as camera-facing quads; outlines of the outline
// highlighters and outline shells of renderers whose properties ask for one. Unlit when the
// shader name says "Unlit". What lies wholly outside a camera's view is not drawn, nor what a
// blended pass would draw fully transparent; each draw uses the mesh program of just what it
// needs (MeshPrograms).
class SceneRenderer {
 public:
  SceneRenderer(GpuCache& cache, MeshPrograms& mesh, GlProgram& flat);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  void Draw(int width, int height);
  // Rectangles of the frame's picture, in pixels with y down from the top, that the UI drawn
  // after this pass covers with solid pixels: what the pass would draw there is never seen. Set
  // before Draw; kept until set again.
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  void SetCovered(std::vector<Rect> rects) { covered_ = std::move(rects); }
  const std::vector<Rect>& covered() const { return covered_; }
  // The frame's counts (bench and logs).
  // False when the running world has no mesh or particle renderer: only the background is drawn,
  // which needs no multisampling.
  static bool HasRenderers();
  int drawnMeshes() const { return drawnMeshes_; }
  int drawnParticles() const { return drawnParticles_; }
  // Mesh renderers of the last frame left out: outside the view, or nothing to show.
  int culledMeshes() const { return culledMeshes_; }
  // Program switches of the last frame (a switch costs the driver a state change).
  int programSwitches() const { return programSwitches_; }
  // The programs the last frame drew with that had to be built in it.
  int programsBuilt() const { return programsBuilt_; }
  // Builds up to `max` mesh programs a frame is likely to need and returns how many still wait:
  // the lit (per pixel and at the corners) and unlit, textured and plain programs without and
  // with the world's fog, and the outline ones, so a scene's first frames do not compile them.
  // Each new one draws nothing in each state of the pass and over each kind of picture it meets,
  // into the bound framebuffer (ProgramPrimer): a software driver compiles a program again for
  // each at its first draw.
  int PrepareCommonPrograms(int max);
  // Each Draw first uploads up to kUploadsAheadPerFrame meshes and main textures of mesh
  // renderers not drawn yet (pieces cut ahead and hidden, copies waiting in a pool; not
  // templates), none more once kAheadBytesPerFrame went up (the first whatever its size), looking
  // at up to kScanPerFrame components a frame in turn: their first draw, often in a frame that
  // builds or breaks much, then uploads nothing. After a frame that added no component and
  // uploaded nothing ahead, only kQuietScanPerFrame are looked at: the look touches every
  // component's memory, most of it for nothing in a quiet frame.
  static constexpr int kUploadsAheadPerFrame = 4;
  static constexpr size_t kAheadBytesPerFrame = 256 * 1024;
  static constexpr size_t kScanPerFrame = 2048;
  static constexpr size_t kQuietScanPerFrame = 512;
  // One such step; returns how many meshes and textures it uploaded.
  int UploadAhead(int max, size_t maxBytes, size_t scan);

  // With SetTracingDraws(true) (the setting trace.draws), every draw of a frame counts the pixels that
  // passed its depth test (an occlusion query read back at the end of the frame: a stall, for
  // looking only; OpenGL ES says only whether any did, 1 or 0). Off, the list stays empty and
  // nothing is queried.
  struct DrawRecord {
    std::string what;     // the entity's path
    std::string program;  // MeshVariant::Label, "particles" or "sky"
    int triangles = 0;
    uint32_t pixels = 0;
  };
  const std::vector<DrawRecord>& drawRecords() const { return records_; }
  static bool TracingDraws();
  // Between frames only.
  static void SetTracingDraws(bool on);

 private:
  void DrawCamera(const Camera& camera, bool first, int width, int height);
  // The first camera clears to its sky's lower colour, a later one its depth only; then the
  // covered rectangles go into the depth buffer.
  void Clear(const Camera& camera, bool first, int width, int height);
  void Cover(int width, int height);
  // The sky's upper and lower colours: the camera's background or its skybox's.
  static std::pair<Color, Color> SkyOf(const Camera& camera);
  void DrawSky(const Camera& camera);
  // How one mesh is drawn: as it is, or flat in one colour (outline rings and shells).
  struct Pass {
    float outline = 0;
    bool flat = false;
    bool blended = false;  // a slot drawn fully transparent shows nothing
    Color color = Color::White();
    Vector3 shell{1, 1, 1};
    Vector3 shellOffset{0, 0, 0};
  };
  // What every program of one camera's pass gets: set once per program per pass.
  struct View {
    Matrix4 viewProj{1.0f};
    Vector3 eye{0}, lightDirection{0, -1, 0}, lightColor{0}, ambient{0};
    int lights = 0;
    float lightPosition[4 * shaders::kMaxLights] = {}, lightTint[4 * shaders::kMaxLights] = {},
                            spotDirection[3 * shaders::kMaxLights] = {};
    int fog = 0;
    Color fogColor;
    Vector3 fogParams{0};
    float width = 1, height = 1;
  };
  // The flat program in clip coordinates and an empty batch over the white picture.
  void BeginFlat();
  void SetLights(const Vector3& eye);
  void SetFog();
  void Prime(const MeshPrograms::Program& p, bool textured);
  // The pass's point and spot lights (bit i: the i-th) whose range reaches into the box.
  uint32_t LightsReaching(const Bounds& box) const;
  // Binds the variant's program with the pass's uniforms and the lights of `lights`; null when it
  // does not build.
  const MeshPrograms::Uniforms* Use(const MeshVariant& v, uint32_t lights);
  // A mesh renderer of the pass with what its draws share, worked out once a frame.
  struct Drawn {
    MeshRenderer* r = nullptr;
    const std::shared_ptr<Mesh>* mesh = nullptr;  // the filter's; null without a filter
    Matrix4 model{1.0f};
    Bounds box;
    float distance = 0;  // squared, from the eye to its origin
  };
  void DrawMesh(const Drawn& d, const Pass& pass);
  // Per-draw values a program holds, so an unchanged one is not set again (valid for `pass`).
  struct Held {
    uint64_t pass = 0;
    float outline = 0, flash = 0;
    Vector3 shell{1, 1, 1}, shellOffset{0, 0, 0}, emission{0, 0, 0};
    Color color = Color::White();
  };
  // Forgets what is bound (VAO, texture): something outside the mesh draws bound its own.
  void Unbind() {
    vao_ = 0;
    texture_ = kUnknown;
  }
  static constexpr GLuint kUnknown = ~GLuint(0);
  void DrawParticles(ParticleRenderer& r, const Camera& camera, const Matrix4& viewProj);
  // Opens a trace record (and its query) when tracing; Close ends the query.
  void Open(std::string what, std::string program, int triangles);
  void Close();
  GLenum QueryKind() const;
  void ReadRecords();

  GpuCache& cache_;
  MeshPrograms& mesh_;
  GlProgram& flat_;
  FlatBatch batch_;
  std::shared_ptr<Texture> dot_;  // soft round particle
  View view_;
  ProgramPrimer primer_;
  bool coverPrimed_ = false;
  uint64_t pass_ = 0;
  size_t scanAt_ = 0;                    // where UploadAhead goes on among the runtime's components
  size_t scanSize_ = 0;                  // how many components there were at the last frame's look
  bool aheadBusy_ = true;                // the last frame's look uploaded something
  GLuint bound_ = 0;                     // the program in use during a camera pass (0: not one of the mesh programs)
  GLuint vao_ = 0, texture_ = kUnknown;  // bound during a camera pass
  std::vector<Held> held_ = std::vector<Held>(MeshVariant::kCount);
  // The frame's lists, kept between frames so a frame allocates nothing for them.
  std::vector<Drawn> drawn_;
  std::vector<size_t> opaque_, transparent_;
  std::vector<std::pair<size_t, Color>> outlined_;
  std::vector<std::pair<size_t, Pass>> shells_;
  std::vector<ParticleRenderer*> particles_;
  int drawnMeshes_ = 0;
  int drawnParticles_ = 0;
  int culledMeshes_ = 0;
  int programSwitches_ = 0;
  int programsBuilt_ = 0;
  std::vector<DrawRecord> records_;
  std::vector<Rect> covered_;
  std::vector<GLuint> queries_;  // one per record of the frame, kept between frames
};

}  // namespace engine::backends
