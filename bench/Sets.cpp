/*
 * Keeps the accepted settings pairs in one process-wide list, filled while parsing argv and read
 * when arguments are built for another run.
 */
#include "bench/Sets.h"

#include "engine/platform/PlatformSettings.h"

namespace bench {
namespace {
std::vector<std::string>& Taken() {
  static std::vector<std::string> sets;
  return sets;
}
}  // namespace

const std::vector<std::string>& Sets() { return Taken(); }

bool TakeSets(int& argc, char** argv, std::string& error) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg != "--set") {
      // Kept arguments slide down over the removed ones in order: "prog --set a=b x" becomes "prog
      // x".
      argv[kept++] = argv[i];
      continue;
    }
    if (i + 1 >= argc) {
      error = "--set needs KEY=VALUE";
      return false;
    }
    const std::string pair = argv[++i];
    const size_t eq = pair.find('=');
    engine::PlatformSettings check;
    // Splits at the first '=', so a value may itself contain one, while an empty key is refused.
    if (eq == std::string::npos || eq == 0 || !check.Set(pair.substr(0, eq), pair.substr(eq + 1), &error)) {
      if (error.empty()) error = "--set expects KEY=VALUE";
      return false;
    }
    Taken().push_back(pair);
  }
  argc = kept;
  argv[argc] = nullptr;
  return true;
}

std::vector<std::string> WithSets(std::vector<std::string> args) {
  for (const std::string& pair : Sets()) {
    args.push_back("--set");
    args.push_back(pair);
  }
  return args;
}

}  // namespace bench
