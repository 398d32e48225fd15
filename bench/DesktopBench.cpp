// The window front end on the home screen with a full board: frame times of the game's own loop
// drawing in a window on a private Xvfb server, and the peak resident memory of the game binary
// running in such a window.
#include <epoxy/gl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/Modules.h"
#include "bench/ChildRun.h"
#include "bench/DrawLog.h"
#include "bench/PerfTable.h"
#include "bench/SavedBoard.h"
#include "bench/Sets.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

extern char** environ;

namespace {
constexpr int kSettleFrames = 120;  // past "demo" becoming active: deliveries and hints under way
constexpr int kFrames = 600;

// A private X server for the measurements; DISPLAY names it while it runs.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    while (spawned && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!spawned || number.empty()) {
      std::fprintf(stderr, "desktop bench: Xvfb did not start (apt install xvfb)\n");
      Stop();
      return;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }
  ~Xvfb() { Stop(); }
  bool running() const { return !display_.empty(); }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }
  pid_t pid_ = 0;
  std::string display_;
};

Xvfb& Server() {
  static Xvfb server;
  return server;
}

std::string BoardFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zarnok-desktopbench-" + name);
  std::filesystem::remove_all(dir);
  bench::PrepareFullBoard(dir.string());
  return dir.string();
}

// CPU time of the whole process, the software driver's threads included: what a frame costs
// whatever else the machine runs.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds per frame of the game's loop on the home screen: window events, one world step,
// the picture drawn and shown, and the GL work finished (llvmpipe draws on the CPU, so glFinish
// waits for the real cost). --set trace.frameLog=FILE writes every frame's scene, wall and CPU time,
// parts, uploads (text pictures and glyph pages among them), the glyphs the font library drew,
// the UI's draw calls and graphics, to find where a slow frame's time went.
struct Measured {
  std::vector<double> home;   // sorted
  std::vector<double> start;  // every frame after the first up to a running home screen, sorted
  // The game's own part of those frames, which the software driver's time does not blur: the
  // slowest world step and the most pictures (textures, text pictures and glyph pages) one frame
  // uploaded.
  double slowestStartStep = -1;
  int mostStartUploads = -1;
};

const Measured& Measurements() {
  static Measured measured = [] {
    Measured out;
    std::vector<double>& ms = out.home;
    if (!Server().running()) return out;
    const std::string data = BoardFolder("frames");
    engine::Log::SetEnabled(false);
    {
      engine::Runtime rt;
      app::Options options;
      options.fast = true;
      options.dataDir = data;
      options.sets = {"http=scripted"};
      options.sets.insert(options.sets.end(), bench::Sets().begin(), bench::Sets().end());
      const std::vector<std::string> args = bench::WithSets({"--fast", "--data-dir", data, "--set", "http=scripted"});
      std::string why;
      std::unique_ptr<app::DesktopBackend> window;
      if (app::InstallModules(rt, options, args)) {
        app::RegisterContent();
        window = app::DesktopBackend::Create(true, why);
      }
      if (window) {
        const std::string& frameLog = engine::Platform::Get().settings().trace.frameLog;
        FILE* log = frameLog.empty() ? nullptr : std::fopen(frameLog.c_str(), "w");
        bench::DrawLog draws(window->renderer());
        int n = 0;
        double lastStep = 0;
        size_t glyphsBefore = 0;
        int lastUploads = 0;
        auto frame = [&] {
          using C = std::chrono::steady_clock;
          auto dur = [](C::time_point a, C::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
          };
          const double cpu0 = ProcessCpuMs();
          const auto t0 = C::now();
          window->BeginFrame();
          const auto t1 = C::now();
          rt.Step(1.0f / 60.0f);
          const auto t2 = C::now();
          window->EndFrame(1.0f / 60.0f);
          glFinish();
          const auto t3 = C::now();
          const double cpu = ProcessCpuMs() - cpu0;
          if (log) {
            const auto& u = window->renderer().lastFrameUploads();
            const size_t glyphs = window->renderer().text().glyphsRasterised();
            std::fprintf(log,
                         "%d %s total %.2f cpu %.2f pump %.2f step %.2f draw %.2f uploads %d textures %d meshes %d "
                         "texts %zu bytes %zu glyphs %d calls %d graphics %.0f kpx%s\n",
                         n, engine::Scenes::ActiveName().c_str(), dur(t0, t3), cpu, dur(t0, t1), dur(t1, t2),
                         dur(t2, t3), u.textures, u.meshes, u.texts, u.bytes, glyphs - glyphsBefore,
                         window->renderer().ui().drawCalls(), window->renderer().ui().drawnGraphics(),
                         window->renderer().ui().drawnPixels() / 1000,
                         window->renderer().lastFrameMultisampled() ? " 3d" : "");
            glyphsBefore = glyphs;
          }
          draws.Frame(n, dur(t0, t3), dur(t2, t3));
          ++n;
          lastStep = dur(t1, t2);
          lastUploads = window->renderer().lastFrameUploads().textures + window->renderer().lastFrameUploads().texts;
          return dur(t0, t3);
        };
        auto countStart = [&](double total) {
          out.start.push_back(total);
          out.slowestStartStep = std::max(out.slowestStartStep, lastStep);
          out.mostStartUploads = std::max(out.mostStartUploads, lastUploads);
        };
        engine::Scenes::Load(app::FirstScene());
        // The first frame makes the context's shaders; every later one counts, the loading
        // scene's included.
        for (int i = 0; i < 2000 && engine::Scenes::ActiveName() != "demo"; ++i) {
          const double t = frame();
          if (i > 0) countStart(t);
        }
        for (int i = 0; i < kSettleFrames + kFrames; ++i) {
          const double t = frame();
          if (i < kSettleFrames) countStart(t);
          if (i >= kSettleFrames) ms.push_back(t);
        }
        if (log) std::fclose(log);
      } else {
        std::fprintf(stderr, "desktop bench: no window (%s)\n", why.c_str());
      }
      window.reset();
      rt.Quit();
      app::UninstallModules();
    }
    engine::Log::SetEnabled(true);
    std::sort(ms.begin(), ms.end());
    std::sort(out.start.begin(), out.start.end());
    return out;
  }();
  return measured;
}

