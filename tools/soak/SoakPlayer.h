#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "tools/soak/GpuGrowth.h"

namespace app {
class Backend;
class DesktopBackend;
}  // namespace app

namespace engine {
class LogCapture;
class Runtime;
}  // namespace engine

namespace soak {

// Plays the game in this process the way a player would, for a span of simulated time: the
// board (buys, merges, a video), levels of every kind won and lost in turn, the app paused and
// resumed, the clock moved a day. It looks at the game only through dumps and the save.
class SoakPlayer {
 public:
  struct Settings {
    double minutes = 60;
    double checkpointMinutes = 10;  // the peak memory is taken here and at the end
    // Drawn in a window (the offscreen driver where no display); there every level of a kind
    // replays the first one's level, gun and map from the same random seed, so GPU counts meet
    // the same content again.
    bool window = false;
    int windowWidth = 0, windowHeight = 0;  // the window resized to this when set
    std::string dataDir;                    // made and filled with a ready save
    uint64_t seed = 7;
    std::string now = "2026-12-18T10:00:00+01:00";
    double gpuSampleMinutes = 0.5;  // window only: how often the GPU counts are taken
    std::string configServerUrl;    // the starting save asks it; empty: a loopback one of the soak's own
  };
  struct Figures {
    std::map<std::string, int> started, won, lost;  // by kind: normal, rally, arena
    int buys = 0, merges = 0, videos = 0, pauses = 0, days = 0;
    int trialOffers = 0, trialTaken = 0;  // trial guns offered as a level opened, and taken
    int fightMusic = 0;                   // levels whose music was a fight clip once the shots began
    double peakMbAtCheckpoint = 0, peakMbAtEnd = 0;
    double simulatedMinutes = 0;
    std::map<std::string, int> errors;  // faults (the program channel's error lines; the first few kinds), by count
    int errorCount = 0;
    int diagnostics = 0;  // error lines of the game's diagnostic channel
    bool saveReadable = false;
    bool stopped = false;  // the window was closed before the time was up
    // Window only: what the engine holds on the GPU, taken every gpuSampleMinutes of play in the
    // scene that is up, and after each return home with its pop-ups closed.
    std::vector<GpuSample> gpu;
  };

  // `trace`, when given, gets a line for each thing the player does.
  explicit SoakPlayer(Settings settings, std::ostream* trace = nullptr);
  virtual ~SoakPlayer();
  // False when the game could not start.
  bool Run();
  // A new player's first start, headless: the game on `dataDir` (no save yet) up to the home
  // screen and out, its settings naming the configuration server `configServerUrl` (none when
  // empty), the clock at `now` (the wall clock when empty). While a request is out it waits on
  // the sockets between frames, as a phone's loading takes the time a reply needs, so a served
  // answer is in before the loading scene copies it. Returns what went wrong.
  static std::vector<std::string> FirstStart(const std::string& dataDir, const std::string& now,
                                             const std::string& configServerUrl);
  // Writes the save the soak starts from into `dataDir`: a new player's first start against the
  // configuration server at `configServerUrl` (a loopback one of its own when empty), whose answer
  // opens the modes, then past the guide, a few guns, coins, levels won, every ticket, last seen
  // at `now`. Returns what went wrong (empty when written), a server that opened no rally or
  // arena among it; the note that a fresh folder has no save yet is not a fault.
  static std::vector<std::string> WriteReadySave(const std::string& dataDir, const std::string& now,
                                                 const std::string& configServerUrl = "");
  const Figures& figures() const { return figures_; }
  // The figures as lines; failures named.
  void Print(std::ostream& out) const;
  // Played its whole time, no error logged, the save read back, no memory growth past 10%, GPU
  // counts flat.
  bool Passed() const;
  // The save in `dataDir` read back as the game reads it: parsed, a player some way in, nothing
  // moved aside as unreadable.
  static bool SaveReadable(const std::string& dataDir);
  // Resident memory now, in MB (the peak is what the soak judges; a scale run samples this).
  static double ResidentMegabytes();

 protected:
  // The game started on the ready save and brought home (false when it could not start), and
  // stopped again: the save written at quit and read back into figures().saveReadable.
  bool Begin();
  // The game started on the save already in the data folder, at the settings' clock.
  bool Start();
  void End();
  // Steps frames while `script` (runner commands) plays.
  void Play(const std::string& script);
  void Frames(int n);
  // One frame of the game, the GPU counts taken when due.
  virtual void Step();
  void SampleGpu();
  // A sample of the GPU counts filed under `scene`.
  void TakeGpu(const std::string& scene);
  nlohmann::json Look() const;
  double Minutes() const;
  void TakeErrors();
  void Checkpoint();
  void Trace(const std::string& line) const;

  // Waits until `scene` is active (false when it did not come within `seconds`).
  bool AwaitScene(const std::string& scene, double seconds);
  bool OnHome() const;
  void Home();
  void ClearPopups();
  void Board();
  void WatchVideo();
  void PauseAndResume();
  void NextDay();
  void Level(const std::string& kind, bool win);
  // Taps what is shown at the end of a level; true when back home.
  bool Settle(const std::string& kind);
  // The level's button for `kind` tapped and the level awaited; false when it did not start.
  bool StartLevel(const std::string& kind);

  Settings settings_;
  Figures figures_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<app::Backend> backend_;
  app::DesktopBackend* window_ = nullptr;
  std::unique_ptr<engine::LogCapture> log_;
  std::set<std::string> notesSeen_;
  bool checkpointTaken_ = false;
  double nextGpuSample_ = 0;
  int round_ = 0;
  int pinnedLevel_ = -1, pinnedGun_ = -1;  // window only: the level and gun every level replays
  // Window only: the scene each kind first went to; rallies and arenas draw their map at random.
  std::map<std::string, std::string> pinnedScene_;
  std::ostream* trace_ = nullptr;
  // Trace only: the live mesh names of each scene's last sample, so a step names what it added.
  std::map<std::string, std::vector<std::string>> meshNames_;
};

}  // namespace soak
