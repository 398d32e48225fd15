#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "app/TourSummary.h"

namespace engine {
class Runtime;
}

namespace app {
class Backend;

// `--tour DIR`: the game's own tour (assets/Scripts/tour.txt, a plain script) played from a fresh
// save in DIR/save, in the window, or where there is no display in a window of SDL's offscreen
// driver. Each stop's picture and dump go into DIR; at the end the pictures are put on one
// contact sheet and a few lines tell what was played.
class Tour {
 public:
  static constexpr const char* kScript = "Scripts/tour.txt";
  static constexpr const char* kSheet = "contact-sheet.png";
  // Marks a folder as a tour's, which a later tour may empty.
  static constexpr const char* kMarker = ".zarnok-tour";

  // Reads the tour and readies DIR (new, empty or a tour's before); fixes the seed and the clock
  // unless given and points the run's save at DIR/save. Null with the reason when it cannot.
  static std::unique_ptr<Tour> Prepare(Options& options, std::vector<std::string>& args, std::string& why);
  // The tour's script, its files in DIR.
  Script TakeScript() { return std::move(script_); }
  // The window, offscreen where no display is found. Null with the reason when none opens.
  std::unique_ptr<Backend> OpenWindow(const Options& options, std::string& why);
  // Says on `out` what is about to be played, and notes the run from its first frame.
  void Start(engine::Runtime& runtime, std::ostream& out);
  // After the run: the contact sheet and the summary on `out`; the exit code (1, the reason on
  // `err`, when a picture is missing).
  int Finish(std::ostream& out, std::ostream& err) const;

 private:
  std::filesystem::path folder_;
  Script script_;
  std::vector<std::filesystem::path> pictures_;  // in the order taken
  bool offscreen_ = false;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  TourSummary summary_;
};

}  // namespace app