double Percentile(double p, bool start = false) {
  const std::vector<double>& t = start ? Measurements().start : Measurements().home;
  if (t.empty()) return -1;
  return t[std::min(t.size() - 1, static_cast<size_t>(p * static_cast<double>(t.size())))];
}

// The game binary in a window on the same board for 600 frames past its start.
double PeakResidentMegabytes() {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty() || !Server().running()) return -1;
  const std::string data = BoardFolder("memory");
  const bench::ChildUsage run = bench::RunGame(
      exe, {"--fast", "--frames", "600", "--data-dir", data, "--set", "http=scripted"}, {"SDL_AUDIODRIVER=dummy"});
  return run.ok ? run.peakMb : -1;
}

// Selected by "--benchmark_filter=DesktopWindow" (no benchmark of that name: the rows measure themselves).
const int kRows[] = {
    bench::AddRow({"DesktopWindow", "Home screen frame in the window, full board, 540x960, Xvfb (median)",
                   "16.7 ms (60 fps)", 1, "ms", 16.7, [] { return Percentile(0.5); }}),
    bench::AddRow({"DesktopWindow", "Home screen frame in the window, full board, 540x960, Xvfb (95th percentile)",
                   "16.7 ms (60 fps)", 1, "ms", 16.7, [] { return Percentile(0.95); }}),
    bench::AddRow({"DesktopWindow",
                   "Start in the window to a running home screen, every frame after the first (99th percentile)",
                   "at most 16.7 ms", 1, "ms", 16.7, [] { return Percentile(0.99, true); }}),
    bench::AddRow({"DesktopWindow",
                   "Start in the window to a running home screen, every frame after the first (slowest)",
                   "at most 33 ms", 1, "ms", 33, [] { return Percentile(1.0, true); }}),
    bench::AddRow({"DesktopWindow", "  of which the game's slowest world step in one of those frames", "report", 1,
                   "ms", 0, [] { return Measurements().slowestStartStep; }}),
    bench::AddRow({"DesktopWindow",
                   "  the most pictures (textures, text pictures and glyph pages) one of those frames uploaded",
                   "report", 1, "pictures", 0, [] { return static_cast<double>(Measurements().mostStartUploads); }}),
    bench::AddRow({"DesktopWindow", "Peak resident memory of the game in a window on that board (600 frames)",
                   "at most 256 MB", 1, "MB", 256, [] { return PeakResidentMegabytes(); }}),
};

}  // namespace
