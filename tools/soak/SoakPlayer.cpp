#include "tools/soak/SoakPlayer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/HeadlessBackend.h"
#include "app/Modules.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/backends/GlProgram.h"
#include "engine/core/Clock.h"
#include "engine/core/Dump.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiModule.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SwitchScene.h"
#include "foundation/TiliManager.h"
#include "tools/configserver/ConfigServer.h"
#include "tools/soak/ClearShot.h"
#include "tools/soak/MeshOwners.h"
#include "tools/soak/Music.h"
#include "tools/soak/Popups.h"

namespace soak {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr size_t kKeptErrors = 20;
constexpr const char* kBackHome = "demo, back home";

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs `fn` with the save record of the data folder loaded, in a world of its own (scripted HTTP,
// no window), and leaves no game global behind.
void InSaveWorld(const std::string& dataDir, const std::function<void()>& fn) {
  SaveDataCom::DropInstance();
  {
    engine::Runtime rt;
    engine::ui::Install(rt);
    engine::PlatformSettings settings;
    settings.http = "scripted";
    settings.dataDir = dataDir;
    engine::Platform::Start(rt, settings);
    SaveManagerCom::InstallLoader();
    fn();
    engine::Platform::Stop();
  }
  SaveDataCom::DropInstance();
  GameGlobals::ResetAll();
}

}  // namespace

std::vector<std::string> SoakPlayer::FirstStart(const std::string& dataDir, const std::string& now,
                                                const std::string& configServerUrl) {
  std::vector<std::string> args = {"--fast",     "--seed", "1",
                                   "--data-dir", dataDir,  "--set",
                                   "http=real",  "--set",  "configServerUrl=" + configServerUrl};
  if (!now.empty()) args.insert(args.end(), {"--now", now});
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) return {"the first start cannot begin: " + parsed.error};
  std::vector<std::string> faults;
  {
    engine::Runtime runtime;
    std::string why;
    if (!app::InstallModules(runtime, parsed.options, args, &why)) {
      app::UninstallModules();
      return {"the first start cannot begin: " + why};
    }
    app::RegisterContent();
    auto* curl = dynamic_cast<engine::CurlHttpClient*>(&engine::Platform::Get().http());
    app::HeadlessBackend backend(true);
    engine::Scenes::Load(app::FirstScene());
    // Up to the home screen and a second on it: the loading scene has copied the answer by then.
    int onHome = 0;
    for (int frame = 0; frame < 3600 && onHome < 60; ++frame) {
      if (curl && curl->pending() > 0) curl->WaitForActivity(50);
      backend.BeginFrame();
      runtime.Step(backend.FrameDelta(kFrame));
      backend.EndFrame(kFrame);
      onHome += engine::Scenes::ActiveName() == "demo" ? 1 : 0;
    }
    if (onHome == 0) faults.push_back("the first start did not reach the home screen");
    runtime.Quit();  // the quit hooks write the save
    app::UninstallModules();
  }
  GameGlobals::ResetAll();
  return faults;
}

