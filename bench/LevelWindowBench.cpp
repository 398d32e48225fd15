// A normal level in the window drawn offscreen (SDL's offscreen driver: EGL, no X server):
// every frame from the loading scene to the result panel after the first, what the engine holds
// for the game on the GPU and in the mixer on the home screen and in the level beside the
// process's resident memory, the peak resident memory of the game binary playing the same
// session, and the CPU time of a headless process from its start to a level's first shot.
#include <epoxy/gl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/Modules.h"
#include "app/ScriptPlayer.h"
#include "bench/ChildRun.h"
#include "bench/DrawLog.h"
#include "bench/PerfTable.h"
#include "bench/SavedBoard.h"
#include "bench/Sets.h"
#include "bench/StepLog.h"
#include "bench/TempFolder.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/backends/MixerAudioBackend.h"
#include "engine/core/Dump.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tools/soak/ClearShot.h"

namespace {
using nlohmann::json;

// The level played, and the frame of its scene started from the command line that takes the
// first tap.
constexpr int kLevel = 2;
constexpr int kFirstShotFrame = 10;
constexpr int kShotEvery = 12;                // frames between taps
constexpr int kMaxLevelFrames = 60 * 60 * 4;  // four minutes at most
constexpr const char* kResult = "LevelUpGiveCoinPanel/BG/btn_Get";

void PrepareSave(const std::string& data) {
  bench::PrepareFullBoard(data, [](SaveDataCom& s) {
    s.HaveFirstFireInSelectPanel = true;
    s.HaveFirstOpenRotatePanel = true;
    s.shootingLevel = kLevel;
    TiliManager::SetTili(500);
  });
}

// The environment of this process for the offscreen driver while it lives. The driver's disk
// cache of compiled shaders is off: the frames are measured as on a machine's first run, where a
// state the start did not prepare compiles in the frame that first draws with it.
class Offscreen {
 public:
  Offscreen() {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "MESA_SHADER_CACHE_DISABLE"})
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  }
  ~Offscreen() {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("MESA_SHADER_CACHE_DISABLE");
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// CPU time of the calling thread alone: the part of a frame the driver's threads cannot share.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

const json* Find(const json& dump, const std::string& suffix) {
  for (const json& e : dump["entities"]) {
    const std::string& path = e["path"].get_ref<const std::string&>();
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &e;
  }
  return nullptr;
}

struct Held {
  double textureMb = -1, meshMb = -1, audioMb = -1, residentMb = -1;
};

struct Measured {
  std::vector<double> frames;  // sorted; every frame from the loading scene on but its first
  // The same frames split (each sorted): the game's step, the drawing until the driver is done.
  std::vector<double> steps, draws;
  bench::StepLog stepLog;  // the same steps, with what the slowest did
  // CPU time of every thread of the process (the software driver's too) over those frames, per
  // frame: the work a frame costs, whatever else the machine runs.
  double cpuMsPerFrame = -1;
  double load = -1;  // the machine's one-minute load average when the level ended
  bool reachedResult = false;
  Held home, level;
};

Held Take(app::DesktopBackend& window) {
  auto& r = window.renderer();
  Held h;
  h.textureMb = static_cast<double>(r.cache().textureBytes() + r.text().textureBytes()) / (1024.0 * 1024.0);
  h.meshMb = static_cast<double>(r.cache().meshBytes()) / (1024.0 * 1024.0);
  h.audioMb = static_cast<double>(window.audio().chunkBytes()) / (1024.0 * 1024.0);
  h.residentMb = ResidentMegabytes();
  return h;
}

const Measured& Measurements() {
  static const Measured measured = [] {
    Measured out;
    const bench::TempFolder data("zarnok-levelwindow");
    PrepareSave(data.path().string());
    const Offscreen offscreen;
    engine::Log::SetEnabled(false);
    {
      engine::Runtime rt;
      const std::vector<std::string> args =
          bench::WithSets({"--fast", "--seed", "5", "--data-dir", data.path().string(), "--set", "http=scripted"});
      const app::ParsedOptions parsed = app::ParseOptions(args);
      std::string why;
      std::unique_ptr<app::DesktopBackend> window;
      if (app::InstallModules(rt, parsed.options, args)) {
        app::RegisterContent();
        window = app::DesktopBackend::Create(true, why);
      }
      if (!window) std::fprintf(stderr, "level window bench: no window (%s)\n", why.c_str());
      std::optional<bench::DrawLog> draws;  // trace.drawLog: every frame's UI draw calls
      if (window) draws.emplace(window->renderer());
      int drawn = 0;
      double stepMs = 0, drawMs = 0;
      bench::StepLog stepLog;  // from the loading scene on, but its first frame
      auto frame = [&] {
        using Ms = std::chrono::duration<double, std::milli>;
        const auto t0 = std::chrono::steady_clock::now();
        stepLog.Before(rt);
        window->BeginFrame();
        rt.Step(1.0f / 60.0f);
        stepLog.After(rt);
        const auto t1 = std::chrono::steady_clock::now();
        window->EndFrame(1.0f / 60.0f);
        glFinish();  // a software driver draws on the CPU: wait for the real cost
        const auto t2 = std::chrono::steady_clock::now();
        stepMs = Ms(t1 - t0).count();
        drawMs = Ms(t2 - t1).count();
        if (draws) draws->Frame(drawn++, Ms(t2 - t0).count(), drawMs);
        return Ms(t2 - t0).count();
      };
      if (window) {
        engine::Scenes::Load(app::FirstScene());
        for (int i = 0; i < 3000 && engine::Scenes::ActiveName() != "demo"; ++i) frame();
        for (int i = 0; i < 180; ++i) frame();
        out.home = Take(*window);
        const json home = engine::Dump::Build();
        const json* start = Find(home, "/btn_Start");
        if (start) {
          const json& r = (*start)["rect"];
          const engine::Vector2 at = app::ScriptPlayer::ToScreen(r["x"].get<float>() + r["w"].get<float>() / 2,
                                                                 r["y"].get<float>() + r["h"].get<float>() / 2);
          engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at});
          frame();
          engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at});
          frame();
          for (int i = 0; i < 600 && engine::Scenes::ActiveName() != "LoadingScene"; ++i) frame();
          const engine::Vector2 aim = app::ScriptPlayer::ToScreen(540, 960);
          bool first = true, down = false;
          double cpuMs = 0;
          // trace.phases: each part of a frame waits for the driver and is timed (the parts then
          // no longer overlap, so frame times grow): which part a frame's time went to.
          const engine::PlatformSettings::Trace& traces = engine::Platform::Get().settings().trace;
          const bool phases = traces.phases;
          if (phases) window->renderer().SetTiming(true);
          for (int i = 0; i < kMaxLevelFrames; ++i) {
            const bool inLevel = engine::Scenes::ActiveName().rfind("SimpleMain", 0) == 0;
            // Taps when a target, not a barrier, is first in the line of fire, as a player aims.
            if (inLevel && !down && i % kShotEvery == 0 && soak::ClearShot()) {
              engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, aim});
              down = true;
            } else if (down) {
              engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, aim});
              down = false;
            }
            const double cpuBefore = CpuMs(), mainBefore = ThreadCpuMs();
            const bool trace = traces.frames;
            const size_t componentsBefore = rt.AllComponents().size();
            const int wavesBefore = trace ? bench::WavesBuilt() : 0;
            const double ms = frame();
            if (!first) {
              cpuMs += CpuMs() - cpuBefore;
              out.frames.push_back(ms);
              out.steps.push_back(stepMs);
              out.draws.push_back(drawMs);
              if (trace) {
                const auto& up = window->renderer().lastFrameUploads();
                std::fprintf(stderr,
                             "frame %d %s: %.1f ms (step %.1f, draw %.1f; cpu %.1f, main thread %.1f) uploads tex %d "
                             "mesh %d text %d %zu B; "
                             "meshes %d (culled %d) particles %d; programs switched %d, built %d; "
                             "waves built %d, components %+ld\n",
                             i, engine::Scenes::ActiveName().c_str(), ms, stepMs, drawMs, CpuMs() - cpuBefore,
                             ThreadCpuMs() - mainBefore, up.textures, up.meshes, up.texts, up.bytes,
                             window->renderer().scene().drawnMeshes(), window->renderer().scene().culledMeshes(),
                             window->renderer().scene().drawnParticles(), window->renderer().scene().programSwitches(),
                             window->renderer().scene().programsBuilt(), bench::WavesBuilt() - wavesBefore,
                             static_cast<long>(rt.AllComponents().size()) - static_cast<long>(componentsBefore));
              }
              if (phases) {
                const auto& p = window->renderer().phases();
                std::fprintf(stderr, "phases %d: scene %.2f ui %.2f present %.2f ms\n", i, p.scene, p.ui, p.present);
              }
              // The pixels each draw filled (trace.draws): where a slow frame's shading went.
              for (const auto& d : window->renderer().scene().drawRecords())
                std::fprintf(stderr, "  draw %d: %u px, %d tris, %s: %s\n", i, d.pixels, d.triangles, d.program.c_str(),
                             d.what.c_str());
            }
            if (first) stepLog = bench::StepLog();  // the level's frames but the first
            first = false;
            // trace.levelShots: a picture every 50 frames, to hold two builds' frames side by side.
            if (!traces.levelShots.empty() && i % 50 == 0)
              window->renderer().SavePng(traces.levelShots + "/frame" + std::to_string(i) + ".png");
            if (inLevel && out.level.textureMb < 0 && i > 60 * 15) out.level = Take(*window);
            if (i % 30 == 0 && Find(engine::Dump::Build(), kResult)) {
              out.reachedResult = true;
              break;
            }
          }
          for (const std::string& line : stepLog.SlowestTraces())
            std::fprintf(stderr, "level window, step: %s\n", line.c_str());
          out.stepLog = std::move(stepLog);
          if (!out.frames.empty()) out.cpuMsPerFrame = cpuMs / static_cast<double>(out.frames.size());
          double load[1] = {-1};
          if (getloadavg(load, 1) == 1) out.load = load[0];
        }
      }
      window.reset();
      rt.Quit();
      app::UninstallModules();
    }
    engine::Log::SetEnabled(true);
    for (std::vector<double>* v : {&out.frames, &out.steps, &out.draws}) std::sort(v->begin(), v->end());
    if (!out.reachedResult) std::fprintf(stderr, "level window bench: the level did not reach its result panel\n");
    return out;
  }();
  return measured;
}

