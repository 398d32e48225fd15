// What a phone's system says reaches the focus and pause hooks once per change, in the order the
// game needs: the focus loss (which saves) before the pause, the pause's end before the focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backends/AppLifecycle.h"

namespace {
using engine::backends::AppLifecycle;

// `hooks` is the whole expected sequence, so a missing, repeated or reordered call fails the case.
struct Case {
  const char* name;
  std::function<void(AppLifecycle&)> play;
  std::vector<std::string> hooks;
};

TEST(AppLifecycle, EachChangeReachesItsHookOnce) {
  using E = AppLifecycle::Event;
  const Case cases[] = {
      {"a desktop's focus and minimising",
       [](AppLifecycle& a) {
         a.Focus(true);
         a.Focus(false);
         a.Minimised(true);
         a.Minimised(false);
         // A repeat of the state already reported: "resumed" is expected once, not twice.
         a.Minimised(false);
         a.Focus(true);
       },
       {"focus gained", "focus lost", "paused", "resumed", "focus gained"}},
      // SDL on Android: the window's focus loss and minimising, then the app's background events.
      {"an Android pause and resume",
       [](AppLifecycle& a) {
         a.Focus(true);
         a.Focus(false);
         a.Minimised(true);
         // Focus loss and pause were both reported by the window's events, so the background event
         // adds no hook call.
         a.Apply(E::Background);
         a.Apply(E::Foreground);
         a.Minimised(false);
         a.Focus(true);
       },
       {"focus gained", "focus lost", "paused", "resumed", "focus gained"}},
      {"the background alone (iOS says no more)",
       [](AppLifecycle& a) {
         // No focus news came first, yet "focus lost" is expected: until told otherwise the focus
         // counts as held.
         a.Apply(E::Background);
         a.Apply(E::Foreground);
       },
       {"focus lost", "paused", "resumed", "focus gained"}},
      {"a minimised window sent to the background stays paused until both end",
       [](AppLifecycle& a) {
         // Minimising alone pauses and leaves the focus, so here "paused" comes before the "focus
         // lost" that the background brings.
         a.Minimised(true);
         a.Apply(E::Background);
         a.Apply(E::Foreground);
         a.Minimised(false);
       },
       {"paused", "focus lost", "focus gained", "resumed"}},
      {"low memory while playing: the save point, then play goes on",
       [](AppLifecycle& a) {
         a.Focus(true);
         // The focus is taken and given back without a pause, which triggers the save on focus
         // loss.
         a.Apply(E::LowMemory);
       },
       {"focus gained", "focus lost", "focus gained"}},
      {"low memory before any focus news",
       [](AppLifecycle& a) { a.Apply(E::LowMemory); },
       {"focus lost", "focus gained"}},
      {"low memory in the background: saved already",
       [](AppLifecycle& a) {
         a.Apply(E::Background);
         a.Apply(E::LowMemory);
       },
       {"focus lost", "paused"}},
      {"low memory without the focus: saved already",
       [](AppLifecycle& a) {
         // A first report of no focus still reaches the hook; low memory then finds it lost and
         // must not give it back.
         a.Focus(false);
         a.Apply(E::LowMemory);
       },
       {"focus lost"}},
      {"the end and a lost context are the front end's",
       [](AppLifecycle& a) {
         a.Apply(E::Terminate);
         a.Apply(E::ContextLost);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> hooks;
    // A new object for each case keeps state from carrying over. The lambdas hold `hooks` by
    // reference, so it is declared first and outlives `life`.
    AppLifecycle life([&](bool f) { hooks.push_back(f ? "focus gained" : "focus lost"); },
                      [&](bool p) { hooks.push_back(p ? "paused" : "resumed"); });
    c.play(life);
    EXPECT_EQ(hooks, c.hooks);
  }
}

TEST(AppLifecycle, EventsAreNamedAsScriptsWriteThem) {
  for (const char* name : {"background", "foreground", "lowmemory", "terminate", "contextlost"}) {
    // Asserted rather than expected, because the next line dereferences the result.
    const auto event = AppLifecycle::ParseEvent(name);
    ASSERT_TRUE(event) << name;
    EXPECT_STREQ(AppLifecycle::EventName(*event), name);
  }
  // Names match exactly: a capital, a space or an empty string gives no event.
  for (const char* name : {"", "Background", "pause", "low memory"})
    EXPECT_FALSE(AppLifecycle::ParseEvent(name)) << name;
}

}  // namespace
