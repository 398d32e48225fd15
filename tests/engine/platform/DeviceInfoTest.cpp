/*
 * Checks what DeviceInfo reports from its sources: overrides in PlatformSettings, values read from
 * the machine, and identifiers kept as files in the folder given to its constructor. Tests that
 * build a DeviceInfo give it a fresh temporary folder, so an identifier kept for one test does not
 * reach another. The advertising identifier comes through a callback while the Runtime steps
 * frames, so a test has to step before it looks at the result. The language tests go from the
 * environment to a locale string, and from that string to a language name.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "tests/ScopedEnvironment.h"
#include "tests/SpecialFiles.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

// Each value set here must come back unchanged, even where the machine has a value of its own,
// such as the screen size or the processor count.
TEST(DeviceInfo, OverridesPlayAWeakPhone) {
  Runtime rt;
  platform_test::TempFolder temp;
  PlatformSettings s;
  s.appId = "com.example.zarnok";
  s.appVersion = "2.3.4";
  s.device.platform = "Android";
  s.device.memoryMB = 2048;
  s.device.cpuFrequencyMHz = 1500;
  s.device.cpuCount = 3;
  s.device.language = "ChineseSimplified";
  s.device.deviceId = "weak-phone";
  s.device.screenWidth = 720;
  s.device.screenHeight = 1280;
  DeviceInfo d(rt, s, temp.path());
  EXPECT_EQ(d.platform(), PlatformKind::Android);
  EXPECT_EQ(d.platformName(), "Android");
  EXPECT_EQ(d.memoryMB(), 2048);
  EXPECT_EQ(d.cpuFrequencyMHz(), 1500);
  EXPECT_EQ(d.cpuCount(), 3);
  EXPECT_EQ(d.language(), "ChineseSimplified");
  EXPECT_EQ(d.deviceId(), "weak-phone");
  EXPECT_EQ(d.appId(), "com.example.zarnok");
  EXPECT_EQ(d.appVersion(), "2.3.4");
  EXPECT_EQ(d.screenWidth(), 720);
  EXPECT_EQ(d.screenHeight(), 1280);
}

// Without overrides the machine decides, so memory and processor count can only be checked against
// a lower bound. The platform check holds on a Linux build alone.
TEST(DeviceInfo, MachineValuesAndAKeptIdentifier) {
  Runtime rt;
  platform_test::TempFolder temp;
  PlatformSettings s;
  // Declared outside the block so that the identifier outlives the DeviceInfo that gave it.
  std::string first;
  {
    DeviceInfo d(rt, s, temp.path());
    EXPECT_EQ(d.platform(), PlatformKind::Linux);
    EXPECT_GT(d.memoryMB(), 0);
    EXPECT_GE(d.cpuCount(), 1);
    EXPECT_EQ(d.screenWidth(), Screen::width());
    first = d.deviceId();
    EXPECT_EQ(first.size(), 40u);
  }
  // The first object is gone by now, so an equal identifier must have come from the folder and not
  // from memory.
  DeviceInfo again(rt, s, temp.path());
  EXPECT_EQ(again.deviceId(), first);
  platform_test::TempFolder other;
  // A new folder has no kept identifier. An equal value here would mean that it is derived from
  // the machine instead of being made afresh.
  EXPECT_NE(DeviceInfo(rt, s, other.path()).deviceId(), first);
}

// An identifier file that cannot serve (a link to a device, a pipe, a folder, a file far larger
// than an identifier) is left as it is: the run uses a fresh identifier and says which file.
TEST(DeviceInfo, AnIdentifierFileThatCannotServeIsLeftAsItIs) {
  Runtime rt;
  PlatformSettings s;
  for (test_support::Planted kind : test_support::EveryPlanted()) {
    SCOPED_TRACE(test_support::Name(kind));
    platform_test::TempFolder temp;
    for (const char* name : {"DeviceIdentifier", "AdvertisingIdentifier"})
      test_support::Plant(temp.path() / name, kind, 1024);
    // Taken before DeviceInfo exists, to compare with the same look after both identifiers have
    // been asked for.
    const std::string device = test_support::Look(temp.path() / "DeviceIdentifier");
    const std::string advertising = test_support::Look(temp.path() / "AdvertisingIdentifier");
    // Empties the message list, so that the count of two below covers this pass of the loop and
    // nothing from earlier ones.
    Log::TakeUserMessages();
    DeviceInfo d(rt, s, temp.path());
    EXPECT_EQ(d.deviceId().size(), 40u);
    std::string advertisingId;
    d.RequestAdvertisingId([&](const std::string& id, bool, const std::string&) { advertisingId = id; });
    rt.StepFrames(2);
    // If the callback had not run within the two frames, the string would still be empty and this
    // check would fail.
    EXPECT_EQ(advertisingId.size(), 36u);
    EXPECT_EQ(test_support::Look(temp.path() / "DeviceIdentifier"), device);
    EXPECT_EQ(test_support::Look(temp.path() / "AdvertisingIdentifier"), advertising);
    const std::vector<std::string> told = Log::TakeUserMessages();
    // An assertion, since the lines below index both entries. The device identifier's message
    // comes first because the constructor or deviceId() runs before the advertising request.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find((temp.path() / "DeviceIdentifier").string()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(test_support::Reason(kind)), std::string::npos) << told[0];
    EXPECT_NE(told[1].find((temp.path() / "AdvertisingIdentifier").string()), std::string::npos) << told[1];
  }
}

TEST(DeviceInfo, AdvertisingIdentifierArrivesInALaterFrame) {
  Runtime rt;
  platform_test::TempFolder temp;
  PlatformSettings s;
  s.device.advertisingId = "ad-id-1";
  // With 3 frames the answer must be absent after two steps and present after the third.
  s.device.advertisingIdFrames = 3;
  DeviceInfo d(rt, s, temp.path());
  std::vector<std::string> got;
  d.RequestAdvertisingId([&](const std::string& id, bool, const std::string& error) {
    EXPECT_TRUE(error.empty());
    got.push_back(id);
  });
  // The callback must not run inside the request itself.
  EXPECT_TRUE(got.empty());
  rt.StepFrames(2);
  EXPECT_TRUE(got.empty());
  rt.StepFrames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "ad-id-1");
  // Further frames must not deliver the same answer again.
  rt.StepFrames(5);
  EXPECT_EQ(got.size(), 1u);

  // A device that never answers.
  s.device.advertisingIdFrames = -1;
  DeviceInfo silent(rt, s, temp.path());
  bool answered = false;
  silent.RequestAdvertisingId([&](const std::string&, bool, const std::string&) { answered = true; });
  rt.StepFrames(100);
  EXPECT_FALSE(answered);
}

// For Chinese the region decides: TW and HK give Traditional, CN or no region gives Simplified. An
// encoding or an @ suffix does not change the name, "C" and an empty locale count as English, and
// a language outside the known ones gives "Unknown".
TEST(DeviceInfo, LanguageNames) {
  const std::pair<const char*, const char*> table[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh", "ChineseSimplified"},
      {"en_US.UTF-8", "English"},
      {"C", "English"},
      {"", "English"},
      {"fr_FR@euro", "French"},
      {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, name] : table) EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), name) << locale;
}

// The system language comes from SDL's preferred locale (a phone's setting), and on Debian it is
// what earlier builds read: LC_ALL and LC_MESSAGES over LANG, nothing without them.
TEST(DeviceInfo, TheLanguageIsSdlsPreferredLocaleAsEarlierBuildsReadIt) {
  // An empty optional stands for a variable that is not set. The field locale is the raw string
  // expected from SystemLocale, and want is the language name made from it.
  struct Case {
    const char* name;
    std::optional<std::string> all, messages, lang, language;
    const char* locale;
    const char* want;
  };
  // A value from LANG arrives without its encoding, so "zh_TW.UTF-8" gives "zh_TW", while one from
  // LC_ALL or LC_MESSAGES arrives whole, as "zh_CN.UTF-8" does.
  const Case cases[] = {
      {"LANG alone, as SDL gives it", {}, {}, "zh_TW.UTF-8", {}, "zh_TW", "ChineseTraditional"},
      {"simplified Chinese", {}, {}, "zh_CN.UTF-8", {}, "zh_CN", "ChineseSimplified"},
      {"LC_ALL over LANG", "zh_CN.UTF-8", {}, "en_US.UTF-8", {}, "zh_CN.UTF-8", "ChineseSimplified"},
      {"LC_MESSAGES over LANG", {}, "de_DE.UTF-8", "en_US.UTF-8", {}, "de_DE.UTF-8", "German"},
      {"the C locale (SDL drops it)", {}, {}, "C.UTF-8", {}, "", "English"},
      {"LANG first, LANGUAGE after it", {}, {}, "pt_BR.UTF-8", "fr", "pt_BR", "Portuguese"},
      {"LANGUAGE without LANG is no locale", {}, {}, {}, "ja", "", "English"},
      {"nothing set", {}, {}, {}, {}, "", "English"},
  };
  test_support::ScopedEnvironment env;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four variables are set on each pass, so no row sees what the row before it left.
    env.Set("LC_ALL", c.all);
    env.Set("LC_MESSAGES", c.messages);
    env.Set("LANG", c.lang);
    env.Set("LANGUAGE", c.language);
    EXPECT_EQ(DeviceInfo::SystemLocale(), c.locale);
    Runtime rt;
    platform_test::TempFolder temp;
    // Default settings carry no language override, so the name has to come from the environment
    // set above.
    EXPECT_EQ(DeviceInfo(rt, PlatformSettings{}, temp.path()).language(), c.want);
  }
}

}  // namespace
}  // namespace engine
