#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

size_t CountEntries(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(FileIO, WholeFilesAndAtomicReplace) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "ComData" / "ComSave";
  EXPECT_FALSE(FileIO::ReadAll(file).has_value());
  ASSERT_TRUE(FileIO::CreateDirectories(file.parent_path()));
  ASSERT_TRUE(FileIO::WriteAtomic(file, "first"));
  ASSERT_TRUE(FileIO::WriteAtomic(file, std::string("second\0bytes", 12)));
  EXPECT_EQ(FileIO::ReadAll(file), std::string("second\0bytes", 12));
  // No temporary file is left beside it.
  EXPECT_EQ(CountEntries(file.parent_path()), 1u);
  ASSERT_TRUE(FileIO::WriteAll(file, ""));
  EXPECT_EQ(FileIO::ReadAll(file), "");
}

TEST(FileIO, FailedAtomicWriteKeepsTheOldFile) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "ComSave";
  ASSERT_TRUE(FileIO::WriteAtomic(file, "old"));
  // A folder in the way of the rename: the write fails and the old content is untouched.
  const auto blocked = temp.path() / "blocked";
  std::filesystem::create_directories(blocked / "inside");
  std::string error;
  EXPECT_FALSE(FileIO::WriteAtomic(blocked, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  EXPECT_FALSE(FileIO::WriteAtomic(temp.path() / "missing-folder" / "x", "new", &error));
  EXPECT_EQ(FileIO::ReadAll(file), "old");
  EXPECT_EQ(CountEntries(temp.path()), 2u);  // ComSave and blocked: no temporary left behind
}

TEST(FileIO, PlainNames) {
  for (const char* good : {"ComSave", "a.bytes", "..hidden", "名字"}) EXPECT_TRUE(FileIO::IsPlainName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "/abs"}) EXPECT_FALSE(FileIO::IsPlainName(bad)) << bad;
}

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

TEST(Preferences, UnreadableFileStartsEmptyAndIsReplacedOnWrite) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "Preferences.json";
  ASSERT_TRUE(FileIO::WriteAll(file, "{not json"));
  LogCapture log;
  Preferences prefs(file);
  EXPECT_EQ(log.CountErrors(), 1u);
  EXPECT_EQ(prefs.GetInt("tili", 50), 50);
  prefs.SetFloat("bad", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(prefs.GetFloat("bad", 5.0f), 0.0f);
  EXPECT_EQ(Preferences(file).GetFloat("bad", 5.0f), 0.0f);
}

// Kills during writes of the preferences never pile temporary files up: each write goes through
// one fixed temporary name, and what earlier builds left (named by process) goes at start.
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

}  // namespace
}  // namespace engine
