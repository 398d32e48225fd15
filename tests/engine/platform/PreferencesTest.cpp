// The preferences file: typed values, and a file that cannot be read, is damaged or is stuffed
// with keys is handled as the save is (left as it is, or kept aside), and the player is told.
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "tests/ExpectFaults.h"
#include "tests/OtherUser.h"
#include "tests/SpecialFiles.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

size_t CountEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The lines the player was told while it lived that name `file`.
struct Told {
  explicit Told(std::filesystem::path file) : file_(std::move(file)) { Log::TakeUserMessages(); }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (std::string& m : Log::TakeUserMessages())
      if (m.find(file_.string()) != std::string::npos) lines.push_back(std::move(m));
    return lines;
  }
  std::filesystem::path file_;
};

const char* kStamina7 = R"({"tempTime": {"float": 12.5}, "tili": {"int": 7}})";

TEST(Preferences, TypedValuesRoundTripThroughTheFile) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "Preferences.json";
  {
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("tili", 50), 50);
    EXPECT_FALSE(prefs.HasKey("tili"));
    prefs.SetInt("tili", 49);
    prefs.SetFloat("tempTime", 0.1f);
    prefs.SetString("name", "玩家 \"one\"");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    // Written at once: the file already holds the value.
    auto doc = nlohmann::json::parse(*FileIO::ReadAll(file));
    EXPECT_EQ(doc["tili"]["int"], 49);
    EXPECT_FALSE(doc.contains("gone"));
  }
  Preferences again(file);
  EXPECT_EQ(again.GetInt("tili", 50), 49);
  EXPECT_EQ(again.GetFloat("tempTime"), 0.1f);
  EXPECT_EQ(again.GetString("name"), "玩家 \"one\"");
  EXPECT_FALSE(again.HasKey("gone"));
  // A value asked for as another type reads as the default.
  EXPECT_EQ(again.GetInt("tempTime", -1), -1);
  EXPECT_EQ(again.GetFloat("tili", -1.0f), -1.0f);
  EXPECT_EQ(again.GetString("tili", "none"), "none");
  again.SetFloat("tempTime", 1e30f);
  again.SetInt("tili", -7);
  Preferences third(file);
  EXPECT_EQ(third.GetFloat("tempTime"), 1e30f);
  EXPECT_EQ(third.GetInt("tili"), -7);
  third.DeleteAll();
  EXPECT_FALSE(Preferences(file).HasKey("tili"));
}

// Kills during writes of the preferences never pile temporary files up: a killed write leaves its
// own temporary file, and the next start removes what earlier runs and builds left.
TEST(Preferences, KilledWritesLeaveAtMostOneTemporaryFileAndStartClearsLeftovers) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "Preferences.json";
  for (const char* old : {".Preferences.json.tmp-4242-0", ".Preferences.json.tmp-17-3", ".Preferences.json.tmp"})
    ASSERT_TRUE(FileIO::WriteAll(temp.path() / old, "half a write"));
  ASSERT_TRUE(FileIO::WriteAll(temp.path() / ".Other.json.tmp-1-1", "someone else's"));
  for (int run = 0; run < 30; ++run) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Preferences prefs(file);
      for (int i = 0;; ++i) prefs.SetInt("tili", i);  // killed by the parent somewhere in here
    }
    // Let the child get into its writes, then kill it wherever it is.
    for (int spins = 0; spins < 200000 && !FileIO::Exists(file); ++spins) sched_yield();
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
      temporaries += entry.path().filename().string().rfind(".Preferences.json.tmp", 0) == 0 ? 1 : 0;
    EXPECT_LE(temporaries, 1) << "run " << run;
  }
  Preferences prefs(file);  // a start
  EXPECT_TRUE(prefs.HasKey("tili"));
  EXPECT_EQ(CountEntries(temp.path()), 2u);  // the preferences and the other file's leftover
  EXPECT_TRUE(FileIO::Exists(temp.path() / ".Other.json.tmp-1-1"));
}

TEST(Preferences, HandEditedNumbersAreHeldToTheRangeOfTheirType) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "Preferences.json";
  ASSERT_TRUE(FileIO::WriteAll(file, R"({"big": {"int": 1099511627776}, "small": {"int": -1099511627776},)"
                                     R"( "huge": {"int": 18446744073709551615}, "edge": {"int": 2147483648},)"
                                     R"( "far": {"float": 1e300}, "near": {"float": -1e300}, "ok": {"float": 2.5}})"));
  Preferences prefs(file);
  EXPECT_EQ(prefs.GetInt("big"), INT_MAX);  // not cut to the low 32 bits (0)
  EXPECT_EQ(prefs.GetInt("small"), INT_MIN);
  EXPECT_EQ(prefs.GetInt("huge"), INT_MAX);
  EXPECT_EQ(prefs.GetInt("edge"), INT_MAX);
  EXPECT_EQ(prefs.GetFloat("far"), FLT_MAX);
  EXPECT_EQ(prefs.GetFloat("near"), -FLT_MAX);
  EXPECT_EQ(prefs.GetFloat("ok"), 2.5f);
}

