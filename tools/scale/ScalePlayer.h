#pragma once

#include <chrono>
#include <string>

#include "tools/scale/ScaleFigures.h"
#include "tools/soak/SoakPlayer.h"

namespace scaleruns {

// The soak's player driven for counts rather than minutes, headless: each run starts on the
// soak's ready save in a data folder of its own and looks at the game through dumps and the save.
class ScalePlayer : public soak::SoakPlayer {
 public:
  explicit ScalePlayer(Settings settings, std::ostream* trace = nullptr);
  // One rally played until `waves` waves were built, shot through as the soak shoots a rally;
  // the rally's hit points are raised so no barrier ends it first. An iteration is a frame.
  ScaleFigures Rally(int waves);
  // Guns bought and equal ones dragged together on the home board until `merges` merges were
  // made: up to the top gun level, then on with guns at the top sold to make room. Coins a player
  // would earn in levels meanwhile are paid into the save when a buy falls short. An iteration
  // is a merge.
  ScaleFigures Board(int merges);
  // The save carried across `days` days: each day the game started a day later on it, what the
  // home screen shows by itself taken (offline income, rewards), the day's sign-in, quit, and
  // the save read back. An iteration is a day.
  ScaleFigures Days(int days);

 private:
  using Clock = std::chrono::steady_clock;
  // Each frame timed into the run being measured, when there is one.
  void Step() override;
  // The first two spaces holding the same gun below the top level (false when none).
  bool EqualPair(int& a, int& b) const;
  bool Drag(int fromSpace, const std::string& to);
  // Gift boxes on the board tapped: a box holds a space the save does not show as taken.
  void OpenBoxes();
  ScaleFigures* timed_ = nullptr;
  // Names the run and starts the game; false (and the fault noted) when it did not start.
  bool Open(ScaleFigures& run, std::string name, std::string unit);
  void Finish(ScaleFigures& run);
};

}  // namespace scaleruns
