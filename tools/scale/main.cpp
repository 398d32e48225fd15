// zarnok_scale [--waves N] [--merges N] [--days N] [--only rally|board|days] [--seed N] [--trace]
// Three scale runs of the game headless, each on a save of its own: a rally of N waves (1,000 by
// default), the home board merged N times (10,000) up to the top gun level and on, a save carried
// across N days of moved clock (400). Prints each run's frame (or merge, or day) time at the start
// and the end and its resident memory at a tenth and at the end; exits 1 when either grew past
// 10 %, a run fell short, a fault was logged or the save did not read back.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/scale/ScalePlayer.h"

namespace {
scaleruns::ScaleFigures RunIn(const std::string& which, int count, const soak::SoakPlayer::Settings& base, bool trace) {
  soak::SoakPlayer::Settings settings = base;
  std::string folder = (std::filesystem::temp_directory_path() / "zarnok-scale-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    scaleruns::ScaleFigures none;
    none.name = which;
    none.faults.push_back("no data folder");
    return none;
  }
  settings.dataDir = folder;
  scaleruns::ScalePlayer player(settings, trace ? &std::cerr : nullptr);
  scaleruns::ScaleFigures run = which == "rally"   ? player.Rally(count)
                                : which == "board" ? player.Board(count)
                                                   : player.Days(count);
  std::filesystem::remove_all(folder);
  return run;
}
}  // namespace

int main(int argc, char** argv) {
  soak::SoakPlayer::Settings settings;
  int waves = 1000, merges = 10000, days = 400;
  std::string only;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "zarnok_scale: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--waves")
      waves = std::stoi(value());
    else if (a == "--merges")
      merges = std::stoi(value());
    else if (a == "--days")
      days = std::stoi(value());
    else if (a == "--only")
      only = value();
    else if (a == "--seed")
      settings.seed = std::stoull(value());
    else if (a == "--trace")
      trace = true;
    else {
      std::cerr << "usage: zarnok_scale [--waves N] [--merges N] [--days N] [--only rally|board|days] [--seed N] "
                   "[--trace]\n";
      return 2;
    }
  }
  bool passed = true;
  for (const auto& [which, count] : {std::pair<std::string, int>{"rally", waves}, {"board", merges}, {"days", days}}) {
    if (!only.empty() && only != which) continue;
    const scaleruns::ScaleFigures run = RunIn(which, count, settings, trace);
    run.Print(std::cout);
    std::cout.flush();
    passed = passed && run.Passed();
  }
  std::cout << (passed ? "scale passed" : "scale FAILED") << "\n";
  return passed ? 0 : 1;
}
