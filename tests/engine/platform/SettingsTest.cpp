/*
 * Checks how PlatformSettings come together from built-in values, the shipped JSON file, further
 * settings files and command-line options, and how bad input is turned down. Most tests hand
 * FromCommandLine an argument list and the path of a shipped file, then read the fields of the
 * optional it returns; a few change a settings object directly through Set or ApplyJson. Test
 * files are written into a temporary folder, so the real shipped file is only read or copied. The
 * package test replaces the global root and opener of Assets and has to put both back before it
 * ends.
 */
#include "engine/platform/PlatformSettings.h"

#include <gtest/gtest.h>

#include <sstream>

#include <SDL2/SDL_rwops.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "tests/ExpectFaults.h"
#include "tests/SpecialFiles.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

// The file in the source tree itself, so an edit to its values shows up in the tests below.
const std::string kShipped = std::string(ZARNOK_SOURCE_DIR) + "/assets/settings.json";

// With no arguments the shipped file is the last source to speak, so these expectations pin its
// content: a value changed there has to be changed here too.
TEST(Settings, ShippedFileHoldsTheDefaults) {
  auto s = PlatformSettings::FromCommandLine({}, kShipped);
  // An ASSERT, because reading through an empty optional in the lines below would be undefined
  // behaviour.
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->saveKey.reveal(), "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa");
  EXPECT_EQ(s->adAppKey.reveal(), "e3f9014c");
  EXPECT_EQ(s->analyticsDevKey.reveal(), "Hn7TqLp2ZrXv9KdMb4YcFs");
  EXPECT_EQ(s->developerPassword.reveal(), "QZ8640975586");
  EXPECT_TRUE(s->configServerUrl.empty());
  EXPECT_TRUE(s->rankServerUrl.empty());
  EXPECT_TRUE(s->eventServerUrl.empty());
  EXPECT_EQ(s->httpConnectTimeoutMs, 10000);
  EXPECT_EQ(s->httpTotalTimeoutMs, 30000);
  EXPECT_EQ(s->http, "real");
  // Every key of the shipped file is one the loader knows (an unknown key would fail above).
  EXPECT_FALSE(PlatformSettings::Keys().empty());
}

// Three layers meet here: the shipped file, a file named by --settings, and typed options. The
// memory size shows the order, 2048 in the file and 4096 typed, so 4096 must win, while the
// processor count of 3 stands only in the file and has to survive.
TEST(Settings, LaterSourcesOverrideEarlierOnes) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "weak-phone.json";
  ASSERT_TRUE(FileIO::WriteAll(file, R"({"rankServerUrl":"https://rank.example","httpTotalTimeoutMs":500,
      "device":{"platform":"Android","memoryMB":2048,"cpuCount":3,"language":"ChineseSimplified"}})"));
  // The list also carries --headless and --frames 10, which no expectation reads: they must not
  // make the parse fail.
  auto s = PlatformSettings::FromCommandLine(
      {"--headless", "--settings", file.string(), "--set", "device.memoryMB=4096", "--set",
       "developerPassword=AB0000000000", "--data-dir", "/tmp/x", "--frames", "10"},
      kShipped);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->rankServerUrl, "https://rank.example");
  EXPECT_EQ(s->httpTotalTimeoutMs, 500);
  EXPECT_EQ(s->device.platform, "Android");
  EXPECT_EQ(s->device.memoryMB, 4096);
  EXPECT_EQ(s->device.cpuCount, 3);
  EXPECT_EQ(s->device.language, "ChineseSimplified");
  // An empty optional keeps "not given" apart from a frequency of 0.
  EXPECT_FALSE(s->device.cpuFrequencyMHz.has_value());
  EXPECT_EQ(s->developerPassword.reveal(), "AB0000000000");
  EXPECT_EQ(s->dataDir, "/tmp/x");
  EXPECT_EQ(DataFolder::Resolve(*s), std::filesystem::path("/tmp/x"));
  // A value containing '=' keeps everything after the first one.
  ASSERT_TRUE(s->Set("configServerUrl", "https://c.example/?a=b"));
  EXPECT_EQ(s->configServerUrl, "https://c.example/?a=b");
}

