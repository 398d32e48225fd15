// What the player earned survives every way a run can end, played through the runner: level 1
// won and left on its result panel or on the way home through the loading scene, and offline
// income while its panel shows, each ended by a quit, a signal, or a focus loss then a kill.
// The next save holds each earning once: the won level's plain claim, the income shown.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/app/ChildRun.h"
#include "tests/app/HomeRun.h"

namespace app_test {
namespace {

using nlohmann::json;

// How a run is ended once its script has reached the moment: by the script itself, by a signal
// when the dump `at` exists, or held inside the dump `at` (a named pipe) and then signalled.
struct Ending {
  const char* what;
  std::string script;          // after the win, or after the offline panel showed
  int signal = 0;              // 0: the script quits, in this process
  bool held = false;           // `at` is a named pipe the run is held in
  bool leavesLoading = false;  // the run leaves the loading scene through its save manager
};

constexpr const char* kAt = "at";
constexpr const char* kHold = "\ndump DIR/at\nwait 100000\n";

class KeptEarningsTest : public HomeScriptTest {
 protected:
  // Runs `before` and then the ending's script as the ending says: in this process, or as a child
  // of the game binary ended by its signal. The exit status is checked against the ending.
  void End(const Ending& e, const std::string& before, const std::vector<std::string>& extra = {}) {
    std::string script = before + e.script;
    if (!e.signal) {
      ASSERT_EQ(Run(script, extra), 0);
      return;
    }
    for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/"))
      script.replace(at, 4, (dir / "").string());
    const fs::path marker = dir / kAt;
    fs::remove(marker);
    if (e.held) {
      ASSERT_EQ(::mkfifo(marker.c_str(), 0600), 0);
    }
    std::ofstream(dir / "child.txt") << script;
    std::vector<std::string> args = Args(extra);
    args.erase(args.begin());  // the child run adds --headless itself
    args.insert(args.end(), {"--script", (dir / "child.txt").string()});
    ChildRun run(dir, args, false);
    const bool reached = e.held ? run.HoldInDump(marker, 120) : run.WaitForFile(marker, 120);
    ASSERT_TRUE(reached) << run.Log();
    run.Signal(e.signal);
    run.Release();
    const int status = run.Wait();
    if (e.signal == SIGKILL) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << run.Log();
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << run.Log();
      EXPECT_EQ(WEXITSTATUS(status), 128 + e.signal) << run.Log();
    }
    fs::remove(marker);
  }
};

// The level's ways out. The first four end on the result panel, the others on the way home
// after the plain claim, in the loading scene (held there by its dump while a kill comes).
std::vector<Ending> LevelEndings(const std::string& get) {
  const std::string loading = get + "frames 2";
  return {
      {"a quit on the result panel", "quit\n"},
      {"SIGTERM on the result panel", kHold, SIGTERM},
      {"SIGINT on the result panel", kHold, SIGINT},
      {"SIGHUP on the result panel", kHold, SIGHUP},
      {"a focus loss on the result panel, then SIGKILL", std::string("focus lost") + kHold, SIGKILL},
      {"a quit in the loading scene", loading + "\ndump DIR/loading.json\nquit\n", 0, false, true},
      {"SIGKILL in the loading scene", loading + kHold, SIGKILL, true},
      {"SIGTERM in the loading scene", loading + kHold, SIGTERM, true, true},
      {"a focus loss in the loading scene, then SIGKILL", loading + "\nfocus lost" + kHold, SIGKILL, true, true},
  };
}

TEST_F(KeptEarningsTest, AWonLevelIsKeptAsItsPlainClaimWhicheverWayTheRunEnds) {
  json home, won;
  const std::string win = WinLevelOne(home, won);
  ASSERT_FALSE(HasFailure());

  // What the claim must add: the save at the level's start, and the pair the plain claim hands
  // the home screen's reward panel.
  ASSERT_EQ(Run(StartLevel(home) + "quit\n"), 0);
  const SaveDataCom start = Saved();
  RestoreSave();
  NoteHandedRewards();
  ASSERT_EQ(Run(win + Tap(won, "BG/btn_Get") + "wait 8\nquit\n"), 0);
  const auto handed = HandedRewards();
  ASSERT_EQ(handed.size(), 1u);
  const auto [diamonds, coins] = handed.front();
  ASSERT_GT(coins, 0);

  for (const Ending& e : LevelEndings(Tap(won, "BG/btn_Get"))) {
    SCOPED_TRACE(e.what);
    RestoreSave();
    End(e, win);
    if (std::string(e.what) == "a quit in the loading scene") {
      EXPECT_EQ(Dump("loading.json")["activeScene"], "LoadingScene");
    }
    const SaveDataCom s = Saved();
    EXPECT_EQ(s.shootingLevel, 2) << "the level counts as won";
    EXPECT_NEAR(s.CoinsNum, start.CoinsNum + coins, 1e-9 * coins) << "its coins paid once";
    EXPECT_EQ(s.DiamondNum, start.DiamondNum + diamonds);
    if (e.leavesLoading) {
      EXPECT_GT(s.LastQuitGameTime, start.LastQuitGameTime) << "the loading scene saved as it was left";
    }
  }

  // A focus lost and regained on the panel keeps it open; the multiplied claim then replaces the
  // plain one the focus loss wrote, and the two are never both paid.
  RestoreSave();
  ASSERT_EQ(Run(win + "focus lost\nfocus gained\nframes 2\ndump DIR/back.json\n" + Tap(won, "BG/btn_Double") +
                "frames 2\nquit\n"),
            0);
  EXPECT_FALSE(Find(Dump("back.json"), "LevelUpGiveCoinPanel/BG/btn_Double").is_null());
  const SaveDataCom s = Saved();
  EXPECT_EQ(s.shootingLevel, 2);
  EXPECT_NEAR(s.CoinsNum, start.CoinsNum + 3 * coins, 1e-6 * coins) << "LevelPassReward_AdRate is 3";
  EXPECT_EQ(s.DiamondNum, start.DiamondNum + 3 * diamonds);
}

const engine::DateTime kQuitTime = engine::DateTime::FromParts(2026, 12, 18, 10, 0, 0, 0, 60);

TEST_F(KeptEarningsTest, OfflineIncomeShownIsPaidOnceWhicheverWayTheRunEnds) {
  const auto player = [](SaveDataCom& s) {
    PastTheGuide(s);
    s.PlayerLevel = 9;
    s.SpaceUseList = std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    s.LastQuitGameTime = kQuitTime;
    s.LastOpenGameTime = kQuitTime;
    s.LastSignInDay = kQuitTime;
    TiliManager::SetTili(50);
  };
  const std::vector<std::string> anHourLater = {"--now", kQuitTime.AddSeconds(3600).ToIsoString(), "--set",
                                                "ads.videoFill=off"};
  const std::string shown = "wait 7\ndump DIR/shown.json\n";
  const Ending endings[] = {
      {"a quit", "quit\n"},
      // Held in the dump, so the board's income adds nothing between the dump and the signal.
      {"SIGTERM", kHold, SIGTERM, true},
      {"SIGHUP", kHold, SIGHUP, true},
      {"a focus loss, then SIGKILL", std::string("focus lost") + kHold, SIGKILL},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    WithData(player, true);
    End(e, shown, anHourLater);
    const json dump = Dump("shown.json");
    ASSERT_FALSE(Find(dump, "/OfflinePanel/Card/btn_Close").is_null()) << "the offline panel shows";
    const json economy = Economy(dump);
    const double offline = economy["offlineMoney"].get<double>();
    ASSERT_GT(offline, 0);
    const SaveDataCom s = Saved();
    EXPECT_NEAR(s.CoinsNum, economy["coins"].get<double>() + offline, 1e-9 * offline) << "paid with the save";
    // A minute after that save nothing more is owed: the hour was paid once.
    ASSERT_EQ(Run("wait 7\ndump DIR/next.json\nquit\n", {"--now", s.LastQuitGameTime.AddSeconds(60).ToIsoString()}), 0);
    EXPECT_EQ(Economy(Dump("next.json"))["offlineMoney"], 0.0);
    EXPECT_TRUE(Find(Dump("next.json"), "/OfflinePanel").is_null());
  }

  // Collected, then a level started and the run killed on its way there: the next start, a minute
  // after the kill, pays that hour no second time.
  WithData(player, true);
  ASSERT_EQ(Run(shown + "quit\n", anHourLater), 0);
  const json panel = Dump("shown.json");
  WithData(player, true);
  const std::string collect = Tap(panel, "/OfflinePanel/Card/btn_Close") + "wait 3\n" + Tap(panel, "/btn_Start");
  End({"SIGKILL in the loading scene", collect + "frames 2" + kHold, SIGKILL, true}, shown, anHourLater);
  const SaveDataCom s = Saved();
  EXPECT_GE(s.CoinsNum, Economy(panel)["coins"].get<double>() + Economy(panel)["offlineMoney"].get<double>());
  const auto killedAt = engine::DateTime::Parse(Dump("shown.json")["now"].get<std::string>());
  ASSERT_TRUE(killedAt);
  ASSERT_EQ(Run("wait 7\ndump DIR/next.json\nquit\n", {"--now", killedAt->AddSeconds(60).ToIsoString()}), 0);
  EXPECT_EQ(Economy(Dump("next.json"))["offlineMoney"], 0.0) << "the hour was paid before the level";
}

}  // namespace
}  // namespace app_test
