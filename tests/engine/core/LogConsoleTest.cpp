// What reaches the console (stderr) with the log switch on and off, and what capture sinks see.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Runs `fn` with stderr sent to a temporary file; returns what was written there.
template <class F>
std::string Console(F fn) {
  std::fflush(stderr);
  std::FILE* file = std::tmpfile();
  const int saved = ::dup(::fileno(stderr));
  ::dup2(::fileno(file), ::fileno(stderr));
  fn();
  std::fflush(stderr);
  ::dup2(saved, ::fileno(stderr));
  ::close(saved);
  std::string text;
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

TEST(LogConsole, TheSwitchKeepsLinesOffTheConsoleButNotOffTheCapturesAndNotThePlayersOwn) {
  const ExpectFaults declared{"game error", "the save cannot be written"};
  engine::LogCapture capture;
  capture.SetQuiet(false);  // a capture that lets lines through to the console
  struct Case {
    bool enabled;
    const char* console;
  };
  for (const Case& c : {Case{true, "[info] game line\n[error] game error\n[warn] no sound device\n"},
                        Case{false, "[warn] no sound device\n"}}) {
    SCOPED_TRACE(c.enabled);
    capture.Clear();
    Log::SetEnabled(c.enabled);
    const std::string printed = Console([] {
      Log::Info("game line");
      Log::Error("game error");
      Log::User(LogLevel::Warning, "no sound device");
    });
    Log::SetEnabled(true);
    EXPECT_EQ(printed, c.console);
    ASSERT_EQ(capture.Lines().size(), 3u);  // every line, whatever the switch says
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[2].text, "no sound device");
  }
  // A quiet capture (the tests' default) keeps even the player's lines off the console.
  capture.SetQuiet(true);
  EXPECT_EQ(Console([] { Log::User(LogLevel::Error, "the save cannot be written"); }), "");
}

}  // namespace