// In an app package the shipped file is no file: it is read through SDL as the other assets are,
// with what it says applied as from a file; a package without it keeps the built-in defaults.
TEST(Settings, TheShippedFileIsReadFromTheAppPackageWhenNoFileHoldsIt) {
  // The folder must not exist on disk, or the settings would be read from there and the opener
  // would not be asked.
  const std::string package = "/zarnok-no-such-package";
  // SDL_RWFromConstMem reads from this buffer without copying it, so the string has to outlive
  // each read made through the opener.
  const std::string shipped = R"({"appVersion": "9.9.9", "configServerUrl": "http://127.0.0.1:1"})";
  std::vector<std::string> opened;
  // Turned off after the first load, so that the same path then stands for a package without the
  // file.
  bool served = true;
  Assets::SetRoot(package);
  // The name is noted before the opener decides, so a refused request counts too. The lambda holds
  // references to locals of this test and must not stay installed after it.
  Assets::SetOpener([&](const std::string& name) -> SDL_RWops* {
    opened.push_back(name);
    if (!served || name != package + "/settings.json") return nullptr;
    return SDL_RWFromConstMem(shipped.data(), static_cast<int>(shipped.size()));
  });
  const auto packed = PlatformSettings::FromCommandLine({}, package + "/settings.json");
  served = false;
  const auto none = PlatformSettings::FromCommandLine({}, package + "/settings.json");
  // This path lies outside the root set above, so it must give plain defaults without a request to
  // the opener.
  const auto outside = PlatformSettings::FromCommandLine({}, "/zarnok-elsewhere/settings.json");
  // Opener and root are reset before the first ASSERT: a failed one returns from the test at once
  // and would leave later tests an opener whose references dangle.
  Assets::SetOpener({});
  Assets::SetRoot({});
  ASSERT_TRUE(packed.has_value());
  EXPECT_EQ(packed->appVersion, "9.9.9");
  EXPECT_EQ(packed->configServerUrl, "http://127.0.0.1:1");
  ASSERT_TRUE(none.has_value());
  // Compared with a default-constructed object rather than a literal, so a new built-in version
  // needs no change here.
  EXPECT_EQ(none->appVersion, PlatformSettings{}.appVersion);
  ASSERT_TRUE(outside.has_value());
  // Two requests are expected, one for the served load and one for the refused load; the load from
  // elsewhere adds none.
  EXPECT_EQ(opened, (std::vector<std::string>{package + "/settings.json", package + "/settings.json"}))
      << "a file outside the assets folder is not looked for in the package";
}

// What is typed on the command line wins over every settings file, wherever the file stands
// among the options: a copy of the shipped file (whose data folder is "") clears no typed folder.
TEST(Settings, TheCommandLineWinsOverEverySettingsFileWhateverTheOrder) {
  platform_test::TempFolder temp;
  const auto copy = temp.path() / "copy.json";
  std::filesystem::copy_file(kShipped, copy);
  const auto later = temp.path() / "later.json";
  // The first two keys are also typed, so their values here must lose; appVersion is not typed, so
  // it must get through. One file thus shows both sides of the rule.
  ASSERT_TRUE(FileIO::WriteAll(later, R"({"rankServerUrl": "", "httpTotalTimeoutMs": 800, "appVersion": "9.9"})"));
  const std::string folder = (temp.path() / "typed").string();
  const std::vector<std::string> typed = {
      "--data-dir", folder, "--set", "rankServerUrl=https://typed.example", "--set", "httpTotalTimeoutMs=500"};
  const std::vector<std::string> files = {"--settings", copy.string(), "--settings", later.string()};
  // The third order puts the typed options between the two files, which would catch a loader that
  // simply applies its arguments from left to right.
  std::vector<std::string> before = typed, after = files, between = {files[0], files[1]};
  before.insert(before.end(), files.begin(), files.end());
  after.insert(after.end(), typed.begin(), typed.end());
  between.insert(between.end(), typed.begin(), typed.end());
  // Skips the first option and its path, already placed at the front; an option and its value have
  // to stay side by side.
  between.insert(between.end(), files.begin() + 2, files.end());
  for (const auto& args : {before, after, between}) {
    auto s = PlatformSettings::FromCommandLine(args, kShipped);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->dataDir, folder);
    EXPECT_EQ(DataFolder::Resolve(*s), std::filesystem::path(folder));
    EXPECT_EQ(s->rankServerUrl, "https://typed.example");
    EXPECT_EQ(s->httpTotalTimeoutMs, 500);
    EXPECT_EQ(s->appVersion, "9.9");  // files still apply in their order, the later one last
  }
}

