#include "app/DesktopBackend.h"

#include "app/SessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "content/audio/SoundPreload.h"
#include "engine/audio/Audio.h"
#include "engine/backends/FontLocator.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/backends/GlErrors.h"
#include "engine/backends/MixerAudioBackend.h"
#include "engine/backends/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/TexturePainter.h"

namespace app {
namespace {
const char* AdTitle(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::RewardedVideo:
      return "Video";
    case engine::AdKind::Interstitial:
      return "Advertisement";
    case engine::AdKind::Offerwall:
      return "Offer wall";
    default:
      return "";
  }
}

engine::backends::GlApi ChosenApi() {
  const std::string gl = engine::Platform::Started() ? engine::Platform::Get().settings().gl : "auto";
  if (gl == "desktop") return engine::backends::GlApi::Desktop;
  if (gl == "es") return engine::backends::GlApi::Es;
  return engine::backends::GlApi::Auto;
}
}  // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Create(bool fast, std::string& why, const std::string& recordFile) {
  std::unique_ptr<DesktopBackend> b(new DesktopBackend());
  b->fast_ = fast;
  engine::backends::WindowOptions options;
  options.vsync = !fast;  // fast runs step as fast as the CPU allows
  options.api = ChosenApi();
  b->window_ = engine::backends::Window::Open(options, why);
  if (!b->window_) return nullptr;
  if (!b->MakeRenderer(why)) return nullptr;
  b->audio_ = std::make_shared<engine::backends::MixerAudioBackend>();
  engine::Audio::SetBackend(b->audio_);
  // The clips are drawn while the loading screen runs, not when first mixed.
  if (b->audio_->open()) b->sounds_ = std::make_unique<content::SoundPreload>();
  if (!recordFile.empty()) {
    b->recorder_ = std::make_unique<SessionRecorder>(recordFile);
    if (!b->recorder_->ok()) {
      engine::Log::User(engine::LogLevel::Warning, "the recording cannot be written to " + recordFile);
      b->recorder_.reset();
    } else {
      SessionRecorder* r = b->recorder_.get();
      b->window_->SetInput({[r](const engine::PointerEvent& p) { r->Pointer(p); },
                            [r](const std::string& key, bool down) { r->Key(key, down); },
                            [r](bool gained) { r->Focus(gained); },
                            [r](const std::string& text) { r->Text(text); }});
    }
  }
  engine::Log::Info("window " + std::to_string(b->window_->drawableWidth()) + "x" +
                    std::to_string(b->window_->drawableHeight()) + " (" + b->window_->videoDriver() + ", " +
                    (b->window_->api() == engine::backends::GlApi::Es ? "" : "OpenGL ") + b->window_->glVersion() +
                    (b->window_->vsync() ? ", vsync" : "") + ")");
  return b;
}

bool DesktopBackend::MakeRenderer(std::string& why) {
  renderer_ = std::make_unique<engine::backends::FrameRenderer>();
  if (!renderer_->ready()) {
    why = "OpenGL cannot draw: " + renderer_->error();
    return false;
  }
  // The glyphs of every Latin caption and number, at the sizes the kit's texts take in this
  // window (10 to 120 reference pixels), are drawn while the loading screen runs.
  const float scaleLo = std::min(window_->drawableWidth() / 1080.0f, window_->drawableHeight() / 1920.0f);
  const float scaleHi = std::max(window_->drawableWidth() / 1080.0f, window_->drawableHeight() / 1920.0f);
  std::u32string printable;
  for (char32_t c = U' '; c <= U'~'; ++c) printable.push_back(c);
  renderer_->text().SetWarmGlyphs(printable, static_cast<int>(std::floor(10 * scaleLo)),
                                  static_cast<int>(std::ceil(120 * scaleHi)));
  // Every program the frames draw with, compiled for every state they meet, and the glyph pages:
  // here, not in the first frames of the loading screen or of a level. Into the window, where
  // the frames go when it stores the picture's pixels.
  renderer_->DrawIntoWindow(window_->drawableWidth(), window_->drawableHeight());
  renderer_->PrepareEverything(window_->drawableWidth(), window_->drawableHeight());
  return true;
}

void DesktopBackend::RebuildRenderer() {
  // The old renderer's objects died with their context; deleting their names in the new one
  // finds none (programs and shaders answer with an error, which is no fault).
  renderer_.reset();
  engine::backends::GlErrors::Clear();
  drawn_ = false;
  unshown_ = false;
  std::string why;
  if (!MakeRenderer(why)) {
    engine::Log::Error("the GL context was lost and drawing cannot start again: " + why);
    renderer_.reset();  // the world runs on undrawn
    return;
  }
  engine::Log::Info("the GL context was lost: textures, meshes, texts and programs were built again");
}

