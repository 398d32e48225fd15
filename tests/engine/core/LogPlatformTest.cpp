// Where the platform has a log of its own (a phone's), printed lines go to it through SDL, each
// at its level; what the switch keeps off the console stays off it too.
#include <SDL2/SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"

namespace {
using engine::Log;
using engine::LogLevel;

struct Heard {
  SDL_LogPriority priority;
  std::string text;
};

// SDL hands `to` back on each call exactly as it was registered, so it must point at a live vector
// of Heard. The message is copied into a string and no entry depends on SDL's buffer after the
// call.
void Hear(void* to, int /*category*/, SDL_LogPriority priority, const char* message) {
  static_cast<std::vector<Heard>*>(to)->push_back({priority, message});
}

TEST(LogPlatform, PrintedLinesGoToThePlatformsLogAtTheirLevel) {
  const ExpectFaults provoked{"the save cannot be written"};
#if defined(__ANDROID__)
  EXPECT_TRUE(Log::PlatformLog());
#else
  EXPECT_FALSE(Log::PlatformLog()) << "a desktop prints to its console";
#endif
  // SDL has one output function for the whole process. The current one is saved and put back
  // before the checks, so a failing ASSERT cannot leave SDL writing into the dead local `heard`.
  SDL_LogOutputFunction before = nullptr;
  void* beforeData = nullptr;
  SDL_LogGetOutputFunction(&before, &beforeData);
  std::vector<Heard> heard;
  SDL_LogSetOutputFunction(&Hear, &heard);
  const bool enabled = Log::Enabled(), platform = Log::PlatformLog();
  Log::SetPlatformLog(true);
  Log::SetEnabled(true);
  Log::Info("the window opened");
  Log::Warning("no sound device");
  Log::Error("the save cannot be written");
  Log::SetEnabled(false);
  Log::Info("not for the console");
  Log::User(LogLevel::Warning, "for the player whatever the switch says");
  Log::SetEnabled(enabled);
  Log::SetPlatformLog(platform);
  SDL_LogSetOutputFunction(before, beforeData);
  // Five lines are logged and four arrive, because the Info sent with the switch off is dropped
  // while the User line passes. This must be an ASSERT, as the loop below indexes four entries.
  ASSERT_EQ(heard.size(), 4u);
  const Heard want[] = {{SDL_LOG_PRIORITY_INFO, "the window opened"},
                        {SDL_LOG_PRIORITY_WARN, "no sound device"},
                        {SDL_LOG_PRIORITY_ERROR, "the save cannot be written"},
                        {SDL_LOG_PRIORITY_WARN, "for the player whatever the switch says"}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heard[i].priority, want[i].priority);
    EXPECT_EQ(heard[i].text, want[i].text);
  }
}

}  // namespace