// A settings file is read only when it is a regular file of a few MB at most: anything else
// stops the start with the file's name and the reason, at once.
TEST(Settings, ASettingsFileThatIsNotAPlainFileIsRefusedByName) {
  platform_test::TempFolder temp;
  // The same path is used in each round, so Plant has to cope with what the round before left
  // there.
  for (test_support::Planted kind : test_support::EveryPlanted()) {
    SCOPED_TRACE(test_support::Name(kind));
    const auto file = temp.path() / "settings.json";
    test_support::Plant(file, kind, FileIO::kTextLimit);
    // The file comes in once as the shipped one and once through --settings; both ways must refuse
    // it with the same wording.
    for (const bool shipped : {false, true}) {
      LogCapture log;
      std::string error;
      const auto s = shipped ? PlatformSettings::FromCommandLine({}, file.string(), &error)
                             : PlatformSettings::FromCommandLine({"--settings", file.string()}, kShipped, &error);
      EXPECT_FALSE(s.has_value());
      EXPECT_NE(error.find("the settings file " + file.string() + " cannot be read"), std::string::npos) << error;
      EXPECT_NE(error.find(test_support::Reason(kind)), std::string::npos) << error;
    }
  }
}

TEST(Settings, BadInputFailsWithoutShowingSecrets) {
  // Eleven messages cover the thirteen argument lists below, because the two bad lists for
  // ads.videoOutcomes share one message and so do the two for ads.videoSeconds.
  const ExpectFaults declared{"Settings: --set expects key=value",
                              "Settings: --set needs a value",
                              "Settings: setting \"ads.videoFill\" has an invalid value",
                              "Settings: setting \"ads.videoOutcomes\" has an invalid value",
                              "Settings: setting \"ads.videoSeconds\" has an invalid value",
                              "Settings: setting \"device.cpuCount\" has an invalid value",
                              "Settings: setting \"httpConnectTimeoutMs\" has an invalid value",
                              "Settings: setting \"http\" has an invalid value",
                              "Settings: setting \"log\" has an invalid value",
                              "Settings: the settings file /nonexistent/settings.json cannot be read:",
                              "Settings: unknown setting \"noSuchKey\""};
  // Each list breaks one rule: a fraction for a whole number, 2 for a switch, a word outside the
  // known set, a unit after a number, a negative time. The trailing comma in "closed," counts as
  // an empty entry and is refused, although a wholly empty list is allowed.
  const std::vector<std::vector<std::string>> bad = {
      {"--set", "noSuchKey=1"},
      {"--set", "httpConnectTimeoutMs=fast"},
      {"--set", "device.cpuCount=3.5"},
      {"--set", "http=carrier-pigeon"},
      {"--set", "log=loud"},
      {"--set", "ads.videoFill=2"},
      {"--set", "ads.videoOutcomes=rewarded,won"},
      {"--set", "ads.videoOutcomes=closed,"},
      {"--set", "ads.videoSeconds=-1"},
      {"--set", "ads.videoSeconds=3s"},
      {"--set", "novalue"},
      {"--set"},
      {"--settings", "/nonexistent/settings.json"},
  };
  // The reason is told once: to the caller that takes it, else to the log.
  for (const auto& args : bad) {
    // Made anew in each round so that the error counts start from zero.
    LogCapture log;
    std::string error;
    EXPECT_FALSE(PlatformSettings::FromCommandLine(args, kShipped, &error).has_value()) << args[0];
    EXPECT_FALSE(error.empty());
    // The call above took the reason through its pointer, so nothing may be logged; the next call
    // passes no pointer and must log exactly one error.
    EXPECT_EQ(log.CountErrors(), 0u);
    EXPECT_FALSE(PlatformSettings::FromCommandLine(args, kShipped).has_value()) << args[0];
    EXPECT_EQ(log.CountErrors(), 1u);
    // Searches for the text instead of comparing whole lines, since the log may put something in
    // front of it.
    EXPECT_NE(log.Errors()[0].find(error), std::string::npos) << log.Errors()[0];
  }
  PlatformSettings s;
  std::string error;
  // Three ways for JSON to fail: a number where text is needed, a top level that is no object, and
  // text that does not parse.
  EXPECT_FALSE(s.ApplyJson(R"({"saveKey": 1.5})", &error));
  EXPECT_FALSE(s.ApplyJson("[1]", &error));
  EXPECT_FALSE(s.ApplyJson("{broken", &error));
  // The error names the key but never the value, which may be a secret.
  EXPECT_FALSE(s.Set("developerPasswrd", "QZ8640975586", &error));
  // The key in the call above matches no setting, so its value could belong to a mistyped secret
  // and must not be repeated.
  EXPECT_EQ(error.find("QZ8640975586"), std::string::npos);
}

