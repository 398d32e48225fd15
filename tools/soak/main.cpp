// zarnok_soak [--minutes M] [--checkpoint M] [--window] [--window-size WxH] [--data-dir DIR] [--seed N]
// [--trace] [--gpu-every M] [--prepare] [--config-server URL]
// Plays the game for M minutes of simulated time (60 by default) and prints what it played,
// the peak resident memory at the checkpoint (10 min) and at the end, and in a window the GPU
// counts; exits 1 when an error was logged, the save did not read back, memory grew past 10%
// or the GPU counts grew. The starting save is a new player's first start against a configuration
// server (a loopback one of its own unless --config-server names one), whose answer opens the
// modes, then a player some way in. --prepare only writes that save into --data-dir (last seen at
// the soak's clock) for a run of the game itself.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/soak/SoakPlayer.h"

int main(int argc, char** argv) {
  soak::SoakPlayer::Settings settings;
  bool keep = false, trace = false, prepare = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "zarnok_soak: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--minutes")
      settings.minutes = std::stod(value());
    else if (a == "--checkpoint")
      settings.checkpointMinutes = std::stod(value());
    else if (a == "--trace")
      trace = true;
    else if (a == "--prepare")
      prepare = true;
    else if (a == "--config-server")
      settings.configServerUrl = value();
    else if (a == "--gpu-every")
      settings.gpuSampleMinutes = std::stod(value());
    else if (a == "--window-size") {
      const std::string size = value();
      const size_t x = size.find('x');
      if (x == std::string::npos) return 2;
      settings.windowWidth = std::stoi(size.substr(0, x));
      settings.windowHeight = std::stoi(size.substr(x + 1));
    } else if (a == "--window")
      settings.window = true;
    else if (a == "--data-dir") {
      settings.dataDir = value();
      keep = true;
    } else if (a == "--seed")
      settings.seed = std::stoull(value());
    else {
      std::cerr << "usage: zarnok_soak [--minutes M] [--checkpoint M] [--window] [--data-dir DIR] [--seed N] [--trace] "
                   "[--window-size WxH] [--gpu-every M] [--prepare] [--config-server URL]\n";
      return 2;
    }
  }
  if (prepare) {
    if (settings.dataDir.empty()) {
      std::cerr << "zarnok_soak: --prepare needs --data-dir\n";
      return 2;
    }
    const std::vector<std::string> faults =
        soak::SoakPlayer::WriteReadySave(settings.dataDir, settings.now, settings.configServerUrl);
    for (const std::string& fault : faults) std::cerr << "zarnok_soak: " << fault << "\n";
    if (!faults.empty()) return 1;
    std::cout << "save written to " << settings.dataDir << " (last seen " << settings.now << ")\n";
    return 0;
  }
  std::string folder;
  if (settings.dataDir.empty()) {
    folder = (std::filesystem::temp_directory_path() / "zarnok-soak-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;
    settings.dataDir = folder;
  }
  soak::SoakPlayer player(settings, trace ? &std::cerr : nullptr);
  const bool ran = player.Run();
  player.Print(std::cout);
  if (!keep) std::filesystem::remove_all(folder);
  return ran && player.Passed() ? 0 : 1;
}
