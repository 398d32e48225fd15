// The game's step of every frame (everything but drawing), headless, in the runs a player makes:
// a normal level with its boss and fever, a rally of 200 waves, an arena to its clock's end, and
// the home screen with a full board (merges, buys, boosts, panels opened and closed). Each run
// reports its slowest step, its 99th percentile and what the slowest frame did.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Content.h"
#include "app/HeadlessBackend.h"
#include "app/Modules.h"
#include "app/ScriptPlayer.h"
#include "bench/PerfTable.h"
#include "bench/SavedBoard.h"
#include "bench/StepLog.h"
#include "bench/TempFolder.h"
#include "engine/core/Dump.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeUIManager.h"
#include "shooting/levels/WaveMananger.h"
#include "tools/soak/ClearShot.h"
#include "tools/soak/Popups.h"

namespace {
using nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShotEvery = 12;  // frames between aimed taps
constexpr const char* kResult = "LevelUpGiveCoinPanel/BG/btn_Get";

// One headless game on a full board of its own, started to its home screen (not logged).
class Session {
 public:
  explicit Session(const std::function<void(SaveDataCom&)>& adjust) : data_("zarnok-steps") {
    engine::Log::SetEnabled(false);
    bench::PrepareFullBoard(data_.path().string(), adjust);
    const std::vector<std::string> args = {"--fast", "--seed",       "5", "--data-dir", data_.path().string(),
                                           "--set",  "http=scripted"};
    rt_ = std::make_unique<engine::Runtime>();
    ok_ = app::InstallModules(*rt_, app::ParseOptions(args).options, args);
    if (!ok_) return;
    app::RegisterContent();
    engine::Scenes::Load(app::FirstScene());
    for (int i = 0; i < 3000 && engine::Scenes::ActiveName() != "demo"; ++i) Frame(false);
    for (int i = 0; i < 180; ++i) Frame(false);
    ok_ = engine::Scenes::ActiveName() == "demo";
  }
  ~Session() {
    rt_->Quit();
    app::UninstallModules();
    engine::Log::SetEnabled(true);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return ok_; }
  bench::StepLog& log() { return log_; }
  // The home screen's manager, which starts the modes; null when the game did not start.
  ComposeUIManager* Home() const { return ok_ ? engine::FindFirst<ComposeUIManager>() : nullptr; }

  // One frame; its step is logged when `logged`.
  void Frame(bool logged = true) {
    if (logged) log_.Before(*rt_);
    backend_.BeginFrame();
    rt_->Step(kFrame);
    if (logged) log_.After(*rt_);
    backend_.EndFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runner commands (tap, drag, wait, frames), every frame logged.
  void Play(const std::string& script) {
    app::ScriptPlayer player(app::ParseScript(script, "steps"), backend_);
    for (int guard = 0; guard < 100000 && player.BeforeFrame() == app::ScriptPlayer::Status::Running; ++guard) Frame();
  }
  // Taps what a dump shows at the end of `suffix`; false when it is not there.
  bool Tap(const std::string& suffix, const std::string& then = "wait 1\n") {
    const std::string at = soak::At(engine::Dump::Build(), suffix);
    if (at.empty()) return false;
    Play("tap " + at + "\n" + then);
    return true;
  }
  bool In(const std::string& scenePrefix) const { return engine::Scenes::ActiveName().rfind(scenePrefix, 0) == 0; }
  void AwaitLevel() {
    for (int i = 0; i < 60 * 30 && !In("SimpleMain"); ++i) Frame();
  }
  // Taps at the aim, as a player does: every kShotEvery frames when a target is first in the
  // line of fire, or regardless after `blindAfter` frames without a clear shot (a wave with no
  // target passes only when shot through). Until `done`, the level's end or `frames` frames;
  // says which.
  // A lost level is revived with a video up to `revives` times.
  std::string Shoot(int frames, int blindAfter, const std::function<bool()>& done, int revives = 0) {
    const engine::Vector2 aim = app::ScriptPlayer::ToScreen(540, 960);
    int sinceShot = 0;
    for (int i = 0; i < frames; ++i) {
      bool down = false;
      if (i % kShotEvery == 0 && In("SimpleMain") && (soak::ClearShot() || sinceShot >= blindAfter)) {
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, aim});
        down = true;
        sinceShot = 0;
      }
      Frame();
      ++sinceShot;
      if (down) {
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, aim});
        Frame();
        ++i;
      }
      if (i % 30 == 0) {
        const json dump = engine::Dump::Build();
        // A trial gun offered as the level opens is declined; a level lost is not revived.
        if (const std::string no = soak::At(dump, "SamplePanel/Card/btn_Close"); !no.empty()) Play("tap " + no + "\n");
        if (const std::string go = soak::At(dump, "ArenaTip/Start"); !go.empty()) Play("tap " + go + "\n");
        if (done()) return "done";
        if (!soak::At(dump, kResult).empty()) return "won";
        if (const std::string again = soak::At(dump, "TryAgainUI/Card/CommonCon/movieButton");
            !again.empty() && revives > 0) {
          --revives;
          Play("tap " + again + "\nwait 5\n");
          continue;
        }
        if (!soak::At(dump, "Grid_btn/homeButton").empty()) return "lost";
      }
    }
    return "out of time";
  }

 private:
  bench::TempFolder data_;
  std::unique_ptr<engine::Runtime> rt_;  // made once the board is prepared (it runs one of its own)
  app::HeadlessBackend backend_{true};
  bench::StepLog log_;
  bool ok_ = false;
};