// The game's folder under the data home is one plain name: a path there would put the save
// outside it, wherever the value comes from.
TEST(Settings, TheAppFolderIsAPlainNameOnly) {
  platform_test::TempFolder temp;
  const auto file = temp.path() / "escape.json";
  ASSERT_TRUE(FileIO::WriteAll(file, R"({"appFolder": "../escape"})"));
  // Covers a step upwards, an absolute path, a nested path, the bare parent folder and an empty
  // name, and then the same escape coming from a file instead of an option.
  const std::vector<std::vector<std::string>> bad = {
      {"--set", "appFolder=../escape"}, {"--set", "appFolder=/tmp/elsewhere"},
      {"--set", "appFolder=a/b"},       {"--set", "appFolder=.."},
      {"--set", "appFolder="},          {"--settings", file.string()},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[1]);
    std::string error;
    EXPECT_FALSE(PlatformSettings::FromCommandLine(args, kShipped, &error).has_value());
    EXPECT_NE(error.find("\"appFolder\" must be a plain folder name"), std::string::npos) << error;
  }
  // A space is allowed in a plain name, and the name ends up as the last part of the resolved
  // folder.
  auto plain = PlatformSettings::FromCommandLine({"--set", "appFolder=Zarnok Test"}, kShipped);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(DataFolder::Resolve(*plain).filename(), "Zarnok Test");
}

TEST(Settings, LogSwitchAndAdScript) {
  auto defaults = PlatformSettings::FromCommandLine({}, kShipped);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_FALSE(defaults->log);  // a player's run prints none of the game's lines
  EXPECT_TRUE(defaults->ads.videoFill);
  EXPECT_TRUE(defaults->ads.videoOutcomes.empty());  // every video rewarded
  EXPECT_EQ(defaults->ads.videoSeconds, 3.0);

  platform_test::TempFolder temp;
  const auto file = temp.path() / "ads.json";
  // The nested "ads" object reaches the same fields as the dotted keys, and the seconds are given
  // as a JSON string on purpose: "0.5" must be read as the number 0.5.
  ASSERT_TRUE(FileIO::WriteAll(file, R"({"log": true, "ads": {"videoFill": false, "videoSeconds": "0.5"}})"));
  auto s = PlatformSettings::FromCommandLine(
      {"--settings", file.string(), "--set", "ads.videoOutcomes=closed,rewardAfterClose,showFailed,rewarded"},
      kShipped);
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->log);
  EXPECT_FALSE(s->ads.videoFill);
  EXPECT_EQ(s->ads.videoSeconds, 0.5);
  // The outcomes keep the order in which they were typed.
  EXPECT_EQ(s->ads.videoOutcomes, (std::vector<std::string>{"closed", "rewardAfterClose", "showFailed", "rewarded"}));
  // A switch also takes the word "off", not just a JSON true or false.
  ASSERT_TRUE(s->Set("log", "off"));
  EXPECT_FALSE(s->log);
  // An empty text clears the list; it must not leave one entry with an empty name.
  ASSERT_TRUE(s->Set("ads.videoOutcomes", ""));
  EXPECT_TRUE(s->ads.videoOutcomes.empty());
}

// Looks for the first few characters of the values, so a mask that lets only the beginning through
// fails as well.
TEST(Settings, SecretsPrintMasked) {
  PlatformSettings s;
  std::ostringstream out;
  out << s.saveKey << ' ' << s.developerPassword << ' ' << s.adAppKey << ' ' << s.analyticsDevKey;
  EXPECT_EQ(out.str().find("Rk5Tq9"), std::string::npos);
  EXPECT_EQ(out.str().find("QZ86"), std::string::npos);
  EXPECT_EQ(out.str().find("e3f9"), std::string::npos);
  EXPECT_EQ(s.saveKey.masked(), Secret::kMask);
}

TEST(Settings, PasswordMatchesOnlyExactly) {
  const Secret password("QZ8640975586");
  EXPECT_TRUE(password.Matches("QZ8640975586"));
  // The near misses are an empty text, one character short, one too many, another letter case, a
  // different last digit and a leading space: the input is neither trimmed nor case-folded.
  for (const char* typed : {"", "QZ864097558", "QZ86409755866", "qz8640975586", "QZ8640975587", " QZ8640975586"})
    EXPECT_FALSE(password.Matches(typed)) << typed;
}

}  // namespace
}  // namespace engine