std::vector<std::string> SoakPlayer::WriteReadySave(const std::string& dataDir, const std::string& now,
                                                    const std::string& configServerUrl) {
  std::error_code made;
  fs::create_directories(fs::path(dataDir) / "ComData", made);
  if (made) return {"cannot make " + dataDir + "/ComData: " + made.message()};
  std::vector<std::string> faults;
  // The modes come as they come to a new player: from the configuration server's answer, which
  // the first start's loading scene copies into the new save. A server of our own unless one is
  // named.
  std::unique_ptr<configserver::ConfigServer> own;
  std::string url = configServerUrl;
  if (url.empty()) {
    own = std::make_unique<configserver::ConfigServer>();
    std::string why;
    if (!own->Start(0, &why)) return {"no configuration server: " + why};
    url = own->url();
  }
  engine::LogCapture log;  // quiet
  for (const std::string& fault : FirstStart(dataDir, now, url)) faults.push_back(fault);
  if (own) own->Stop();
  InSaveWorld(dataDir, [&now, &url, &faults] {
    SaveDataCom& s = SaveDataCom::Instance();
    constexpr int kBestGun = 9;
    if (!s.isOpenRally || s.ArenaOpenGunLevel <= 0 || s.ArenaOpenGunLevel > kBestGun)
      faults.push_back("the configuration server at " + url +
                       " did not open the rally and the arena (up to gun level " + std::to_string(kBestGun) +
                       ") for a new save");
    // A player some way in: past the guide, a few guns and coins, levels won, every ticket left,
    // last seen at `now`. The server's members stay as they came.
    s.HaveComputeEnterGame = true;
    s.HaveFirstFireInSelectPanel = true;
    s.HaveFirstOpenRotatePanel = true;
    const engine::DateTime start = engine::DateTime::Parse(now).value_or(engine::DateTime::Now());
    s.LastOpenGameTime = start;
    s.LastSignInDay = start;
    s.PlayerLevel = 6;
    s.MaxGunLevel = kBestGun;
    s.CoinsNum = 2e6;
    s.shootingLevel = 5;
    s.RallyTimes = 3;
    s.ArenaTimes = 3;
    s.SpaceUseList = std::vector<int>{8, 8, 5, 5, 2, 2, -1, -1, -1, -1, -1, -1};
    TiliManager::SetTili(200);
    SaveManagerCom::Save();
  });
  for (const std::string& e : log.Faults()) faults.push_back(e);
  if (!fs::exists(fs::path(dataDir) / "ComData" / "ComSave")) faults.push_back("no save written in " + dataDir);
  return faults;
}

bool SoakPlayer::SaveReadable(const std::string& dataDir) {
  bool ok = false;
  {
    engine::LogCapture errors;
    InSaveWorld(dataDir, [&ok, &errors] {
      const std::optional<std::string> text = SaveManagerCom::ReadSaveFile();
      const SaveDataCom& s = SaveDataCom::Instance();
      ok = text && !text->empty() && errors.CountFaults() == 0 && s.HaveComputeEnterGame && s.shootingLevel >= 5;
    });
  }
  for (const auto& entry : fs::directory_iterator(fs::path(dataDir) / "ComData"))
    if (entry.path().filename().string().find("unreadable") != std::string::npos) ok = false;
  return ok;
}

