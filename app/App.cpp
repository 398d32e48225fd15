/*
 * Turns the command line into one run of the game and its exit code. Main gathers the options and
 * an optional script, from a tour or a file, then installs the modules, registers the content and
 * opens a backend, in that order, because each step uses what the earlier ones set up. RunLoop
 * then drives the frames: the script acts first, the backend begins the frame, the runtime steps
 * and the backend ends it.
 */
#include "app/App.h"

#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/HeadlessBackend.h"
#include "app/Modules.h"
#include "app/QuitSignals.h"
#include "app/ScriptPlayer.h"
#include "app/Tour.h"
#include "engine/backends/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace app {
namespace {
constexpr int kBadInput = 2;
constexpr int kCannotStart = 1;

float FrameSeconds() {
  const int fps = engine::Time::targetFrameRate();
  // A target rate of zero or less falls back to 60 frames a second; a rate of 30 gives about 0.033
  // seconds.
  return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}

std::unique_ptr<Backend> MakeBackend(const Options& o) {
  if (!o.headless) {
    if (!engine::backends::Window::DisplayAvailable()) {
      engine::Log::User(engine::LogLevel::Info, "no display found: running headless");
    } else {
      std::string why;
      if (std::unique_ptr<DesktopBackend> window = DesktopBackend::Create(o.fast, why, o.recordFile.value_or("")))
        return window;
      engine::Log::User(engine::LogLevel::Warning, "the window cannot be opened (" + why + "): running headless");
    }
  }
  // Reached with --headless, with no display and after a failed window, so a requested recording
  // is reported as dropped in all three cases.
  if (o.recordFile) engine::Log::User(engine::LogLevel::Warning, "no window: nothing is recorded");
  return std::make_unique<HeadlessBackend>(o.fast);
}

// What the player must read was printed when it was logged (Log::User); a window shows it too.
void ShowPlayer(Backend& backend) {
  for (const std::string& text : engine::Log::TakeUserMessages()) backend.ShowMessage(text);
}

int RunLoop(const Options& o, Backend& backend, ScriptPlayer* player) {
  engine::Runtime& rt = engine::Runtime::Get();
  for (int64_t frame = 0;; ++frame) {
    ShowPlayer(backend);
    if (QuitSignals::Received()) break;
    // Frames count from 0, so --frames 3 steps frames 0, 1 and 2 and stops at 3, and --frames 0
    // steps none.
    if (o.frames && frame >= *o.frames) break;
    if (player) {
      const ScriptPlayer::Status status = player->BeforeFrame();
      if (status == ScriptPlayer::Status::Quit) break;
      // With --frames the run goes on after the script ends, until the count is reached.
      if (status == ScriptPlayer::Status::Finished && !o.frames) break;
    }
    if (!backend.BeginFrame()) break;
    const float nominal = FrameSeconds();
    rt.Step(backend.FrameDelta(nominal));
    backend.EndFrame(nominal);
    if (rt.quitRequested()) break;
  }
  // Each break above lands here, so the runtime's quit path runs however the loop ended. Signal
  // 15, for example, then gives exit code 143.
  rt.Quit();
  // Ended by a signal: the quit path has run; the exit code says which signal, as a shell would.
  return QuitSignals::Received() ? 128 + QuitSignals::Received() : 0;
}
}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    err << "zarnok: " << parsed.error << "\n" << Usage();
    return kBadInput;
  }
  Options o = parsed.options;
  std::vector<std::string> runArgs = args;
  if (o.help) {
    out << Usage();
    return 0;
  }
  std::unique_ptr<ScriptPlayer> player;
  std::unique_ptr<Backend> backend;
  Script script;
  std::unique_ptr<Tour> tour;
  if (o.tour) {
    std::string why;
    tour = Tour::Prepare(o, runArgs, why);
    if (!tour) {
      err << "zarnok: " << why << "\n";
      return kBadInput;
    }
    script = tour->TakeScript();
  } else if (o.scriptFile) {
    script = LoadScript(*o.scriptFile);
    if (!script.error.empty()) {
      err << "zarnok: " << script.error << "\n";
      return kBadInput;
    }
  }

  engine::Log::TakeUserMessages();  // a window shows only this run's messages
  // Before a window opens: SDL then leaves these signals to the run's own quit path.
  QuitSignals signals;
  engine::Runtime runtime;
  std::string why;
  // Every return from here on calls UninstallModules first, while the runtime still exists.
  if (!InstallModules(runtime, o, runArgs, &why)) {
    err << "zarnok: " << why << "\n";
    UninstallModules();
    return kBadInput;
  }
  RegisterContent();
  const std::string scene = o.scene ? *o.scene : FirstScene();
  // The scene can be looked up only after RegisterContent, and a wrong name ends the run before a
  // window opens.
  if (!engine::Runtime::Get().SceneExists(scene)) {
    err << "zarnok: no scene named '" << scene << "'\n";
    UninstallModules();
    return kBadInput;
  }
  // MakeBackend falls back to headless and never returns null, so the check below matters for the
  // tour's window.
  backend = tour ? tour->OpenWindow(o, why) : MakeBackend(o);
  if (!backend) {
    err << "zarnok: " << why << "\n";
    UninstallModules();
    return kCannotStart;
  }
  if (tour) tour->Start(runtime, out);
  if (o.scriptFile || tour) player = std::make_unique<ScriptPlayer>(std::move(script), *backend);
  engine::Scenes::Load(scene);
  const int code = RunLoop(o, *backend, player.get());
  UninstallModules();
  // The tour is finished only after a run that ended with 0; a signal's code is returned as it is.
  return tour && code == 0 ? tour->Finish(out, err) : code;
}

}  // namespace app
