#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/GlProgram.h"
#include "engine/backends/GpuCache.h"
#include "engine/backends/MeshPrograms.h"
#include "engine/backends/ProgramPrimer.h"
#include "engine/backends/SceneRenderer.h"
#include "engine/backends/TextRenderer.h"
#include "engine/backends/UiRenderer.h"

namespace engine::backends {

// One frame of the running world into an offscreen picture the size of the screen: the 3D
// scene, the UI over it, and an optional countdown card. The picture stays readable until the
// next frame (screenshots are asked for between frames), and is copied to the window to show.
// A window that holds the same pixels as the picture can take the frame itself instead
// (DrawIntoWindow). Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context; the shaders are
// built for the one that is current. A debug build checks for GL errors after every frame and
// logs each new one at error level, naming the call where the driver says (GlErrors).
class FrameRenderer {
 public:
  struct Countdown {
    std::string title, detail;
    float fraction = 0;
  };

  // `samples` for multisampled edges (0: none; clamped to what the driver offers). kAutoSamples:
  // 4, and none on a software driver, where the 3D pass then goes straight into the picture.
  static constexpr int kAutoSamples = -1;
  explicit FrameRenderer(int samples = kAutoSamples);
  // True for the names of OpenGL's software renderers (llvmpipe, softpipe, SwiftShader).
  static bool SoftwareDriver(const std::string& renderer);
  // The shaders' dialect for the current context.
  static GlProgram::Dialect ContextDialect();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // False (error() says why) when the shaders could not be built.
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  void Render(int width, int height, const Countdown* countdown = nullptr, const std::string* message = nullptr);
  // Copies the last frame to the bound default framebuffer of the given size (nothing when the
  // frame was drawn there).
  void Present(int windowWidth, int windowHeight);
  // Frames of the window's size are drawn straight into the default framebuffer (the window's
  // back buffer) when it stores what the picture would (8-bit colour, 24-bit depth, one sample;
  // no multisampling here): a software driver's copy of the picture to the window, a textured
  // draw over every pixel, is then spared. Other sizes, and every size once the window is not
  // the size it had at the first call, still go through the picture; (0, 0): all of them.
  void DrawIntoWindow(int windowWidth, int windowHeight);
  // Whether the last frame went straight into the window.
  bool drewIntoWindow() const { return inWindow_; }
  // The RGBA pixels of `framebuffer`'s colour, top row first.
  static std::vector<uint8_t> ReadRows(GLuint framebuffer, int width, int height);
  // The last frame as RGBA rows, top row first. A frame drawn into the window is read from its
  // back buffer: ask before the window swaps.
  std::vector<uint8_t> ReadPixels(int& width, int& height) const;
  bool SavePng(const std::string& file) const;

  // Every frame uploads up to this many registered pictures ahead of use, and stops once they
  // came to kPreloadBytesPerFrame (a generated picture is painted on its upload).
  static constexpr int kPreloadsPerFrame = 6;
  static constexpr size_t kPreloadBytesPerFrame = 64 * 1024;
  // And draws up to this many of the text renderer's warm glyphs.
  static constexpr int kGlyphsPerFrame = 32;
  // Uploads up to `maxUploads` registered pictures (textures and sprites' textures) that are
  // not on the GPU yet, the first of them whatever its size and the others only while they fit
  // in what is left of `maxBytes`, so a loading screen can spread them over its frames and a big
  // one never goes up after others; returns how many still wait. They count in the frame they
  // are uploaded in.
  int PreloadRegistered(int maxUploads, size_t maxBytes = ~size_t(0));
  // Every frame builds up to this many of the mesh programs a scene commonly needs
  // (SceneRenderer::PrepareCommonPrograms), so a level's first frames do not compile them.
  static constexpr int kProgramsPerFrame = 1;
  // Before the first frame (a window front end, once its window is open): sizes the frame's
  // pictures, builds the mesh programs scenes commonly draw with (PrepareCommonPrograms: no
  // fog and the world's fog mode) and has each of them and the flat program draw nothing in every
  // state and over every kind of picture they meet, into the pictures they draw into
  // (ProgramPrimer), and opens the glyph pages of the warm glyphs, so no frame pays a compile or a
  // page's creation. Returns how many mesh programs it built.
  int PrepareEverything(int width, int height);
  const MeshPrograms& meshPrograms() const { return meshPrograms_; }
  // What the last Render uploaded (preloads since the frame before included).
  const GpuCache::Uploads& lastFrameUploads() const { return cache_->lastFrame(); }

  // With timing on, each part of a frame waits for the driver to finish it and is timed (in ms):
  // where a frame's time goes, at the cost of the overlap between the parts.
  struct Phases {
    double preload = 0, glyphs = 0, scene = 0, ui = 0, present = 0;
    double uiSubmit = 0;   // of ui: before the wait for the driver
    double submitted = 0;  // of the last part timed
  };
  void SetTiming(bool on);
  const Phases& phases() const { return phases_; }

  // Frames that ended with a GL error (debug builds check).
  int errorFrames() const { return errorFrames_; }
  // Whether the last frame drew its 3D pass multisampled (false when the world had nothing 3D).
  bool lastFrameMultisampled() const { return multisampled_; }
  int samples() const { return samples_; }
  bool software() const { return software_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const SceneRenderer& scene() const { return *scene_; }
  const UiRenderer& ui() const { return *ui_; }
  UiRenderer& ui() { return *ui_; }
  TextRenderer& text() { return *text_; }
  const GpuCache& cache() const { return *cache_; }

 private:
  // Where the frame of this size is drawn: sets fbo_, and sizes the picture when it is used.
  void Resize(int width, int height);
  // Whether the bound default framebuffer stores the picture's pixels (see DrawIntoWindow).
  static bool WindowHoldsPicturePixels(GlProgram::Dialect dialect);
  // Logs the first GL error since the frame before, if it is one not logged yet.
  void CheckErrors();
  static constexpr size_t kReportedErrors = 20;
  int errorFrames_ = 0;
  std::set<std::string> reported_;
  // With timing on: the driver's work finished, and the ms since the last mark.
  double Mark();

  bool timing_ = false;
  double markedAt_ = 0;
  Phases phases_;

  bool ready_ = false;
  size_t preloadedAt_ = ~size_t(0);  // registry size when every registered picture was up
  std::string error_;
  MeshPrograms meshPrograms_;
  GlProgram flatProgram_;
  ProgramPrimer primer_;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  // Drawn multisampled, then resolved into the readable single-sample picture.
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  // The picture; depth only when not multisampled.
  GLuint pictureFbo_ = 0, color_ = 0, depth_ = 0;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  // Where the frame is drawn (the UI, and the 3D pass when not multisampled): the picture's
  // framebuffer, or 0, the window's.
  GLuint fbo_ = 0;
  bool inWindow_ = false;                   // the last frame's fbo_ is the window's
  int windowWidth_ = 0, windowHeight_ = 0;  // 0: frames go through the picture
  int firstWidth_ = 0, firstHeight_ = 0;    // the window's size when first asked
  int windowSuits_ = -1;                    // WindowHoldsPicturePixels, asked once (-1: not yet)
  int samples_ = 0;
  bool software_ = false;
  bool multisampled_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::backends