double SoakPlayer::ResidentMegabytes() {
  // The second figure of statm: resident pages.
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

namespace {
// "+a x2, +b, -c": the labels that came and went, repeats counted.
std::string MeshChange(const std::vector<std::string>& came, const std::vector<std::string>& went) {
  std::string line;
  auto list = [&line](const std::vector<std::string>& names, char sign) {
    for (size_t i = 0; i < names.size();) {
      size_t j = i;
      while (j < names.size() && names[j] == names[i]) ++j;
      if (!line.empty()) line += ", ";
      line += sign + names[i];
      if (j - i > 1) line += " x" + std::to_string(j - i);
      i = j;
    }
  };
  list(came, '+');
  list(went, '-');
  return line;
}
}  // namespace

SoakPlayer::SoakPlayer(Settings settings, std::ostream* trace) : settings_(std::move(settings)), trace_(trace) {}
SoakPlayer::~SoakPlayer() = default;

double SoakPlayer::Minutes() const { return engine::Time::realTime() / 60.0; }

void SoakPlayer::Step() {
  engine::Log::TakeUserMessages();  // a player's band shows them; they must not pile up
  // A closed window (SDL turns SIGTERM and SIGINT into a close) ends the run where it is.
  if (!backend_->BeginFrame()) figures_.stopped = true;
  runtime_->Step(backend_->FrameDelta(kFrame));
  backend_->EndFrame(kFrame);
  SampleGpu();
}

void SoakPlayer::SampleGpu() {
  if (!window_ || Minutes() < nextGpuSample_) return;
  nextGpuSample_ += settings_.gpuSampleMinutes;
  TakeGpu(engine::Scenes::ActiveName());
}

void SoakPlayer::TakeGpu(const std::string& scene) {
  if (!window_) return;
  const auto& renderer = window_->renderer();
  // A template's meshes are kept for the session by design and first go up when the template is
  // first drawn (a rally that runs farther meets new barriers): they are counted apart and not
  // judged. A leak shows in the rest: copies, cut pieces, meshes made at run time.
  const std::vector<std::shared_ptr<const engine::Mesh>> live = renderer.cache().liveMeshes();
  const MeshOwners owners = MeshOwners::Now();
  const size_t templated = static_cast<size_t>(
      std::count_if(live.begin(), live.end(), [&owners](const auto& mesh) { return owners.Templated(mesh.get()); }));
  GpuSample sample{Minutes(),
                   scene,
                   renderer.cache().textureCount(),
                   live.size() - templated,
                   window_->renderer().text().cached(),
                   engine::backends::GlProgram::live()};
  sample.templateMeshes = templated;
  figures_.gpu.push_back(sample);
  if (!trace_) return;
  std::vector<std::string> names = owners.Labels(live);
  const auto last = meshNames_.find(scene);
  if (last != meshNames_.end()) {
    std::vector<std::string> came, went;
    std::set_difference(names.begin(), names.end(), last->second.begin(), last->second.end(), std::back_inserter(came));
    std::set_difference(last->second.begin(), last->second.end(), names.begin(), names.end(), std::back_inserter(went));
    if (!came.empty() || !went.empty()) Trace("meshes in " + scene + ": " + MeshChange(came, went));
  }
  meshNames_[scene] = std::move(names);
}

void SoakPlayer::Frames(int n) {
  for (int i = 0; i < n && !figures_.stopped; ++i) Step();
  TakeErrors();
  Checkpoint();
}

void SoakPlayer::Play(const std::string& text) {
  app::ScriptPlayer player(app::ParseScript(text, "soak"), *backend_);
  for (int guard = 0; guard < 1'000'000; ++guard) {
    const app::ScriptPlayer::Status status = player.BeforeFrame();
    if (status != app::ScriptPlayer::Status::Running || figures_.stopped) break;
    Step();
  }
  TakeErrors();
  Checkpoint();
}

json SoakPlayer::Look() const { return engine::Dump::Build(); }

void SoakPlayer::TakeErrors() {
  for (const engine::LogLine& line : log_->Lines()) {
    if (line.level != engine::LogLevel::Error) continue;
    const std::string& e = line.text;
    if (!line.Fault()) {
      ++figures_.diagnostics;
      // The trace names each kind of note once, so what is counted apart can be read.
      if (trace_ && notesSeen_.insert(e).second) Trace("note: " + e);
      continue;
    }
    ++figures_.errorCount;
    if (figures_.errors.size() < kKeptErrors || figures_.errors.count(e)) ++figures_.errors[e];
  }
  log_->Clear();
}

void SoakPlayer::Checkpoint() {
  if (!checkpointTaken_ && Minutes() >= settings_.checkpointMinutes) {
    checkpointTaken_ = true;
    figures_.peakMbAtCheckpoint = PeakMegabytes();
  }
}

bool SoakPlayer::AwaitScene(const std::string& scene, double seconds) {
  const double until = engine::Time::realTime() + seconds;
  while (engine::Time::realTime() < until && !figures_.stopped) {
    if (engine::Scenes::ActiveName().rfind(scene, 0) == 0) return true;
    Frames(10);
  }
  return engine::Scenes::ActiveName().rfind(scene, 0) == 0;
}

bool SoakPlayer::OnHome() const { return engine::Scenes::ActiveName() == "demo"; }

// Pop-ups the home screen shows on its own (rewards, offline income, level-ups, offers): the
// button a player would press to take what is offered or close it.
void SoakPlayer::ClearPopups() {
  for (int tries = 0; tries < 8; ++tries) {
    const json dump = Look();
    // Out of stamina: the offer's video refills it.
    if (const std::string refill = At(dump, "rvgettitli/Card/watch rv"); !refill.empty()) {
      Trace("stamina refill video");
      Play("tap " + refill + "\nwait 5\n");
      ++figures_.videos;
      continue;
    }
    const std::string at = PopupButton(dump);
    if (at.empty()) return;
    if (trace_) engine::Dump::Write(settings_.dataDir + "/popup-" + std::to_string(tries) + ".json");
    Trace("pop-up: tap " + at);
    Play("tap " + at + "\nwait 1.5\n");
  }
}

void SoakPlayer::Trace(const std::string& line) const {
  if (trace_) *trace_ << "[" << Minutes() << " min, " << engine::Scenes::ActiveName() << "] " << line << std::endl;
}

void SoakPlayer::Home() {
  AwaitScene("demo", 30);
  Play("wait 3\n");
  ClearPopups();
  // The same screen each time: what a return home holds, compared with the other returns.
  if (OnHome()) TakeGpu(kBackHome);
}

void SoakPlayer::Board() {
  const json home = Look();
  const std::string buy = At(home, "/btn_Buy");
  for (int i = 0; i < 3 && !buy.empty(); ++i) {
    Play("tap " + buy + "\nwait 0.8\n");
    ++figures_.buys;
  }
  ClearPopups();
  // Equal guns dragged together, as the player sees them on the board.
  for (int merges = 0; merges < 3; ++merges) {
    const std::vector<int> spaces = SaveDataCom::Instance().SpaceUseList.value_or(std::vector<int>{});
    int a = -1, b = -1;
    for (size_t i = 0; i < spaces.size() && a < 0; ++i)
      for (size_t j = i + 1; j < spaces.size(); ++j)
        if (spaces[i] >= 0 && spaces[i] == spaces[j]) {
          a = static_cast<int>(i);
          b = static_cast<int>(j);
          break;
        }
    if (a < 0) break;
    const json dump = Look();
    const std::string from = At(dump, "HomeCanvas/Board/" + std::to_string(a));
    const std::string to = At(dump, "HomeCanvas/Board/" + std::to_string(b));
    if (from.empty() || to.empty()) break;
    const size_t before = std::count_if(spaces.begin(), spaces.end(), [](int id) { return id >= 0; });
    Play("drag " + from + " " + to + " 0.3\nwait 1\n");
    const std::vector<int> after = SaveDataCom::Instance().SpaceUseList.value_or(std::vector<int>{});
    if (static_cast<size_t>(std::count_if(after.begin(), after.end(), [](int id) { return id >= 0; })) < before)
      ++figures_.merges;
    ClearPopups();
  }
}

// A video bought with nothing: the buy offer when the coins run short, else the income boost.
void SoakPlayer::WatchVideo() {
  const json home = Look();
  for (const char* button : {"/btn_Double", "/btn_DailyAdGift", "/btn_Airdrop"}) {
    const std::string at = At(home, button);
    if (at.empty()) continue;
    Play("tap " + at + "\nwait 1\n");
    const json offer = Look();
    for (const char* video : {"/Adbtn", "/btn_Ad", "/btn_Video", "/btn_Watch", "/btn_AD"}) {
      const std::string v = At(offer, video);
      if (v.empty()) continue;
      Play("tap " + v + "\nwait 5\n");
      ++figures_.videos;
      ClearPopups();
      return;
    }
    ClearPopups();
  }
}

void SoakPlayer::PauseAndResume() {
  Play("focus lost\n");
  runtime_->SendPause(true);
  Frames(30);
  runtime_->SendPause(false);
  Play("focus gained\nwait 1\n");
  ++figures_.pauses;
}

void SoakPlayer::NextDay() {
  engine::Clock::Set(engine::Clock::UnixTicks() + engine::TimeSpan::kTicksPerDay, engine::Clock::OffsetMinutes());
  ++figures_.days;
  PauseAndResume();  // the day is seen when the app comes back
  ClearPopups();
}

bool SoakPlayer::StartLevel(const std::string& kind) {
  SaveDataCom& s = SaveDataCom::Instance();
  // In the window every level of a kind is the same one with the same gun (and the same map, set
  // below): once a scene has been drawn, its GPU counts are compared with what the same content
  // held before.
  if (window_) {
    if (pinnedLevel_ < 0) {
      pinnedLevel_ = s.shootingLevel;
      pinnedGun_ = s.SelectGun;
    }
    s.shootingLevel = pinnedLevel_;
    s.SelectGun = pinnedGun_;
  }
  // The daily tickets come back with the day; a long soak plays more than three a day.
  if (kind == "rally" && s.RallyTimes <= 0) s.RallyTimes = 1;
  if (kind == "arena" && s.ArenaTimes <= 0) s.ArenaTimes = 1;
  const std::string button = kind == "rally" ? "/btn_Rally" : kind == "arena" ? "/btn_Arena" : "/btn_Start";
  const std::string at = At(Look(), button);
  Trace(kind + " level: " + (at.empty() ? "no button" : "tap " + at));
  if (at.empty()) return false;
  // The random draws of a level (a rally's waves, an arena's map) start alike for every level of
  // a kind, so later ones show what the first one drew.
  if (window_) engine::Random::SetSeed(settings_.seed);
  Play("tap " + at + "\n");
  // The button acts a few frames after the tap; the loading scene then reads the scene's name once
  // its wait is over. A map drawn at random is set back, frame by frame before that read, to the
  // one this kind first went to, so no new map's content shows up late.
  if (window_) {
    for (int frame = 0; frame < 120 && engine::Scenes::ActiveName() != SwitchScene::kLoadingScene; ++frame) Frames(1);
    if (engine::Scenes::ActiveName() == SwitchScene::kLoadingScene &&
        GameManager::sceneName.rfind("SimpleMain", 0) == 0) {
      std::string& pinned = pinnedScene_[kind];
      if (pinned.empty()) pinned = GameManager::sceneName;
      if (GameManager::sceneName != pinned)
        Trace(kind + " level: " + GameManager::sceneName + " drawn, " + pinned + " played");
      GameManager::sceneName = pinned;
    }
  }
  if (!AwaitScene("SimpleMain", 20)) {
    Trace(kind + " level did not start; in " + engine::Scenes::ActiveName());
    if (trace_) engine::Dump::Write(settings_.dataDir + "/not-started.json");
    ClearPopups();
    return false;
  }
  ++figures_.started[kind];
  if (window_ && engine::Scenes::ActiveName() != pinnedScene_[kind])
    Trace(kind + " level: in " + engine::Scenes::ActiveName() + ", not the pinned " + pinnedScene_[kind]);
  return true;
}

void SoakPlayer::Level(const std::string& kind, bool win) {
  if (!StartLevel(kind)) return;
  // Shots at the aim until the level ends. A run meant to be won taps when a target, not a
  // barrier, is first in the line of fire; one meant to be lost taps whatever is there.
  // A level that will not open its line of fire for two minutes is shot through.
  const double started = engine::Time::realTime(), until = started + 300;
  bool revived = false, listened = false;
  int shots = 0;
  const engine::Vector2 aim = app::ScriptPlayer::ToScreen(540, 960);
  while (engine::Time::realTime() < until && !figures_.stopped) {
    const bool aimed = kind == "normal" && win && engine::Time::realTime() < started + 120;
    // Out of stamina the game pauses and offers a video for more.
    if (const std::string refill = At(Look(), "rvgettitli/Card/watch rv"); !refill.empty()) {
      Trace("stamina refill video");
      Play("tap " + refill + "\nwait 5\n");
      ++figures_.videos;
    }
    // A trial gun offered as the level opens: taken every other time, and always in the window,
    // where every level of a kind replays alike.
    const json opened = Look();
    if (!At(opened, "SamplePanel/Card/btn_Get").empty()) {
      const bool take = window_ || figures_.trialOffers % 2 == 0;
      ++figures_.trialOffers;
      figures_.trialTaken += take ? 1 : 0;
      Trace(kind + " level: trial gun " + (take ? "taken" : "declined"));
      Play("tap " + At(opened, take ? "SamplePanel/Card/btn_Get" : "SamplePanel/Card/btn_Close") + "\nwait 0.5\n");
      continue;
    }
    // The arena's clock starts from its tip's START.
    if (const std::string go = At(opened, "ArenaTip/Start"); !go.empty()) Play("tap " + go + "\nframes 2\n");
    for (int i = 0; i < 30; ++i) {
      // A rally has no last wave: it ends when the hit points are gone, so it is shot through.
      if (!aimed || ClearShot()) {
        ++shots;
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, aim});
        Frames(1);
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, aim});
        Frames(8);
      } else {
        Frames(3);
      }
    }
    if (!listened) {
      listened = true;
      if (MusicHeard().find("FightBGM") != std::string::npos) ++figures_.fightMusic;
    }
    const json dump = Look();
    if (!At(dump, "LevelUpGiveCoinPanel/BG/btn_Get").empty()) {
      Trace(kind + " level won after " + std::to_string(shots) + " shots");
      ++figures_.won[kind];
      // Every other win doubles the reward with a video.
      const std::string twice = At(dump, "LevelUpGiveCoinPanel/BG/btn_Double");
      if (round_ % 2 == 1 && !twice.empty()) {
        Play("tap " + twice + "\nwait 5\n");
        ++figures_.videos;
        const std::string get = At(Look(), "LevelUpGiveCoinPanel/BG/btn_Get");
        if (!get.empty()) Play("tap " + get + "\n");
      } else {
        Play("tap " + At(dump, "LevelUpGiveCoinPanel/BG/btn_Get") + "\n");
      }
      Home();
      return;
    }
    const std::string revive = At(dump, "TryAgainUI/Card/CommonCon/movieButton");
    if (!revive.empty() && !revived && round_ % 2 == 0) {
      revived = true;
      Trace(kind + " level: revive with a video");
      Play("tap " + revive + "\nwait 5\n");
      ++figures_.videos;
      continue;
    }
    const std::string home = At(dump, "Grid_btn/homeButton");
    if (!home.empty()) {
      Trace(kind + " level lost after " + std::to_string(shots) + " shots");
      ++figures_.lost[kind];
      Play("tap " + home + "\n");
      Home();
      return;
    }
    if (OnHome()) return;  // left another way
  }
  if (figures_.stopped) return;
  Trace(kind + " level did not end after " + std::to_string(shots) + " shots");
  if (trace_) engine::Dump::Write(settings_.dataDir + "/" + kind + "-not-ended.json");
}

