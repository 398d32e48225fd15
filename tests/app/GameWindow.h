#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <string>
#include <vector>

#include "app/DesktopBackend.h"
#include "app/Options.h"
#include "engine/core/Runtime.h"

namespace app_test {

// The game in a window for one test: a runtime with the game's modules and content, then the
// window front end, closed in the reverse order however the test ends. The GL driver keeps
// allocations past its unloading, where no suppression can name them, so leaks are not checked
// while it lives; the headless tests check the game's own.
class GameWindow {
 public:
  // `args` are the game's command line; the window tests' OpenGL mode joins them (GlArguments).
  GameWindow(const app::Options& options, std::vector<std::string> args);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler driver;
#endif
  engine::Runtime rt;
  bool installed = false;
  std::string why;  // why the window did not open
  std::unique_ptr<app::DesktopBackend> window;
};

}  // namespace app_test
