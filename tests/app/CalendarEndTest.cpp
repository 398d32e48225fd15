// Playing on at the end of the calendar: every date the game stores stays one the save's text
// form reads back, so the next start finds the save whole instead of moving it aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "tests/TempFolder.h"
#include "tests/app/SavedData.h"

namespace fs = std::filesystem;

namespace {

int Play(const fs::path& data, const fs::path& script, const std::string& now, std::string& err) {
  std::ostringstream out, errors;
  const int rc = app::Main({"--headless", "--fast", "--now", now, "--data-dir", data.string(), "--set", "http=scripted",
                            "--script", script.string()},
                           out, errors);
  GameGlobals::ResetAll();
  err = errors.str();
  return rc;
}

TEST(CalendarEndTest, PlayingPastTheLastSecondOf9999KeepsTheSave) {
  for (const char* now : {"9999-12-31T23:59:30+14:00", "9999-12-31T23:59:30-12:00", "9999-12-29T12:00:00Z"}) {
    SCOPED_TRACE(now);
    test_support::TempFolder dir;
    const fs::path data = dir.path() / "data", script = dir.path() / "script.txt";
    // A first run (its first-run record opens the arena two days later), a focus loss, a minute on.
    std::ofstream(script) << "wait 8\nfocus lost\nfocus gained\nwait 60\nquit\n";
    std::string err;
    ASSERT_EQ(Play(data, script, now, err), 0) << err;
    std::ofstream(script) << "wait 2\nfocus lost\nquit\n";
    ASSERT_EQ(Play(data, script, now, err), 0) << err;
    EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
    for (const auto& entry : fs::directory_iterator(data / "ComData"))
      EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    app_test::WithSavedData(
        data,
        [](SaveDataCom& s) {
          EXPECT_EQ(s.LastQuitGameTime.year(), 9999);
          EXPECT_EQ(s.ArenaOpenTime.year(), 9999);
          EXPECT_EQ(s.ArenaOpenTime.month(), 12);
          EXPECT_EQ(s.ArenaOpenTime.day(), 31);
          EXPECT_LE(s.LastQuitGameTime.ToIsoString().substr(0, 19), "9999-12-31T23:59:59");
        },
        false);
  }
}

}  // namespace