bool SoakPlayer::Begin() {
  for (const std::string& fault : WriteReadySave(settings_.dataDir, settings_.now, settings_.configServerUrl)) {
    ++figures_.errors["starting save: " + fault];
    ++figures_.errorCount;
  }
  return Start();
}

bool SoakPlayer::Start() {
  log_ = std::make_unique<engine::LogCapture>();
  log_->SetQuiet(true);
  const std::vector<std::string> args = {"--fast",          "--seed",      std::to_string(settings_.seed),
                                         "--now",           settings_.now, "--data-dir",
                                         settings_.dataDir, "--set",       "http=scripted"};
  const app::ParsedOptions parsed = app::ParseOptions(args);
  runtime_ = std::make_unique<engine::Runtime>();
  if (!parsed.error.empty() || !app::InstallModules(*runtime_, parsed.options, args)) return false;
  app::RegisterContent();
  if (settings_.window) {
    std::string why;
    std::unique_ptr<app::DesktopBackend> window = app::DesktopBackend::Create(true, why);
    if (!window) {
      ++figures_.errors["no window: " + why];
      ++figures_.errorCount;
      app::UninstallModules();
      return false;
    }
    window_ = window.get();
    backend_ = std::move(window);
    if (settings_.windowWidth > 0 && settings_.windowHeight > 0)
      backend_->Resize(settings_.windowWidth, settings_.windowHeight);
  } else {
    backend_ = std::make_unique<app::HeadlessBackend>(true);
  }
  engine::Scenes::Load(app::FirstScene());
  Home();
  return true;
}

