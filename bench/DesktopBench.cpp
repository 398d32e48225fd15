// The window front end: frame times of a scene drawn in a window (offscreen driver when no
// display is named) and the peak resident memory of the game binary running in a window.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Readme.h"
#include "content/scenes/EngineDemoScene.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/backends/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"

namespace {
// The scene drawn; the home screen takes its place once the game's scenes are in the binary.
constexpr const char* kScene = "EngineDemo";
constexpr int kWarmFrames = 30;
constexpr int kFrames = 600;

void UseOffscreenWithoutDisplay() {
  if (!engine::backends::Window::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// Milliseconds per frame: events, one world step, the picture drawn and shown, and the GL
// work finished (llvmpipe draws on the CPU, so glFinish waits for the real cost).
const std::vector<double>& FrameTimes() {
  static std::vector<double> times = [] {
    std::vector<double> ms;
    UseOffscreenWithoutDisplay();
    engine::Log::SetEnabled(false);
    engine::Runtime rt;
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    content::RegisterEngineDemoScene();
    std::string why;
    auto window = engine::backends::Window::Open({}, why);
    if (!window) {
      std::fprintf(stderr, "desktop bench: no window (%s)\n", why.c_str());
      return ms;
    }
    {
      engine::backends::FrameRenderer renderer;
      engine::Scenes::Load(kScene);
      for (int i = 0; i < kWarmFrames + kFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        window->Pump();
        rt.Step(1.0f / 60.0f);
        renderer.Render(window->drawableWidth(), window->drawableHeight());
        renderer.Present(window->drawableWidth(), window->drawableHeight());
        window->Swap();
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        if (i >= kWarmFrames) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
    }
    engine::Log::SetEnabled(true);
    std::sort(ms.begin(), ms.end());
    return ms;
  }();
  return times;
}

double Percentile(double p) {
  const std::vector<double>& t = FrameTimes();
  if (t.empty()) return -1;
  return t[std::min(t.size() - 1, static_cast<size_t>(p * static_cast<double>(t.size())))];
}

// The game binary beside this one (build/<dir>/app/zarnok), in a window for 600 frames.
double PeakResidentMegabytes() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path game = self.parent_path().parent_path() / "app" / "zarnok";
  if (ec || !std::filesystem::exists(game)) {
    std::fprintf(stderr, "desktop bench: %s not built (ninja zarnok)\n", game.c_str());
    return -1;
  }
  UseOffscreenWithoutDisplay();
  const std::string data = (std::filesystem::temp_directory_path() / "zarnok-bench-data").string();
  std::fflush(stdout);  // the child must not print what this process has buffered
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(game.c_str(), game.c_str(), "--fast", "--frames", "600", "--scene", kScene, "--data-dir", data.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WindowFrame(benchmark::State& state) {
  UseOffscreenWithoutDisplay();
  engine::Log::SetEnabled(false);
  engine::Runtime rt;
  engine::ui::Install(rt);
  content::RegisterEngineDemoScene();
  std::string why;
  auto window = engine::backends::Window::Open({}, why);
  if (!window) {
    state.SkipWithError(why.c_str());
    return;
  }
  {
    engine::backends::FrameRenderer renderer;
    engine::Scenes::Load(kScene);
    for (int i = 0; i < kWarmFrames; ++i) rt.Step(1.0f / 60.0f);
    for (auto _ : state) {
      rt.Step(1.0f / 60.0f);
      renderer.Render(window->drawableWidth(), window->drawableHeight());
      glFinish();
    }
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

const int kRows[] = {
    bench::AddRow({"", "Window frame of the engine demo scene, 540x960, 4x multisampled, offscreen EGL (median)",
                   "16.7 ms (60 fps)", 1, "ms", 16.7, [] { return Percentile(0.5); }}),
    bench::AddRow({"",
                   "Window frame of the engine demo scene, 540x960, 4x multisampled, offscreen EGL (95th percentile)",
                   "16.7 ms (60 fps)", 1, "ms", 16.7, [] { return Percentile(0.95); }}),
    bench::AddRow({"", "Peak resident memory of the game in a window (600 frames)", "at most 256 MB", 1, "MB", 256,
                   [] { return PeakResidentMegabytes(); }}),
};

}  // namespace