bool DesktopBackend::AppEvent(engine::backends::AppLifecycle::Event event) {
  std::string why;
  if (window_->Push(event, why)) return true;
  engine::Log::Error(std::string("app ") + engine::backends::AppLifecycle::EventName(event) + ": " + why);
  return false;
}

DesktopBackend::~DesktopBackend() {
  if (recorder_) {
    recorder_->Finish();
    window_->SetInput({});
    recorder_.reset();
  }
  sounds_.reset();
  engine::TexturePainter::Shared().Stop();
  if (audio_) engine::Audio::SetBackend(nullptr);  // a silent one, before the mixer closes
  audio_.reset();
  renderer_.reset();  // needs the GL context
  window_.reset();
  engine::backends::FontLocator::Shutdown();
}

bool DesktopBackend::BeginFrame() {
  if (unshown_) Show();
  if (recorder_) recorder_->BeginFrame();
  const bool open = window_->Pump();
  if (window_->TakeContextReset()) RebuildRenderer();
  return open;
}

void DesktopBackend::Draw(bool intoWindow) {
  engine::backends::FrameRenderer::Countdown countdown;
  const engine::backends::FrameRenderer::Countdown* shown = nullptr;
  if (engine::Platform::Started()) {
    const engine::AdOverlay& ad = engine::Platform::Get().ads().overlay();
    if (ad.visible()) {
      countdown.title = AdTitle(ad.kind);
      countdown.detail = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft))) + " s";
      countdown.fraction = ad.totalSeconds > 0 ? static_cast<float>(1.0 - ad.secondsLeft / ad.totalSeconds) : 1.0f;
      shown = &countdown;
    }
  }
  if (intoWindow)
    renderer_->DrawIntoWindow(window_->drawableWidth(), window_->drawableHeight());
  else
    renderer_->DrawIntoWindow(0, 0);
  renderer_->Render(window_->drawableWidth(), window_->drawableHeight(), shown,
                    messageFrames_ > 0 ? &message_ : nullptr);
  drawn_ = true;
}

void DesktopBackend::EndFrame(float frameSeconds) {
  if (recorder_) recorder_->EndFrame();
  frameSeconds_ = frameSeconds;
  // In the background a phone has no surface to draw on (and some end an app that tries): the
  // world runs on, paced by the clock.
  if (window_->inBackground() || !renderer_) {
    Pace(false);
    return;
  }
  Draw();
  if (messageFrames_ > 0) --messageFrames_;
  renderer_->Present(window_->drawableWidth(), window_->drawableHeight());
  // A frame drawn into the window is in its back buffer until the swap: shown as the next frame
  // begins, so what reads it between frames (ReadPixels) reads that frame.
  unshown_ = true;
  if (!renderer_->drewIntoWindow()) Show();
}

void DesktopBackend::Show() {
  unshown_ = false;
  window_->Swap();
  Pace(true);
}

void DesktopBackend::Pace(bool swapped) {
  if (fast_) return;
  const auto now = std::chrono::steady_clock::now();
  // With vsync the swap waited for the display, which paces the game; a driver that takes vsync
  // but returns at once (a virtual display) is paced by the clock as without it.
  const auto sinceSwap = now - std::exchange(lastSwap_, now);
  if (swapped && window_->vsync() && sinceSwap >= std::chrono::duration<float>(frameSeconds_ * 0.75f)) {
    next_ = now;
    return;
  }
  if (next_ == std::chrono::steady_clock::time_point{} || next_ < now - std::chrono::milliseconds(250)) next_ = now;
  next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(frameSeconds_));
  std::this_thread::sleep_until(next_);
}

float DesktopBackend::FrameDelta(float nominalSeconds) {
  const auto now = std::chrono::steady_clock::now();
  const auto last = std::exchange(lastFrame_, now);
  // Fast runs, recorded ones and the first frame step the nominal length; the runtime caps long
  // frames.
  if (fast_ || recorder_ || last == std::chrono::steady_clock::time_point{}) return nominalSeconds;
  return std::chrono::duration<float>(now - last).count();
}

void DesktopBackend::Resize(int width, int height) { window_->Resize(width, height); }

void DesktopBackend::ShowMessage(const std::string& text) {
  message_ = text;
  messageFrames_ = kMessageFrames;
}

bool DesktopBackend::Screenshot(const std::string& file) {
  if (!renderer_) return false;
  // A frame in the window can part from the picture's by a step in a few pixels (its rows are
  // rasterised top-down): the shot draws the same world again into the picture, the bytes the
  // frame gave before frames went into the window.
  if (!drawn_ || renderer_->drewIntoWindow()) Draw(false);
  if (!renderer_->SavePng(file)) {
    engine::Log::Error("screenshot " + file + " could not be written");
    return false;
  }
  engine::Log::Info("screenshot written to " + file);
  return true;
}

}  // namespace app
