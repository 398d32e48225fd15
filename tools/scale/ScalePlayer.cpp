/*
 * Plays the game by script for a set number of waves, merges or days and returns the measurements.
 * Rally() and Board() share one frame: Open() starts the game, timed_ points at the run while
 * Step() times frames into it, and Finish() reads the memory, ends the game and copies its faults.
 * Days() starts and ends the game once a day instead and times each day whole. All three find what
 * to tap in a fresh dump and judge progress from the game's own state, not from the taps.
 */
#include "tools/scale/ScalePlayer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/ScriptPlayer.h"
#include "engine/core/Dump.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "tools/soak/Popups.h"

namespace scaleruns {
namespace {
using nlohmann::json;

constexpr int kTopId = 39;  // the gun table's last row: a gun there merges no further
constexpr int kRallyHp = 1'000'000;

// A save without the list reads as a board with no spaces.
std::vector<int> Spaces() { return SaveDataCom::Instance().SpaceUseList.value_or(std::vector<int>{}); }
int Guns(const std::vector<int>& spaces) {
  // A negative id marks an empty space.
  return static_cast<int>(std::count_if(spaces.begin(), spaces.end(), [](int id) { return id >= 0; }));
}
bool InLevel() { return engine::Scenes::ActiveName().rfind("SimpleMain", 0) == 0; }
std::string Space(int i) { return "HomeCanvas/Board/" + std::to_string(i); }
}  // namespace

ScalePlayer::ScalePlayer(Settings settings, std::ostream* trace) : SoakPlayer(std::move(settings), trace) {}

// Only the base step lies between the two clock readings, so dumps and save lookups made between
// frames do not count. With timed_ null the frame runs untimed.
void ScalePlayer::Step() {
  const Clock::time_point start = Clock::now();
  SoakPlayer::Step();
  if (timed_) timed_->Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void ScalePlayer::Finish(ScaleFigures& run) {
  // Memory is read before End(), while the game is still up; the save's verdict and the logged
  // errors are copied after it.
  run.mbAtEnd = ResidentMegabytes();
  End();
  run.saveReadable = figures_.saveReadable;
  for (const auto& [line, count] : figures_.errors) run.faults.push_back(std::to_string(count) + "x logged: " + line);
}

// On false the caller returns the run at once, without Finish(): the fault noted here is enough to
// fail it.
bool ScalePlayer::Open(ScaleFigures& run, std::string name, std::string unit) {
  run.name = std::move(name);
  run.unit = std::move(unit);
  if (Begin()) return true;
  run.faults.push_back("the game did not start");
  return false;
}

ScaleFigures ScalePlayer::Rally(int waves) {
  ScaleFigures run;
  if (!Open(run, "rally of " + std::to_string(waves) + " waves", "frame")) return run;
  // This comes after Open(), which starts the game, and before StartLevel(), so the rally begins
  // with the raised value.
  if (GameManager* gm = GameManager::Instance(); gm && gm->Config) gm->Config->PlayerHp_Rally = kRallyHp;
  if (!StartLevel("rally")) {
    run.faults.push_back("the rally did not start");
    Finish(run);
    return run;
  }
  timed_ = &run;
  const engine::Vector2 aim = app::ScriptPlayer::ToScreen(540, 960);
  // The manager is looked up on each call and may be absent, which reads as wave 0.
  auto wave = [] {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->RallyWave : 0;
  };
  int shots = 0, lastWave = wave(), since = 0;
  // The counter names the next wave to build: past `waves` once that many were built.
  while (InLevel() && wave() <= waves) {
    if (wave() != lastWave) {
      lastWave = wave();
      // This counts shots since the last new wave, not frames.
      since = 0;
    } else if (++since > 3000) {  // ten minutes of play without a new wave
      run.faults.push_back("the rally stopped at wave " + std::to_string(lastWave));
      if (trace_) engine::Dump::Write(settings_.dataDir + "/../rally-stopped.json");
      break;
    }
    // Out of stamina the clock stops at once: the offer is looked for then too.
    if (shots % 30 == 0 || engine::Time::timeScale() == 0) {
      // All lookups in this pass use the one dump, so a panel that opens or closes through a tap
      // below is not seen until the next look.
      const json dump = Look();
      if (const std::string no = soak::At(dump, "SamplePanel/Card/btn_Close"); !no.empty())
        Play("tap " + no + "\nwait 0.5\n");
      // Out of stamina the game pauses and offers a video for more.
      if (const std::string refill = soak::At(dump, "rvgettitli/Card/watch rv"); !refill.empty()) {
        Play("tap " + refill + "\nwait 5\n");
        ++figures_.videos;
      }
      // The rally's tip stops the clock until its START is pressed.
      if (const std::string go = soak::At(dump, "RallyTip/Start"); !go.empty()) Play("tap " + go + "\nframes 2\n");
      // Either button on screen means the rally is over before its count; the loop is left and the
      // run stays unfinished.
      if (!soak::At(dump, "TryAgainUI/Card/CommonCon/movieButton").empty() ||
          !soak::At(dump, "Grid_btn/homeButton").empty()) {
        run.faults.push_back("the rally ended at wave " + std::to_string(wave()));
        break;
      }
    }
    ++shots;
    // Press and release fall in separate frames, so the game can see both. One shot takes nine
    // frames in all.
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, aim});
    Frames(1);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, aim});
    Frames(8);
    // Zero stands for "not read yet", so the reading is taken once: for 1,000 waves, when the
    // counter first passes 100.
    if (run.mbAtTenth == 0 && wave() > waves / 10) run.mbAtTenth = ResidentMegabytes();
  }
  // Cleared before Finish() so that frames run while ending are not timed, and because `run` is a
  // local that timed_ must not outlive.
  timed_ = nullptr;
  run.finished = wave() > waves;
  run.notes.push_back("waves built: " + std::to_string(wave() - 1) + ", shots: " + std::to_string(shots) +
                      ", frames: " + std::to_string(run.count()) +
                      ", stamina videos: " + std::to_string(figures_.videos));
  Finish(run);
  return run;
}