struct Run {
  double slowest = -1, p99 = -1;
  std::string trace;
  size_t frames = 0;
  std::string note;  // how far the run came
};

Run Summary(Session& s, const std::string& note) {
  Run r;
  r.slowest = s.log().Slowest();
  r.p99 = s.log().Percentile(0.99);
  r.frames = s.log().frames();
  r.trace = s.log().SlowestTrace() + "; " + note + ", " + std::to_string(r.frames) + " frames";
  for (const std::string& line : s.log().SlowestTraces())
    std::fprintf(stderr, "step bench, %s: %s\n", note.c_str(), line.c_str());
  return r;
}

void PastTheGuide(SaveDataCom& s) {
  s.HaveFirstFireInSelectPanel = true;
  s.HaveFirstOpenRotatePanel = true;
  TiliManager::SetTili(500);
}

// Past the guide with `level` reached and tickets for the rally and the arena.
void SomeWayIn(SaveDataCom& s, int level) {
  PastTheGuide(s);
  s.shootingLevel = level;
  s.RallyTimes = 3;
  s.ArenaTimes = 3;
}

// Level 2: nine waves, then the boss, its fever and its break, to the result panel.
Run NormalLevel() {
  Session s([](SaveDataCom& d) {
    PastTheGuide(d);
    d.shootingLevel = 2;
  });
  if (!s.ok() || !s.Tap("/btn_Start", "frames 2\n")) return {};
  s.AwaitLevel();
  const std::string end = s.Shoot(60 * 60 * 4, 60 * 20, [] { return false; });
  s.Frames(120);
  return Summary(s, "level 2 " + end);
}

// A rally from its first wave until the player stands at wave 200 (or the run is lost).
Run Rally() {
  Session s([](SaveDataCom& d) { SomeWayIn(d, 20); });
  ComposeUIManager* ui = s.Home();
  if (!ui) return {};
  if (const GameManager* gm = GameManager::Instance(); gm && gm->Config)
    SaveDataCom::Instance().shootingLevel = std::max(SaveDataCom::Instance().shootingLevel, gm->Config->RallyOpenLevel);
  ui->RallayClick();
  s.AwaitLevel();
  auto at = [] {
    const WaveMananger* registry = WaveMananger::Get();
    return registry ? registry->GetCurrentIndex(0) : 0;
  };
  const std::string end = s.Shoot(
      60 * 60 * 20, 300, [&] { return at() >= 200; }, 50);
  return Summary(s, "rally at wave " + std::to_string(at()) + (end == "done" ? "" : " (" + end + ")"));
}

