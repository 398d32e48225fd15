// Whether a window can be shown is SDL's answer: a video driver that starts and shows windows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backends/Window.h"
#include "tests/ScopedEnvironment.h"

namespace {
using engine::backends::Window;

// An X server of the test's own: Xvfb says its display number once it takes connections.
class XServer {
 public:
  XServer() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    char number[32] = {};
    size_t got = 0;
    for (ssize_t n; got < sizeof number - 1 && (n = ::read(ready[0], number + got, sizeof number - 1 - got)) > 0;) {
      got += static_cast<size_t>(n);
      if (number[got - 1] == '\n') break;
    }
    ::close(ready[0]);
    if (got > 1) display_ = ":" + std::string(number, got - 1);
  }
  ~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(Display, AVideoDriverCountsWhenItShowsWindows) {
  const struct {
    const char* driver;
    const char* asked;
    bool shows;
  } cases[] = {
      {"x11", nullptr, true},
      {"wayland", "wayland", true},
      {"KMSDRM", nullptr, true},
      {"offscreen", nullptr, false},  // SDL's own fall-back when nothing else starts
      {"offscreen", "offscreen", true},
      {"offscreen", "x11,offscreen", true},
      {"offscreen", "offscreenish", false},
      {"dummy", "dummy", false},
      {"evdev", "evdev", false},
      {"", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + " asked " + (c.asked ? c.asked : "(none)"));
    EXPECT_EQ(Window::ShowsWindows(c.driver, c.asked), c.shows);
  }
}

// SDL is asked: a named display that does not answer is no display (the game then plays
// headless at once rather than failing to open a window), and the offscreen driver SDL falls
// back to by itself counts only when asked for.
TEST(Display, SdlIsAskedWhetherADriverStarts) {
  test_support::ScopedEnvironment environment;
  XServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb (xvfb) did not start";
  const std::string silent = ":59173";
  ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X59173"));
  const struct {
    const char* name;
    std::optional<std::string> display, driver;
    bool available;
  } cases[] = {
      {"nothing named", std::nullopt, std::nullopt, false},
      {"a live X server", server.display(), std::nullopt, true},
      {"a display nobody serves", silent, std::nullopt, false},
      {"the offscreen driver asked for", std::nullopt, "offscreen", true},
      {"the dummy driver", server.display(), "dummy", false},
      {"a driver SDL lacks", std::nullopt, "nosuchdriver", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    environment.Set("DISPLAY", c.display);
    environment.Set("WAYLAND_DISPLAY", std::nullopt);
    environment.Set("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(Window::DisplayAvailable(), c.available);
  }
}

}  // namespace
