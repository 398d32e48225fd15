#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

// The game binary as a child process (headless, or in a window under the offscreen video
// driver), so a test can send it signals or watch it crash. Its output goes to `log` in its folder.
class ChildRun {
 public:
  enum class Front {
    Headless,   // --headless added
    Offscreen,  // SDL's offscreen video driver and the dummy sound driver named
    NoDisplay,  // the arguments as given; no display and no SDL driver named: the game picks
  };
  // `binary` empty: the build's own game binary.
  ChildRun(const std::filesystem::path& folder, std::vector<std::string> arguments, Front front,
           const std::string& binary = {});
  ChildRun(const std::filesystem::path& folder, std::vector<std::string> arguments, bool window,
           const std::string& binary = {})
      : ChildRun(folder, std::move(arguments), window ? Front::Offscreen : Front::Headless, binary) {}
  ~ChildRun();  // kills a child still running
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  // Blocks (on inotify, never sleeping) until `file` exists or the child ended or `seconds` passed.
  bool WaitForFile(const std::filesystem::path& file, int seconds);
  // Holds the child inside its script's `dump` to `fifo`, a named pipe (mkfifo) made before the
  // child started: blocks until the child writes that dump, ends, or `seconds` passed (false for
  // the last two). The child then waits in the dump, between two frames, until Release().
  bool HoldInDump(const std::filesystem::path& fifo, int seconds);
  // Reads the held dump to its end, so the child goes on (or sees that it ended).
  void Release();
  void Signal(int signal);
  // Waits for the end (killed after `seconds`); the waitpid status.
  int Wait(int seconds = 120);
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  int held_ = -1;
  std::filesystem::path log_;
  int status_ = -1;
};

}  // namespace app_test