bool SoakPlayer::Run() {
  if (!Begin()) return false;
  static const char* const kKinds[] = {"normal", "rally", "arena"};
  while (Minutes() < settings_.minutes && !figures_.stopped) {
    Board();
    if (round_ % 3 == 1) WatchVideo();
    if (round_ % 4 == 2) PauseAndResume();
    if (round_ % 6 == 5) NextDay();
    // Kinds in turn; every kind is played to win and to lose as the rounds go.
    Level(kKinds[round_ % 3], (round_ / 3) % 2 == 0);
    ++round_;
  }
  figures_.simulatedMinutes = Minutes();
  figures_.peakMbAtEnd = PeakMegabytes();
  if (!checkpointTaken_) figures_.peakMbAtCheckpoint = figures_.peakMbAtEnd;
  End();
  return true;
}

void SoakPlayer::End() {
  runtime_->Quit();  // the quit hooks write the save
  TakeErrors();
  window_ = nullptr;
  backend_.reset();
  app::UninstallModules();
  runtime_.reset();
  GameGlobals::ResetAll();
  log_.reset();
  figures_.saveReadable = SaveReadable(settings_.dataDir);
}

bool SoakPlayer::Passed() const {
  if (figures_.stopped || figures_.errorCount > 0 || !figures_.saveReadable) return false;
  if (figures_.peakMbAtEnd > figures_.peakMbAtCheckpoint * 1.10) return false;
  return GpuGrowth(figures_.gpu).empty();
}

