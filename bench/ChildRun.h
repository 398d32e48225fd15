#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The zarnok runner beside the benchmarks in the build tree (bench/ and app/ are siblings);
// empty when it was not built.
std::filesystem::path GameBinary();

struct ChildUsage {
  bool ok = false;
  double cpuMs = 0;   // user and system time
  double peakMb = 0;  // the child's own peak resident size
  // Its parts as sampled when the peak last grew: private heap and stacks, pages of mapped
  // files (libraries, the driver's), shared memory; and the threads it ran then and at most.
  double peakAnonMb = 0, peakFileMb = 0, peakShmemMb = 0;
  int peakThreads = 0, mostThreads = 0;
};

// Runs the game with `arguments` and NAME=VALUE pairs added to (or replacing in) this process's
// environment, its output discarded.
ChildUsage RunGame(const std::filesystem::path& exe, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});

// Runs this bench binary again with `arguments`, its output and errors into `output`; true when
// it exited with status 0.
bool RunSelf(const std::vector<std::string>& arguments, const std::filesystem::path& output);

// Runs the game headless and --fast for `frames` frames on `dataDir`, its output discarded.
ChildUsage RunHeadlessGame(const std::filesystem::path& exe, int frames, const std::string& dataDir);

}  // namespace bench
