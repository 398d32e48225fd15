#include "engine/backends/FrameRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "engine/backends/CoverRects.h"
#include "engine/backends/GlErrors.h"
#include "engine/backends/Shaders.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TexturePainter.h"

namespace engine::backends {

bool FrameRenderer::SoftwareDriver(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

GlProgram::Dialect FrameRenderer::ContextDialect() {
  return epoxy_is_desktop_gl() ? GlProgram::Dialect::Gl33 : GlProgram::Dialect::Gles3;
}

FrameRenderer::FrameRenderer(int samples) : meshPrograms_(ContextDialect()) {
#ifndef NDEBUG
  GlErrors::Install();
#endif
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = SoftwareDriver(renderer ? renderer : "");
  // A software driver fills every sample on the CPU: 4x doubled a shooting level's frame.
  if (samples == kAutoSamples) samples = software_ ? 0 : 4;
  samples_ = std::clamp(samples, 0, static_cast<int>(most));
  if (!meshPrograms_.Get(MeshVariant{})) {
    error_ = "mesh shader: " + meshPrograms_.error();
    return;
  }
  if (!flatProgram_.Build(shaders::kFlatVertex, shaders::kFlatFragment, meshPrograms_.dialect())) {
    error_ = "flat shader: " + flatProgram_.error();
    return;
  }
  cache_ = std::make_unique<GpuCache>();
  text_ = std::make_unique<TextRenderer>(cache_.get());
  scene_ = std::make_unique<SceneRenderer>(*cache_, meshPrograms_, flatProgram_);
  ui_ = std::make_unique<UiRenderer>(*cache_, flatProgram_, *text_);
  ready_ = true;
}

FrameRenderer::~FrameRenderer() {
  ui_.reset();
  scene_.reset();
  text_.reset();
  cache_.reset();
  const GLuint fbos[] = {pictureFbo_, msFbo_};
  const GLuint rbos[] = {color_, depth_, msColor_, msDepth_};
  glDeleteFramebuffers(2, fbos);
  glDeleteRenderbuffers(4, rbos);
}

void FrameRenderer::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  inWindow_ = windowSuits_ == 1 && samples_ == 0 && width == windowWidth_ && height == windowHeight_;
  if (inWindow_) {
    fbo_ = 0;
    return;
  }
  fbo_ = pictureFbo_;
  if (width == pictureWidth_ && height == pictureHeight_ && pictureFbo_) return;
  if (!pictureFbo_) {
    glGenFramebuffers(1, &pictureFbo_);
    glGenRenderbuffers(1, &color_);
    if (samples_ > 0) {
      glGenFramebuffers(1, &msFbo_);
      glGenRenderbuffers(1, &msColor_);
      glGenRenderbuffers(1, &msDepth_);
    } else {
      glGenRenderbuffers(1, &depth_);
    }
    fbo_ = pictureFbo_;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  pictureWidth_ = width;
  pictureHeight_ = height;
  if (samples_ == 0) {
    // The 3D pass draws straight into the picture.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
}

bool FrameRenderer::WindowHoldsPicturePixels(GlProgram::Dialect dialect) {
  GLint drawn = 0, read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint buffer = 0, sampleBuffers = 1;
  glGetIntegerv(GL_DRAW_BUFFER0, &buffer);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  // OpenGL ES names the window's one colour buffer GL_BACK; desktop OpenGL by its side.
  GLenum colour = GL_BACK;
  if (dialect == GlProgram::Dialect::Gl33)
    colour = buffer == GL_FRONT || buffer == GL_FRONT_LEFT ? GL_FRONT_LEFT : GL_BACK_LEFT;
  auto ask = [](GLenum attachment, GLenum what) {
    GLint v = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &v);
    return v;
  };
  bool same = sampleBuffers == 0 && ask(colour, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
              ask(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE &&
              ask(colour, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_UNSIGNED_NORMALIZED;
  // The same bits round the same; a deeper depth buffer (an X server's 32 bits) would part near
  // ties the picture's 24 bits merge. Alpha is never read back or blended from.
  for (const GLenum channel :
       {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE})
    same = same && ask(colour, channel) == 8;
  same = same && ask(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24;
  GlErrors::Clear();  // a driver may refuse a question: the answer is then no
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  return same;
}

void FrameRenderer::DrawIntoWindow(int windowWidth, int windowHeight) {
  if (windowSuits_ < 0 && windowWidth > 0 && windowHeight > 0) {
    windowSuits_ = WindowHoldsPicturePixels(meshPrograms_.dialect()) ? 1 : 0;
    firstWidth_ = windowWidth;
    firstHeight_ = windowHeight;
  }
  // Only at the size the window had then: an offscreen driver's surface keeps that size while
  // the window reports a new one, and a resized window's buffers are the driver's business.
  const bool first = windowWidth == firstWidth_ && windowHeight == firstHeight_;
  windowWidth_ = first ? windowWidth : 0;
  windowHeight_ = first ? windowHeight : 0;
}

int FrameRenderer::PreloadRegistered(int maxUploads, size_t maxBytes) {
  if (!ready_) return 0;
  int left = 0;
  size_t bytes = 0;
  bool any = false;
  auto consider = [&](const std::shared_ptr<Texture>& t) {
    if (!t || cache_->IsCurrent(t)) return;
    // A big picture (painted as it goes up, a generated one) goes up alone in its frame, not
    // after others filled part of the share; smaller ones after it may still fit.
    const size_t size = size_t(t->width()) * size_t(t->height()) * 4;
    if (maxUploads > 0 && (!any || (bytes < maxBytes && size <= maxBytes - bytes))) {
      cache_->Texture(t);
      bytes += size;
      any = true;
      --maxUploads;
    } else {
      ++left;
    }
  };
  for (const std::string& path : TextureRegistry::PathsIn("")) consider(TextureRegistry::Get(path));
  for (const std::string& path : SpriteRegistry::PathsIn(""))
    if (const auto sprite = SpriteRegistry::Get(path)) consider(sprite->texture());
  return left;
}

int FrameRenderer::PrepareEverything(int width, int height) {
  if (!ready_ || width <= 0 || height <= 0) return 0;
  const int before = meshPrograms_.builtCount();
  Resize(width, height);
  // Into the pictures the frames draw into: the driver's compiled state includes their formats.
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : fbo_);
  glViewport(0, 0, width, height);
  scene_->PrepareCommonPrograms(std::numeric_limits<int>::max());
  primer_.Flat(flatProgram_.id(), true, cache_->white());   // particles
  primer_.Flat(flatProgram_.id(), false, cache_->white());  // the sky's gradient
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  primer_.Flat(flatProgram_.id(), false, cache_->white());  // the UI
  text_->PrepareAtlas();
  // The copy to the window builds the driver's blit program at its first use (none when the
  // frames go straight into the window).
  Present(width, height);
  glFinish();
  return meshPrograms_.builtCount() - before;
}

void FrameRenderer::SetTiming(bool on) {
  timing_ = on;
  if (ui_) ui_->SetReporting(on);
}

double FrameRenderer::Mark() {
  if (!timing_) return 0;
  auto now = [] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  phases_.submitted = now() - markedAt_;
  glFinish();
  const double finished = now();
  const double since = finished - markedAt_;
  markedAt_ = finished;
  return since;
}

void FrameRenderer::Render(int width, int height, const Countdown* countdown, const std::string* message) {
  if (!ready_ || width <= 0 || height <= 0) return;
  TexturePainter::Shared().StartRegistered();  // painted ahead on other threads, uploaded below
  Mark();
  // Registered pictures go up a few a frame before they are first drawn; once all are up, only a
  // new registration starts another round.
  const size_t registered = TextureRegistry::Count() + SpriteRegistry::Count();
  if (registered != preloadedAt_ && PreloadRegistered(kPreloadsPerFrame, kPreloadBytesPerFrame) == 0)
    preloadedAt_ = registered;
  phases_.preload = Mark();
  text_->PrepareGlyphs(kGlyphsPerFrame);
  phases_.glyphs = Mark();
  Resize(width, height);
  // A world without 3D renderers draws only its background: straight into the picture, sparing
  // the multisampled clear and resolve (most of a UI screen's fill work on a software driver).
  multisampled_ = samples_ > 0 && SceneRenderer::HasRenderers();
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? msFbo_ : fbo_);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  // The UI first gathered, not drawn: the 3D pass need not draw where its solid pictures lie.
  ui_->Gather(width, height);
  scene_->SetCovered(CoverRects::ForScene(ui_->covers(), width, height));
  // Into the frame's own picture: the driver's compiled state includes its formats.
  scene_->PrepareCommonPrograms(kProgramsPerFrame);
  scene_->Draw(width, height);
  if (multisampled_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  phases_.scene = Mark();
  // The UI is drawn on the resolved picture: its quads sit on whole pixels and their pictures
  // carry soft edges, so multisampling them would only multiply the fill work.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  ui_->DrawGathered();
  if (countdown) ui_->DrawCountdown(countdown->title, countdown->detail, countdown->fraction, width, height);
  if (message) ui_->DrawMessage(*message, width, height);
  text_->EndFrame();
  cache_->Sweep();
  cache_->EndFrame();
  phases_.ui = Mark();
  phases_.uiSubmit = phases_.submitted;
#ifndef NDEBUG
  CheckErrors();
#endif
}

void FrameRenderer::CheckErrors() {
  const std::string error = GlErrors::Take();
  if (error.empty()) return;
  ++errorFrames_;
  // Each kind of fault once: a fault of every frame would bury the rest of the log.
  if (!reported_.insert(error).second || reported_.size() > kReportedErrors) return;
  Log::Error("GL error in frame " + std::to_string(Time::frameCount()) + ": " + error);
}

void FrameRenderer::Present(int windowWidth, int windowHeight) {
  if (!fbo_ && !inWindow_) return;
  Mark();
  if (inWindow_) {
    phases_.present = Mark();
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  // At the picture's own size the copy covers the window pixel for pixel: no clear under it and
  // no filtering (a software driver copies the rows instead of shading them).
  const bool same = windowWidth == width_ && windowHeight == height_;
  if (!same) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  phases_.present = Mark();
}

std::vector<uint8_t> FrameRenderer::ReadRows(GLuint framebuffer, int width, int height) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (rows.empty()) return rows;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run bottom-up; pictures top-down.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(rows.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                flipped.data() + static_cast<size_t>(y) * stride);
  return flipped;
}

std::vector<uint8_t> FrameRenderer::ReadPixels(int& width, int& height) const {
  width = width_;
  height = height_;
  if (!fbo_ && !inWindow_) return std::vector<uint8_t>(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  std::vector<uint8_t> pixels = ReadRows(fbo_, width_, height_);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window has no transparency
  return pixels;
}

bool FrameRenderer::SavePng(const std::string& file) const {
  int w = 0, h = 0;
  const std::vector<uint8_t> px = ReadPixels(w, h);
  if (w <= 0 || h <= 0) return false;
  return stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4) != 0;
}

}  // namespace engine::backends
