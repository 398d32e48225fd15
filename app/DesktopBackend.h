#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/Backend.h"

namespace engine::backends {
class FrameRenderer;
class MixerAudioBackend;
class Window;
}  // namespace engine::backends

namespace content {
class SoundPreload;
}  // namespace content

namespace app {
class SessionRecorder;

// The window front end: an SDL2 window drawing the world with OpenGL (3.3 core or ES 3.0, by the
// "gl" setting), sound through SDL2_mixer, the mouse or a touch as the finger. Frames are paced
// by the display where vsync is offered, else at the target frame rate; --fast runs unpaced.
class DesktopBackend : public Backend {
 public:
  // Null, with the reason in `why`, when no window can be opened (the caller runs headless).
  // With `recordFile` the real input is written there as a script (SessionRecorder), and every
  // frame steps the nominal length so the headless replay steps the same.
  static std::unique_ptr<DesktopBackend> Create(bool fast, std::string& why, const std::string& recordFile = "");
  ~DesktopBackend() override;

  const char* name() const override { return "window"; }
  // Shows the frame before (when EndFrame left it unshown), then pumps the window's events.
  bool BeginFrame() override;
  // Draws the frame; a frame drawn straight into the window is shown by the next BeginFrame.
  void EndFrame(float frameSeconds) override;
  // A PNG of the last frame drawn; one drawn into the window is drawn again into the picture.
  bool Screenshot(const std::string& file) override;

  engine::backends::FrameRenderer& renderer() { return *renderer_; }
  // The sound mixer (its clips' bytes are counted there).
  const engine::backends::MixerAudioBackend& audio() const { return *audio_; }

  float FrameDelta(float nominalSeconds) override;
  void Resize(int width, int height) override;
  // The window's SDL events for a phone's app event (Window::Push): the game saves when sent to
  // the background, on low memory and at the end; a lost context is built again in BeginFrame.
  bool AppEvent(engine::backends::AppLifecycle::Event event) override;
  // Shown on a band at the top of the window for kMessageFrames frames, ten seconds at the game's
  // pace (the latest message wins).
  void ShowMessage(const std::string& text) override;
  static constexpr int kMessageFrames = 600;

 private:
  DesktopBackend() = default;
  // Into the window where it can take the frame, else (and with false) into the picture.
  void Draw(bool intoWindow = true);
  // Swaps the drawn frame onto the window and paces the loop.
  void Show();
  // Waits out the rest of the frame (not after a swap that waited for the display).
  void Pace(bool swapped);
  // The frame renderer for the window's context, its glyphs and programs prepared.
  bool MakeRenderer(std::string& why);
  // After the context was lost: everything the GPU held is built again in the new context.
  void RebuildRenderer();

  bool fast_ = false;
  std::unique_ptr<engine::backends::Window> window_;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::unique_ptr<engine::backends::FrameRenderer> renderer_;
  std::shared_ptr<engine::backends::MixerAudioBackend> audio_;
  std::unique_ptr<content::SoundPreload> sounds_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::chrono::steady_clock::time_point next_{};
  std::chrono::steady_clock::time_point lastSwap_{};
  bool drawn_ = false;
  bool unshown_ = false;  // a frame drawn and not swapped yet
  float frameSeconds_ = 0;
  std::string message_;
  int messageFrames_ = 0;
};

}  // namespace app