// A file this run cannot read is the player's and may hold their stamina: it is never written
// over, the run plays on the defaults in memory, and the player is told which file it is.
TEST(Preferences, AFileThatCannotBeReadIsLeftAsItIsAndTheRunPlaysOnDefaults) {
  const ExpectFaults declared{"The preferences file "};
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
  };
  std::vector<Case> cases = {{"a file without read permission", {}, "it cannot be opened: Permission denied"}};
  for (test_support::Planted kind :
       {test_support::Planted::DeviceLink, test_support::Planted::Pipe, test_support::Planted::Folder})
    cases.push_back({test_support::Name(kind), [kind](const std::filesystem::path& f) { test_support::Plant(f, kind); },
                     test_support::Reason(kind)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform_test::TempFolder temp;
    const auto file = temp.path() / "Preferences.json";
    if (c.plant) {
      c.plant(file);
    } else {
      ASSERT_TRUE(FileIO::WriteAll(file, kStamina7));
    }
    const std::string before = test_support::Look(file);
    Told told(file);
    {
      std::optional<test_support::UnreadableFile> locked;
      if (!c.plant) locked.emplace(temp.path(), file);
      Preferences prefs(file);
      EXPECT_FALSE(prefs.writable());
      EXPECT_EQ(prefs.GetInt("tili", 50), 50);
      prefs.SetFloat("tempTime", 3.0f);
      prefs.SetInt("tili", 49);
      EXPECT_EQ(prefs.GetInt("tili", 50), 49);  // kept in memory for the run
    }
    EXPECT_EQ(test_support::Look(file), before);
    EXPECT_TRUE(FileIO::Leftovers(file).empty());
    const std::vector<std::string> lines = told.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("leaves the file as it is"), std::string::npos) << lines[0];
  }
}

// A damaged file is kept aside as the save is, never deleted, and the store starts afresh.
TEST(Preferences, ADamagedOrOversizedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const ExpectFaults declared{"Preferences: a non-finite value for \"bad\" is stored as 0", "The preferences file "};
  for (const bool oversized : {false, true}) {
    SCOPED_TRACE(oversized ? "oversized" : "not JSON");
    platform_test::TempFolder temp;
    const auto file = temp.path() / "Preferences.json";
    if (oversized)
      test_support::Plant(file, test_support::Planted::Oversized, Preferences::kMaxFileBytes);
    else
      ASSERT_TRUE(FileIO::WriteAll(file, "{not json"));
    const std::string before = test_support::Look(file);
    Told told(file);
    Preferences prefs(file);
    EXPECT_TRUE(prefs.writable());
    EXPECT_EQ(prefs.GetInt("tili", 50), 50);
    const std::vector<std::string> lines = told.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(oversized ? "it is larger than 1 MB" : "not a JSON object"), std::string::npos) << lines[0];
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
      if (entry.path().filename().string().rfind("Preferences.json.unreadable-", 0) == 0) aside.push_back(entry);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test_support::Look(aside[0]), before);
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
    prefs.SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs.GetFloat("bad", 5.0f), 0.0f);
    EXPECT_EQ(Preferences(file).GetFloat("bad", 5.0f), 0.0f);
  }
}

// A file stuffed with keys the game never asks for costs a write no more than a few entries: only
// the first few of them are carried, while the game's own keys among them keep their values.
TEST(Preferences, KeysNoOneAsksForAreCarriedOnlyWithinBounds) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "Preferences.json";
  nlohmann::json doc = nlohmann::json::parse(kStamina7);
  for (int i = 0; i < 30000; ++i) doc["k" + std::to_string(100000 + i)] = {{"int", i}};
  doc["zz-name"] = {{"string", std::string(40000, 'n')}};
  const std::string text = doc.dump();
  ASSERT_LT(text.size(), Preferences::kMaxFileBytes);
  ASSERT_TRUE(FileIO::WriteAll(file, text));
  {
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetFloat("tempTime"), 12.5f);
    EXPECT_EQ(prefs.GetInt("tili", 50), 7);
    EXPECT_EQ(prefs.GetInt("k129999", -1), 29999);  // read, so carried from now on
    prefs.SetInt("tili", 6);
  }
  const std::string written = *FileIO::ReadAll(file);
  EXPECT_LT(written.size(), Preferences::kCarriedBytes + 1024);
  const nlohmann::json back = nlohmann::json::parse(written);
  EXPECT_LE(back.size(), Preferences::kCarriedEntries + 3);
  Preferences again(file);
  EXPECT_EQ(again.GetInt("tili", 50), 6);
  EXPECT_EQ(again.GetFloat("tempTime"), 12.5f);
  EXPECT_EQ(again.GetInt("k129999", -1), 29999);
  EXPECT_EQ(again.GetInt("k100000", -1), 0);  // the first ones in key order are carried
  EXPECT_FALSE(again.HasKey("zz-name"));
}

}  // namespace
}  // namespace engine