// The lowest first space wins, then the nearest match after it: 3, -1, 5, 3, 5 gives spaces 0 and
// 3. Without a pair `a` and `b` are left as they were.
bool ScalePlayer::EqualPair(int& a, int& b) const {
  const std::vector<int> spaces = Spaces();
  for (size_t i = 0; i < spaces.size(); ++i)
    for (size_t j = i + 1; j < spaces.size(); ++j)
      if (spaces[i] >= 0 && spaces[i] < kTopId && spaces[i] == spaces[j]) {
        a = static_cast<int>(i);
        b = static_cast<int>(j);
        return true;
      }
  return false;
}

void ScalePlayer::OpenBoxes() {
  const json dump = Look();
  for (const json& e : dump["entities"]) {
    const std::string& path = e["path"].get_ref<const std::string&>();
    static const std::string kBox = "HomeCanvas/Bows/Box";
    // Only the box itself is taken, not its children: "HomeCanvas/Bows/Box2" passes, while a path
    // with a further slash after it does not.
    if (path.rfind(kBox, 0) != 0 || path.find('/', kBox.size()) != std::string::npos) continue;
    if (const std::string at = soak::At(dump, path); !at.empty()) Play("tap " + at + "\nwait 1\n");
  }
}

// True says only that the drag was played, not that the game accepted it, so callers compare the
// gun count before and after. False means one end was not found on screen.
bool ScalePlayer::Drag(int fromSpace, const std::string& to) {
  const json dump = Look();
  const std::string from = soak::At(dump, Space(fromSpace)), onto = soak::At(dump, to);
  if (from.empty() || onto.empty()) return false;
  // A merge lands 0.3 s after the drop.
  Play("drag " + from + " " + onto + " 0.2\nwait 0.4\n");
  return true;
}

ScaleFigures ScalePlayer::Board(int merges) {
  ScaleFigures run;
  if (!Open(run, "board of " + std::to_string(merges) + " merges", "frame")) return run;
  int made = 0, bought = 0, sold = 0, tops = 0, topUps = 0, stuck = 0;
  timed_ = &run;
  // `stuck` counts failures in a row and any progress resets it. `guard` bounds the passes at 20
  // per merge, so a board that keeps buying and selling without merging ends too; that leaves the
  // run unfinished with no fault line of its own.
  for (int guard = 0; made < merges && stuck < 40 && guard < merges * 20; ++guard) {
    SaveDataCom& save = SaveDataCom::Instance();
    const std::vector<int> spaces = Spaces();
    const int guns = Guns(spaces);
    int a = -1, b = -1;
    if (EqualPair(a, b)) {
      const int id = spaces[static_cast<size_t>(a)];
      // A merge turns two guns into one, so a lower count proves it happened.
      if (Drag(a, Space(b)) && Guns(Spaces()) < guns) {
        ++made;
        stuck = 0;
        // Two guns of id 38 make the top one, 39.
        tops += id + 1 == kTopId ? 1 : 0;
        // `made` rises by one at a time, so this matches once: at merge 1,000 of 10,000.
        if (made == merges / 10) run.mbAtTenth = ResidentMegabytes();
      } else {
        ++stuck;
        ClearPopups();  // out of stamina: the refill offer
      }
      continue;
    }
    if (guns < static_cast<int>(spaces.size())) {
      const std::string buy = soak::At(Look(), "/btn_Buy");
      // Noted before the tap, to tell afterwards whether the balance rose while boxes and popups
      // were cleared.
      const double coins = save.CoinsNum;
      if (!buy.empty()) Play("tap " + buy + "\nwait 0.3\n");
      if (Guns(Spaces()) > guns) {
        ++bought;
        stuck = 0;
        continue;
      }
      ++stuck;
      OpenBoxes();
      ClearPopups();
      // Short of coins: what levels would have paid meanwhile.
      if (save.CoinsNum <= coins) {
        // 500 million becomes 4 billion, while 100 million is lifted to the floor of 1 billion.
        // Growing by a factor keeps pace with rising prices.
        save.CoinsNum = std::max(save.CoinsNum * 8, 1e9);
        ++topUps;
      }
      continue;
    }
    // A full board without a pair: the top guns are sold, else the smallest one.
    const auto top = std::find(spaces.begin(), spaces.end(), kTopId);
    // Every space holds a gun here, so the smallest id cannot be the negative mark of an empty
    // one.
    const auto pick = top != spaces.end() ? top : std::min_element(spaces.begin(), spaces.end());
    if (Drag(static_cast<int>(pick - spaces.begin()), "/RecycleButton") && Guns(Spaces()) < guns) {
      ++sold;
      stuck = 0;
    } else {
      ++stuck;
      ClearPopups();
    }
  }
  timed_ = nullptr;
  run.finished = made >= merges;
  run.notes.push_back("merges: " + std::to_string(made) + ", top gun level made " + std::to_string(tops) +
                      " times, guns bought: " + std::to_string(bought) + ", sold: " + std::to_string(sold) +
                      ", coin top-ups: " + std::to_string(topUps) +
                      ", best gun level in the save: " + std::to_string(SaveDataCom::Instance().MaxGunLevel) +
                      ", stamina videos: " + std::to_string(figures_.videos));
  if (stuck >= 40) {
    run.faults.push_back("the board stopped moving after " + std::to_string(made) + " merges");
    if (trace_) engine::Dump::Write(settings_.dataDir + "/../board-stuck.json");
  }
  Finish(run);
  return run;
}