double Percentile(double p, const std::vector<double> Measured::*of = &Measured::frames) {
  const std::vector<double>& t = Measurements().*of;
  if (t.empty() || !Measurements().reachedResult) return -1;
  return t[std::min(t.size() - 1, static_cast<size_t>(p * static_cast<double>(t.size())))];
}

// The game binary in a window of the offscreen driver playing the level: home, START, two
// minutes of shots at the aim (it cannot look before it taps), then quit. Run once, for the
// peak and its parts.
std::optional<bench::ChildUsage> PlayInWindow() {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty()) return std::nullopt;
  const bench::TempFolder data("zarnok-levelwindow-rss");
  PrepareSave(data.path().string());
  // Where START is: a headless look at the same save.
  const std::filesystem::path script = data.path() / "script.txt";
  std::ofstream(script) << "wait 8\ndump " << (data.path() / "home.json").string() << "\nquit\n";
  const bench::TempFolder probe("zarnok-levelwindow-probe");
  PrepareSave(probe.path().string());
  bench::RunGame(exe, {"--headless", "--fast", "--data-dir", probe.path().string(), "--set", "http=scripted",
                       "--script", script.string()});
  std::ifstream in(data.path() / "home.json");
  const json home = json::parse(in, nullptr, false);
  const json* start = home.is_discarded() ? nullptr : Find(home, "/btn_Start");
  if (!start) {
    std::fprintf(stderr, "level window bench: no START on the home screen of the memory run\n");
    return std::nullopt;
  }
  const json& r = (*start)["rect"];
  std::string play = "wait 8\ntap " + std::to_string(r["x"].get<int>() + r["w"].get<int>() / 2) + " " +
                     std::to_string(r["y"].get<int>() + r["h"].get<int>() / 2) + "\nwait 6\n";
  // Two minutes of shots at the aim: the level ends on the way (won or lost) and its panel shows.
  for (int i = 0; i < 600; ++i) play += "tap 540 960\nframes 11\n";
  std::ofstream(script) << play << "quit\n";
  const bench::ChildUsage run =
      bench::RunGame(exe,
                     {"--fast", "--seed", "5", "--data-dir", data.path().string(), "--set", "http=scripted", "--script",
                      script.string()},
                     {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "DISPLAY=", "WAYLAND_DISPLAY="});
  if (!run.ok) {
    std::fprintf(stderr, "level window bench: the game in the offscreen window failed\n");
    return std::nullopt;
  }
  return run;
}