// An arena from its START to the end of its clock and the panel after it.
Run Arena() {
  Session s([](SaveDataCom& d) { SomeWayIn(d, 5); });
  ComposeUIManager* ui = s.Home();
  if (!ui) return {};
  SaveDataCom::Instance().MaxGunLevel =
      std::max(SaveDataCom::Instance().MaxGunLevel, SaveDataCom::Instance().ArenaOpenGunLevel);
  ui->ArenaClick();
  s.AwaitLevel();
  const std::string end = s.Shoot(60 * 100, 60, [] { return false; });
  s.Frames(120);
  return Summary(s, "arena " + end + " at its clock's end");
}

// The home screen: merges of six pairs, buys into the spaces they free, the speed boost, and the
// panels of the home buttons opened and closed, with the income, deliveries and timers running.
Run Home() {
  Session s([](SaveDataCom& d) {
    PastTheGuide(d);
    d.SpaceUseList = std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    d.CoinsNum = 1e7;
  });
  if (!s.ok()) return {};
  int merges = 0, panels = 0;
  for (int pair = 0; pair < 6; ++pair) {
    const json dump = engine::Dump::Build();
    const std::string a = soak::At(dump, "HomeCanvas/Board/" + std::to_string(2 * pair));
    const std::string b = soak::At(dump, "HomeCanvas/Board/" + std::to_string(2 * pair + 1));
    if (a.empty() || b.empty()) continue;
    s.Play("drag " + a + " " + b + " 0.3\nwait 0.7\n");
    ++merges;
  }
  for (int i = 0; i < 6; ++i) s.Tap("/btn_Buy", "wait 0.5\n");
  for (const char* button : {"/btn_Double", "/btn_ShowIncrease", "/btn_Rank", "/btn_VIP", "/btn_DailyAdGift",
                             "/btn_Menu", "/btn_Change", "/btn_ChangeName"}) {
    if (!s.Tap(button, "wait 1.5\n")) continue;
    ++panels;
    for (int tries = 0; tries < 4; ++tries) {
      const std::string close = soak::PopupButton(engine::Dump::Build());
      if (close.empty()) break;
      s.Play("tap " + close + "\nwait 1\n");
    }
  }
  s.Play("wait 20\n");  // the income, the boost and the deliveries of the timers
  return Summary(s, std::to_string(merges) + " merges, " + std::to_string(panels) + " panels");
}

const Run& Measured(const std::string& which) {
  static std::map<std::string, Run> runs;
  auto it = runs.find(which);
  if (it != runs.end()) return it->second;
  Run r = which == "level" ? NormalLevel() : which == "rally" ? Rally() : which == "arena" ? Arena() : Home();
  if (r.frames == 0) std::fprintf(stderr, "step bench: the %s run did not start\n", which.c_str());
  return runs.emplace(which, std::move(r)).first->second;
}

// The three rows of a run: slowest step, its 99th percentile, what the slowest frame did.
int AddRun(const std::string& which, const std::string& what) {
  bench::AddRow({"StepBudget", "Game step, headless, " + what + " (slowest frame)", "at most 4 ms", 1, "ms", 4,
                 [which] { return Measured(which).slowest; }});
  bench::AddRow({"StepBudget", "  the same steps (99th percentile)", "under 2 ms", 1, "ms", 2,
                 [which] { return Measured(which).p99; }});
  return bench::AddTextRow("StepBudget", "  the slowest frame", [which] { return Measured(which).trace; });
}

const int kRows[] = {
    AddRun("level", "a normal level from START to its result panel (nine waves, the boss and its fever)"),
    AddRun("rally", "a rally from its button to wave 200"),
    AddRun("arena", "an arena from its button to its clock's end and its panel"),
    AddRun("home", "the home screen, full board: merges, buys, the boost, panels, 20 s of timers"),
};

}  // namespace