// Neither Open(), Finish() nor timed_ is used: starting, signing in, quitting and reading back
// make up one iteration, added once at the day's end.
ScaleFigures ScalePlayer::Days(int days) {
  ScaleFigures run;
  run.name = "save across " + std::to_string(days) + " days";
  run.unit = "day";
  // Written once before the loop; after that each day goes on from the save the day before left.
  for (const std::string& fault : WriteReadySave(settings_.dataDir, settings_.now, settings_.configServerUrl))
    run.faults.push_back("starting save: " + fault);
  // Parsed before the loop, because the loop overwrites settings_.now. Each day is counted from
  // this base, so day 3 is the base plus three.
  const std::optional<engine::DateTime> base = engine::DateTime::Parse(settings_.now);
  if (!base) {
    run.faults.push_back("no clock in " + settings_.now);
    return run;
  }
  int signIns = 0, unreadable = 0, played = 0;
  double income = 0;
  // What the save held as the day before quit (the first day: as it came up).
  std::optional<double> coinsBefore;
  std::optional<engine::DateTime> signedLast;
  for (int day = 1; day <= days; ++day) {
    const Clock::time_point start = Clock::now();
    settings_.now = base->AddDays(day).ToIso();
    if (!Start()) {
      run.faults.push_back("the game did not start on day " + std::to_string(day));
      break;
    }
    // Start() took what the home screen showed by itself; the coins it brought are the day's
    // offline income and rewards.
    const SaveDataCom& save = SaveDataCom::Instance();
    // The first day has nothing to compare with and adds 0; a balance that fell adds 0 as well.
    income += std::max(0.0, save.CoinsNum - coinsBefore.value_or(save.CoinsNum));
    // The day's sign-in moves the day it was last taken (its count starts over every week).
    const engine::DateTime signedBefore = signedLast.value_or(save.LastSignInDay);
    if (save.LastSignInDay == signedBefore) {
      Play("tap " + soak::At(Look(), "/btn_Menu") + "\nwait 0.5\n");
      Play("tap " + soak::At(Look(), "/btn_SignIn") + "\nwait 0.5\n");
      if (const std::string take = soak::At(Look(), "SignInPanel/Card/btn_SignIn"); !take.empty())
        Play("tap " + take + "\nwait 1\n");
      ClearPopups();
    }
    // Counted from the save, so a sign-in taken by Start() and one tapped here count alike.
    signIns += save.LastSignInDay > signedBefore ? 1 : 0;
    // 400 days read the memory on day 40; a run under twenty days reads it on day 1.
    if (day == std::max(1, days / 10)) run.mbAtTenth = ResidentMegabytes();
    if (day == days) run.mbAtEnd = ResidentMegabytes();
    // Coins and sign-in day are copied before End(), so the next day compares with what the
    // running game last held.
    coinsBefore = save.CoinsNum;
    signedLast = save.LastSignInDay;
    End();
    ++played;
    // The verdict belongs to the day just ended, so it is gathered daily; one unreadable day fails
    // the whole run.
    if (!figures_.saveReadable) ++unreadable;
    run.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  run.finished = played == days;
  run.saveReadable = played > 0 && unreadable == 0;
  run.notes.push_back("days played: " + std::to_string(played) + ", signed in on " + std::to_string(signIns) +
                      ", coins taken on starting: " + std::to_string(income) +
                      ", days the save did not read back: " + std::to_string(unreadable));
  for (const auto& [line, count] : figures_.errors) run.faults.push_back(std::to_string(count) + "x logged: " + line);
  return run;
}

}  // namespace scaleruns