void SoakPlayer::Print(std::ostream& out) const {
  const Figures& f = figures_;
  out << "simulated minutes: " << f.simulatedMinutes << (f.stopped ? " (the window was closed: stopped early)" : "")
      << "\n";
  int levels = 0;
  for (const char* kind : {"normal", "rally", "arena"}) {
    auto get = [&](const std::map<std::string, int>& m) {
      const auto it = m.find(kind);
      return it == m.end() ? 0 : it->second;
    };
    levels += get(f.started);
    out << kind << ": started " << get(f.started) << ", won " << get(f.won) << ", lost " << get(f.lost) << "\n";
  }
  out << "levels played: " << levels << "\n";
  out << "trial guns offered: " << f.trialOffers << " (taken " << f.trialTaken
      << "), levels with fight music: " << f.fightMusic << " of " << levels << "\n";
  out << "guns bought: " << f.buys << ", merges: " << f.merges << ", videos: " << f.videos << ", pauses: " << f.pauses
      << ", days moved: " << f.days << "\n";
  out << "peak resident memory at " << settings_.checkpointMinutes << " min: " << f.peakMbAtCheckpoint
      << " MB, at the end: " << f.peakMbAtEnd << " MB (growth "
      << (f.peakMbAtCheckpoint > 0 ? (f.peakMbAtEnd / f.peakMbAtCheckpoint - 1) * 100 : 0) << "%, at most 10%)\n";
  for (const GpuSample& g : f.gpu)
    out << "gpu at " << g.minute << " min (" << g.scene << "): textures " << g.textures << ", meshes " << g.meshes
        << " (and " << g.templateMeshes << " of templates), texts " << g.texts << ", programs " << g.programs << "\n";
  for (const std::string& line : GpuGrowth(f.gpu)) out << "gpu growth: " << line << "\n";
  out << "faults logged: " << f.errorCount << " (the game's own diagnostics at error level: " << f.diagnostics << ")\n";
  for (const auto& [line, count] : f.errors) out << "  " << count << "x " << line << "\n";
  out << "save readable: " << (f.saveReadable ? "yes" : "no") << "\n";
  out << (Passed() ? "soak passed" : "soak FAILED") << "\n";
}

}  // namespace soak