const std::optional<bench::ChildUsage>& Played() {
  static const std::optional<bench::ChildUsage> run = PlayInWindow();
  return run;
}

// A headless process started in the level's scene until its first shot has been fired: CPU time.
double StartToFirstShotCpuMs() {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty()) return -1;
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    const bench::TempFolder data("zarnok-firstshot");
    PrepareSave(data.path().string());
    const std::filesystem::path script = data.path() / "script.txt";
    std::ofstream(script) << "frames " << kFirstShotFrame << "\ntap 540 960\nframes 2\nquit\n";
    const bench::ChildUsage run =
        bench::RunGame(exe, {"--headless", "--fast", "--data-dir", data.path().string(), "--set", "http=scripted",
                             "--scene", "SimpleMain1", "--script", script.string()});
    if (!run.ok) return -1;
    runs.push_back(run.cpuMs);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

// Measured rows: they run when the filter selects BM_LevelWindow (no such benchmark runs).
const int kRows[] = {
    bench::AddRow({"BM_LevelWindow", "The game's texture bytes on the GPU, home screen, full board (window, offscreen)",
                   "report", 1, "MB", 0, [] { return Measurements().home.textureMb; }}),
    bench::AddRow({"BM_LevelWindow", "The game's mesh bytes on the GPU, home screen", "report", 1, "MB", 0,
                   [] { return Measurements().home.meshMb; }}),
    bench::AddRow({"BM_LevelWindow", "The game's sound bytes in the mixer, home screen", "report", 1, "MB", 0,
                   [] { return Measurements().home.audioMb; }}),
    bench::AddRow({"BM_LevelWindow", "Resident memory of the process there (mostly the software driver)", "report", 1,
                   "MB", 0, [] { return Measurements().home.residentMb; }}),
    bench::AddRow({"BM_LevelWindow", "The game's texture bytes on the GPU, 15 s into a normal level", "report", 1, "MB",
                   0, [] { return Measurements().level.textureMb; }}),
    bench::AddRow({"BM_LevelWindow", "The game's mesh bytes on the GPU, 15 s into a normal level", "report", 1, "MB", 0,
                   [] { return Measurements().level.meshMb; }}),
    bench::AddRow({"BM_LevelWindow", "The game's sound bytes in the mixer, 15 s into a normal level", "report", 1, "MB",
                   0, [] { return Measurements().level.audioMb; }}),
    bench::AddRow({"BM_LevelWindow", "Resident memory of the process there", "report", 1, "MB", 0,
                   [] { return Measurements().level.residentMb; }}),
    bench::AddRow({"BM_LevelWindow",
                   "Process start to the first shot of a normal level, headless --fast (CPU, median of 5)",
                   "at most 150 ms", 1, "ms", 150, [] { return StartToFirstShotCpuMs(); }}),
    bench::AddRow({"BM_LevelWindow",
                   "Window frames of a normal level, loading scene to result panel, offscreen (EGL), every frame "
                   "after the first (99th percentile)",
                   "at most 16.7 ms", 1, "ms", 16.7, [] { return Percentile(0.99); }}),
    bench::AddRow(
        {"BM_LevelWindow", "The same frames (slowest)", "at most 33 ms", 1, "ms", 33, [] { return Percentile(1.0); }}),
    bench::AddRow({"BM_LevelWindow", "The same frames (median)", "report", 1, "ms", 0, [] { return Percentile(0.5); }}),
    bench::AddRow({"BM_LevelWindow", "  of which the game's step (median)", "report", 1, "ms", 0,
                   [] { return Percentile(0.5, &Measured::steps); }}),
    bench::AddRow({"BM_LevelWindow", "  of which drawing, until the driver is done (median)", "report", 1, "ms", 0,
                   [] { return Percentile(0.5, &Measured::draws); }}),
    bench::AddRow({"BM_LevelWindow", "  the game's step, CPU of its thread (slowest)", "at most 4 ms", 1, "ms", 4,
                   [] { return Measurements().reachedResult ? Measurements().stepLog.Slowest() : -1; }}),
    bench::AddRow({"BM_LevelWindow", "  the game's step, CPU of its thread (99th percentile)", "under 2 ms", 1, "ms", 2,
                   [] { return Measurements().reachedResult ? Measurements().stepLog.Percentile(0.99) : -1; }}),
    bench::AddTextRow(
        "BM_LevelWindow", "  the frame of the slowest step",
        [] { return Measurements().reachedResult ? Measurements().stepLog.SlowestTrace() : std::string(); }),
    bench::AddRow({"BM_LevelWindow", "The same frames' CPU time, every thread of the process with the driver's (mean)",
                   "report", 1, "ms", 0,
                   [] { return Measurements().reachedResult ? Measurements().cpuMsPerFrame : -1; }}),
    bench::AddRow({"BM_LevelWindow", "The machine's load average (1 min) as those frames ended", "report", 1, "", 0,
                   [] { return Measurements().load; }}),
    bench::AddRow(
        {"BM_LevelWindow",
         "Peak resident memory of the game binary playing that level in the offscreen window (2 min of shots)",
         "at most 256 MB", 1, "MB", 256, [] { return Played() ? Played()->peakMb : -1; }}),
    bench::AddRow({"BM_LevelWindow", "  of which private memory (heap, stacks, the driver's compiled shaders)",
                   "report", 1, "MB", 0, [] { return Played() ? Played()->peakAnonMb : -1; }}),
    bench::AddRow({"BM_LevelWindow", "  of which pages of mapped files (the game, its libraries, the driver)", "report",
                   1, "MB", 0, [] { return Played() ? Played()->peakFileMb : -1; }}),
    bench::AddRow({"BM_LevelWindow", "  threads of the process then (the driver's included)", "report", 1, "", 0,
                   [] { return Played() ? static_cast<double>(Played()->peakThreads) : -1; }}),
};

}  // namespace
