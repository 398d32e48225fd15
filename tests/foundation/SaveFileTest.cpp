/*
 * Exercises the encrypted save file from writing to reading back, including damaged files, older
 * files and writes that fail half way. Records travel either straight through IOHelper::SetData
 * and GetData, or through the game's own path, where adding SaveManagerCom writes a first-run file
 * if there is none and the first SaveDataCom::Instance() loads what is on disk. That order
 * matters: a test must plant its file before the first Instance(), because later calls return the
 * record in memory. The clock, the write fault and the write step hook are set from outside the
 * objects under test, so tests put the last two back after use.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/FileIO.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataJson.h"
#include "foundation/SaveDataLimits.h"
#include "foundation/SaveManagerCom.h"
#include "tests/ExpectFaults.h"
#include "tests/SpecialFiles.h"
#include "tests/foundation/SaveRecords.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

using startup_test::HaveOpenssl;
using startup_test::OpensslDecrypt;

// Decrypting with a separate program means that a mistake made alike in the game's writer and
// reader cannot cancel itself out.
TEST(SaveFile, FirstRunWritesTheDefaultRecordThatOpensslDecryptsMemberByMember) {
  if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command line is not installed";
  World w;
  // The time has to be fixed before the component is added, since that writes the file.
  // ArenaOpenTime is derived from it: 18 December 11:43:40.1234567 plus two days gives the 20
  // December value expected below, with the same offset.
  engine::Clock::SetIso("2026-12-18T11:43:40.1234567+01:00");
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  ASSERT_TRUE(std::filesystem::is_directory(w.saveFolder()));
  const std::string raw = startup_test::ReadFile(w.savePath());
  // Plain Base64 text: no byte-order mark, no line break.
  EXPECT_TRUE(std::regex_match(raw, std::regex("[A-Za-z0-9+/]+={0,2}")));
  const std::string text = OpensslDecrypt(w.savePath(), "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa");
  // With exceptions switched off a bad text gives a discarded value, which is not an object, so
  // the next check fails and prints the text instead of throwing.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(json.is_object()) << text;
  // The loop below only looks up the names it expects; this count is what catches a member that
  // was added to the record but not to the expected text.
  EXPECT_EQ(json.size(), 79u);

  // Every member under its own name with its first-run value, in the save file's formats.
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "MuteBgm":false,"MuteEffect":false,"VibrateState":true,"BgmVolume":1.0,"EffectVolume":1.0,
    "OpenMobleDebug":false,"OpenAuto":false,"CoinsNum":20000.0,"DiamondNum":0,"PlayerLevel":1,"PlayerExp":0,
    "MaxGunLevel":1,"VIPLevel":0,"RewardAdTimes":0,"SpaceUseList":null,"BeiList":null,"ExtraGuns":null,
    "NeedSendGunNum":0,"NowRandomGun":1,"SelectGun":1,"Card1Level":0,"Card2Level":0,"speed":1.0,
    "LastSpeedTime":0.0,"income":1.0,"LastIncomeTime":0.0,"isInWheelIncome":false,
    "LastOpenGameTime":"2019-01-01T00:00:00","LastQuitGameTime":"2019-01-01T00:00:00","RallyTimes":3,
    "ArenaTimes":3,"AdGiftIndex":1,"LastSignInDay":"2019-01-01T00:00:00","SignInTimes":0,
    "LastGetVideoRewardDay":"2019-01-01T00:00:00","HaveGetWatchAdReward":false,"WatchAdTimes":0,
    "LastGetMergeRewardDay":"2019-01-01T00:00:00","HaveGetMergeReward":false,"MergeTimes":0,
    "CurDayLastRotateWheelTimes":3,"LastRotateWheelTime":"2019-01-01T00:00:00","CurDayLastLimitCoinTimes":10,
    "LastShouLimitCoinTime":"2019-01-01T00:00:00","CurDayGetDianmondCount":10,
    "LastClickGetDiamondTime":"2019-01-01T00:00:00","LastWatchAdTime":"2019-01-01T00:00:00",
    "LastWatchAdGiveGubTime":"0001-01-01T00:00:00","NowStep":0,"HaveComputeEnterGame":false,
    "HaveFirstFireInSelectPanel":false,"HaveFirstOpenRotatePanel":false,"ShootingNowStep":0,
    "ShootingPassLoseBlend":false,"HaveShowGoodComment":false,"shootingLevel":1,"ArenaLevel":0,
    "ShootingBullet":3,"shootingScore":0.0,"TotalScore":0,"RallyBestScore":0,"ArenaBestScore":0,
    "PlayerName":"","HeadIcon":1,"AchievementNumList":null,"AchievementGetList":null,"isPlayFightBgm":false,
    "GunProp":"","isOpenRally":false,"OpenTryGunLv":0,"TryGunLv":0,"TryGunInterval":0,"ArenaOpenGunLevel":0,
    "Strength":5,"LastEnterTime":"0001-01-01T00:00:00","LastLessFiveStrengthTime":"2019-01-01T00:00:00",
    "ArenaOpenTime":"2026-12-20T11:43:40.1234567+01:00","IsGetDeepLink":false,"DeepLinkValue":""})");
  // The JSON library compares 1 and 1.0 as equal, so this loop cannot see a lost decimal point;
  // the text search after it does that.
  for (const auto& [name, value] : expected.items()) {
    ASSERT_TRUE(json.contains(name)) << name;
    EXPECT_EQ(json[name], value) << name;
  }
  // Floating-point members always carry a decimal point, whole values included.
  for (const char* key : {"\"BgmVolume\":1.0,", "\"CoinsNum\":20000.0,", "\"speed\":1.0,", "\"shootingScore\":0.0,"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  // The writer puts no blanks between tokens, and none of the first-run values contains one, so a
  // single space anywhere means the format changed.
  EXPECT_EQ(text.find(' '), std::string::npos);
}

TEST(SaveFile, ARecordWrittenAndReadBackIsEqualInEveryMember) {
  World w;
  const SaveDataCom played = startup_test::PlayedRecord();
  ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
  std::string error;
  ASSERT_TRUE(IOHelper::SetData(w.savePath().string(), played, &error)) << error;
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  const std::vector<SaveMember> want = played.Members(), got = read.record->Members();
  ASSERT_EQ(got.size(), want.size());
  // Members are paired by position, which relies on Members() listing them in the same order for
  // both records. Comparing one by one names the member that differs, which the whole-record check
  // below cannot do.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(got[i].value == want[i].value) << want[i].name;
  // In C++ -0.0 == 0.0 holds, so the sign of the last BeiList entry needs a check of its own.
  EXPECT_EQ(*read.record, played);
  // Negative zero and the offset of each date survive too.
  EXPECT_TRUE(std::signbit(read.record->BeiList->back()));
  // The ISO text shows the offset as well as the time, so a date moved to another zone at the same
  // instant would fail here.
  EXPECT_EQ(read.record->LastOpenGameTime.ToIsoString(), played.LastOpenGameTime.ToIsoString());
  // The temporary file is gone once the write is done.
  EXPECT_TRUE(engine::FileIO::Leftovers(w.savePath()).empty());
}

// The fractions 123456789.25 and 3.5 are exact in binary, so they can be compared without a
// tolerance. The name outside ASCII and the seven-digit fraction of a second must come through
// unchanged as well.
TEST(SaveFile, AFileOfAnEarlierBuildReads) {
  World w;
  startup_test::WriteFile(w.savePath(), startup_test::ReadFile(startup_test::Fixture("saves/earlier-build.txt")));
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_TRUE(read.record->MuteBgm);
  EXPECT_EQ(read.record->DiamondNum, 10);
  EXPECT_EQ(read.record->CoinsNum, 123456789.25);
  EXPECT_EQ(read.record->BgmVolume, 3.5f);
  EXPECT_EQ(read.record->PlayerName, "名字 62");
  EXPECT_EQ(read.record->LastOpenGameTime.ToIsoString(), "2026-12-28T10:27:00.1234567+08:00");
}

// Files written by the game itself through real runs of earlier builds (fixtures/saves/README.md):
// every later build reads each of them, as the game reads them, and finds them in range.
TEST(SaveFile, SavesWrittenByRealRunsOfEarlierBuildsRead) {
  // What a fixture is known to hold, taken as the game wrote it. A row in the table below is
  // enough to run another fixture through the whole loop.
  struct Case {
    const char* file;
    const char* lastQuit;
    double coins;
    std::vector<int> board;
  };
  const Case cases[] = {
      {"real-run-1.txt", "2026-12-18T10:00:35.0833352+01:00", 20200, {-1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    World w;
    const std::string bytes = startup_test::ReadFile(startup_test::Fixture(std::string("saves/") + c.file));
    startup_test::WriteFile(w.savePath(), bytes);
    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record) << read.error;
    // The ranges are applied to a copy, so the checks below still see the values exactly as read.
    // An empty result shows that real play did not leave the ranges.
    SaveDataCom inRange = *read.record;
    EXPECT_TRUE(SaveDataLimits::Clamp(inRange).empty());
    EXPECT_EQ(read.record->LastQuitGameTime.ToIsoString(), c.lastQuit);
    EXPECT_EQ(read.record->CoinsNum, c.coins);
    // The board is an optional list, so a null one fails this comparison too, before the next line
    // looks into another list.
    EXPECT_EQ(read.record->SpaceUseList, c.board);
    EXPECT_EQ(read.record->BeiList->size(), 40u);
    // The game starts on it: nothing moved aside, nothing written over at start.
    engine::LogCapture log;
    engine::Entity::Create("save")->Add<SaveManagerCom>();
    // This goes through the game's own loader, ranges included, and must give the same record as
    // the direct read above.
    EXPECT_EQ(SaveDataCom::Instance(), *read.record);
    EXPECT_EQ(startup_test::ReadFile(w.savePath()), bytes);
    EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 0);
  }
  // The newest one holds every member of today's record: a record that gains a member needs a
  // new fixture from a real run (the README says how).
  const engine::CryptoResult plain = IOHelper::RijndaelDecrypt(
      startup_test::ReadFile(startup_test::Fixture("saves/real-run-1.txt")), IOHelper::SaveKey());
  // The fixture is named here on its own and not taken from the table, so a newer one has to be
  // entered in both places.
  ASSERT_TRUE(plain);
  const nlohmann::json newest = nlohmann::json::parse(plain.bytes);
  // Equal counts together with the name check below mean that the two sets of names are the same:
  // nothing is lacking and nothing is left over.
  EXPECT_EQ(newest.size(), static_cast<size_t>(SaveDataCom::kMemberCount));
  SaveDataCom().ForEachMember(
      [&](std::string_view name, const auto&) { EXPECT_TRUE(newest.contains(std::string(name))) << name; });
}

TEST(SaveFile, MissingKeysReadAsZeroValues) {
  World w;
  // The text is encrypted by hand because SetData takes a whole record and could not leave members
  // out. The unknown key must be skipped without failing the read.
  const engine::CryptoResult encrypted =
      IOHelper::RijndaelEncrypt(R"({"DiamondNum":7,"NoSuchMember":1})", IOHelper::SaveKey());
  ASSERT_TRUE(encrypted);
  startup_test::WriteFile(w.savePath(), encrypted.bytes);
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  // A plainly constructed record is the measure here, not the first-run one: a key absent from the
  // file does not fall back on its first-run value.
  SaveDataCom expected;
  expected.DiamondNum = 7;
  EXPECT_EQ(*read.record, expected);  // CoinsNum 0, not 20000; lists null; dates the minimum
}

TEST(SaveFile, TheKeyIsASetting) {
  // The settings go in when the World is built, before the component writes its first file, so
  // that file is already encrypted with the changed key.
  engine::PlatformSettings settings = World::Settings();
  settings.saveKey = engine::Secret("0123456789abcdef0123456789abcdef");
  World w(settings);
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  const std::string raw = startup_test::ReadFile(w.savePath());
  EXPECT_TRUE(engine::Crypto::DecryptFromBase64(raw, "0123456789abcdef0123456789abcdef"));
  // The key the other tests decrypt with must fail, which shows that the setting replaces it
  // rather than being tried beside it.
  EXPECT_FALSE(engine::Crypto::DecryptFromBase64(raw, "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa"));
}

TEST(SaveFile, ASecondStartLeavesTheFileAsItIs) {
  const ExpectFaults declared{"SaveDataCom: values out of range were brought into range: MaxGunLevel,"};
  World w;
  engine::Entity::Create("first")->Add<SaveManagerCom>();
  SaveDataCom played = startup_test::PlayedRecord();
  // The first component has left a first-run file; this puts a played record in its place. Nothing
  // has asked for the record yet, so Instance() at the end still loads from disk.
  ASSERT_TRUE(IOHelper::SetData(w.savePath().string(), played));
  const std::string before = startup_test::ReadFile(w.savePath());
  // A start writes only when there is no file. Were it to write regardless, the played record
  // would be lost to the first-run one here.
  engine::Entity::Create("second")->Add<SaveManagerCom>();
  EXPECT_EQ(startup_test::ReadFile(w.savePath()), before);
  // The played record holds values out of range on purpose, which is why a message naming
  // MaxGunLevel is declared above. The file keeps them as they are; only the record in memory is
  // changed.
  SaveDataLimits::Clamp(played);  // as the game reads it
  EXPECT_EQ(SaveDataCom::Instance(), played);
}

// Each committed bad file starts the game with the first-run record, is kept aside byte for byte,
// and is logged; the game then saves a good file in its place.
TEST(SaveFile, UnreadableFilesStartFromTheDefaultRecordAndAreKeptAside) {
  const ExpectFaults declared{"SaveManagerCom: the save file is unreadable (cannot decrypt the file: ",
                              "SaveManagerCom: the save file is unreadable (the file is empty); kept ",
                              "SaveManagerCom: the save file is unreadable (the text is not a save re",
                              "The saved game is damaged (cannot decrypt the file: not Base64: a char",
                              "The saved game is damaged (cannot decrypt the file: not Base64: the le",
                              "The saved game is damaged (cannot decrypt the file: the ciphertext is ",
                              "The saved game is damaged (cannot decrypt the file: wrong key or broke",
                              "The saved game is damaged (the file is empty) and a new game starts; t",
                              "The saved game is damaged (the text is not a save record: member Coins",
                              "The saved game is damaged (the text is not a save record: not JSON) an",
                              "The saved game is damaged (the text is not a save record: not a JSON o"};
  // Between them the fixtures stop the reader at different stages: no bytes, bad Base64,
  // incomplete cipher blocks, a wrong key or padding, text that is not JSON, JSON that is not an
  // object, and a member of the wrong kind.
  const char* fixtures[] = {
      "empty.txt",          "not-base64.txt", "other-key.txt", "broken-padding.txt", "truncated-blocks.txt",
      "truncated-text.txt", "not-json.txt",   "array.txt",     "null.txt",           "wrong-kinds.txt"};
  for (const char* name : fixtures) {
    SCOPED_TRACE(name);
    World w;
    const std::string bad = startup_test::ReadFile(startup_test::Fixture(std::string("saves/") + name));
    startup_test::WriteFile(w.savePath(), bad);
    engine::LogCapture log;
    engine::Entity::Create("save")->Add<SaveManagerCom>();
    EXPECT_EQ(startup_test::ReadFile(w.savePath()), bad);  // an existing file is not overwritten at start
    // The file is read, found bad and moved aside by this first call, not by adding the component,
    // so the checks that follow depend on it coming first.
    const SaveDataCom& record = SaveDataCom::Instance();
    EXPECT_EQ(record, SaveDataCom::GetDefaultSaveData());
    EXPECT_TRUE(log.ContainsError("the save file is unreadable"));
    // The error text describes what went wrong with decryption, and the key must not slip into the
    // log along with it.
    EXPECT_FALSE(log.Contains("Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa"));
    // Kept aside under its own name, never deleted.
    ASSERT_EQ(w.CountBeside("ComSave.unreadable-"), 1);
    for (const auto& entry : std::filesystem::directory_iterator(w.saveFolder())) {
      // Searching backwards from position 0 can match only at the very start, so this asks whether
      // the name begins with the prefix.
      if (entry.path().filename().string().rfind("ComSave.unreadable-", 0) == 0) {
        EXPECT_EQ(startup_test::ReadFile(entry.path()), bad);
      }
    }
    // The bad file was moved, not copied, which leaves the save's own name free for the next
    // write.
    EXPECT_FALSE(engine::FileIO::Exists(w.savePath()));
    // Saving stays allowed after damage because the old bytes are kept under another name and
    // cannot be overwritten by it.
    ASSERT_TRUE(SaveManagerCom::Save());
    const SaveFileRead again = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(again.record) << again.error;
    EXPECT_EQ(*again.record, record);
  }
}

// An edited file with a number past its type keeps its progress: the number is held in range.
TEST(SaveFile, ANumberBeyondItsTypeIsHeldInRangeAndTheFileIsKept) {
  const ExpectFaults declared{"SaveDataCom: values out of range were brought into range: PlayerLevel,"};
  World w;
  startup_test::WriteFile(w.savePath(), startup_test::ReadFile(startup_test::Fixture("saves/out-of-range.txt")));
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, INT_MAX);
  EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 0);
}

// Every date the game can hold is written in a form the reader reads back.
TEST(SaveFile, DatesAtBothEndsOfTheCalendarReadBack) {
  World w;
  ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
  using engine::DateTime;
  // The offsets are in minutes, so -840 is 14 hours behind UTC, placed at the very first tick. The
  // last two entries add time beyond the year 9999 (36500 days, then 1e12 seconds, over 31,000
  // years) and pass only if the result is still a date that can be written.
  const DateTime dates[] = {
      DateTime(),
      DateTime::MaxValue(),
      DateTime::FromTicks(DateTime::kMaxTicks, DateTime::Kind::Local, DateTime::kMaxOffsetMinutes),
      DateTime::FromTicks(DateTime::kMaxTicks, DateTime::Kind::Local, -DateTime::kMaxOffsetMinutes),
      DateTime::FromTicks(0, DateTime::Kind::Local, -840),
      DateTime::FromTicks(DateTime::kMaxTicks, DateTime::Kind::Utc),
      DateTime::MaxValue().AddDays(36500),
      DateTime::FromParts(9999, 12, 31, 23, 59, 59, 0, 0).AddSeconds(1e12),
  };
  for (const DateTime& date : dates) {
    SCOPED_TRACE(date.ToIsoString());
    SaveDataCom record = SaveDataCom::GetDefaultSaveData();
    // The visitor is compiled once per member type. The test has to be constexpr, since assigning
    // a date to a number or a list would not compile; with it, the date members are set and the
    // others keep their first-run values.
    record.ForEachMember([&](std::string_view, auto& member) {
      if constexpr (std::is_same_v<std::decay_t<decltype(member)>, DateTime>) member = date;
    });
    std::string error;
    ASSERT_TRUE(IOHelper::SetData(w.savePath().string(), record, &error)) << error;
    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record) << read.error;
    // Ticks and offset are compared apart so that a failure tells which half of the date was lost.
    EXPECT_EQ(read.record->LastQuitGameTime.ticks(), date.ticks());
    EXPECT_EQ(read.record->LastQuitGameTime.offsetMinutes(), date.offsetMinutes());
    EXPECT_EQ(*read.record, record);
  }
}

TEST(SaveFile, AMissingFileAtTheFirstReadGivesTheDefaultRecordAndALogLine) {
  World w;
  // Only the loader is installed. Adding the component would write a first-run file at once, and
  // the first read would then find a save.
  SaveManagerCom::InstallLoader();
  engine::LogCapture log;
  EXPECT_EQ(SaveDataCom::Instance(), SaveDataCom::GetDefaultSaveData());
  EXPECT_TRUE(log.Contains("no save file"));
  EXPECT_EQ(log.CountFaults(), 0u) << "a first start is no fault";
}

TEST(SaveFile, TwoBadStartsInOneSecondKeepBothFiles) {
  const ExpectFaults declared{"SaveManagerCom: the save file is unreadable (cannot decrypt the file: ",
                              "The saved game is damaged (cannot decrypt the file: not Base64: the le"};
  World w;
  SaveManagerCom::InstallLoader();
  // Each round plants a different bad text. The two rounds can fall within one second, so a name
  // built from the time alone would let the second file replace the first.
  for (int i = 0; i < 2; ++i) {
    startup_test::WriteFile(w.savePath(), "bad " + std::to_string(i));
    // Without this the second round would get the record already in memory and never look at its
    // bad file.
    SaveDataCom::DropInstance();
    SaveDataCom::Instance();
  }
  EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 2);
}

// Two writes of the save at once (a write that starts while another is half way) each go through
// a temporary file of their own: the file ends whole, holding the write that finished last.
TEST(SaveFile, TwoWritesAtOnceNeverShareATemporaryFile) {
  World w;
  ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
  SaveDataCom outer = SaveDataCom::GetDefaultSaveData(), inner = outer;
  outer.DiamondNum = 111;
  inner.DiamondNum = 222;
  bool nested = false;
  // The hook runs inside the outer write when half its bytes are out, and there performs a
  // complete second write. Step by step: 111 is half written, 222 is written and put in place,
  // then 111 is finished and replaces it, so 111 is what the file must hold.
  IOHelper::SetWriteStepHook([&](IOHelper::WriteStep step) {
    if (step != IOHelper::WriteStep::HalfWritten || nested) return;
    // Set before the inner write, because that write reaches its own half-way step and calls this
    // hook again; otherwise it would nest without end.
    nested = true;
    EXPECT_TRUE(IOHelper::SetData(w.savePath().string(), inner));
  });
  const bool written = IOHelper::SetData(w.savePath().string(), outer);
  // The hook holds references to this test's local variables, so it must be removed before they go
  // out of scope.
  IOHelper::SetWriteStepHook({});
  EXPECT_TRUE(nested);
  EXPECT_TRUE(written);
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(read.record->DiamondNum, 111);
  EXPECT_TRUE(engine::FileIO::Leftovers(w.savePath()).empty());
}

// A link or a pipe planted at the temporary file's name is neither followed nor written into: the
// file it points at keeps its bytes, the write does not wait, and the save is a plain file.
TEST(SaveFile, ALinkOrPipeAtTheTemporaryNameIsNeitherFollowedNorUsed) {
  // Both kinds are planted under the plain temporary name. A write that opened that name without
  // care would change the victim through the link, or push the save into the pipe.
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "link");
    World w;
    ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
    const auto victim = w.saveFolder().parent_path() / "victim";
    startup_test::WriteFile(victim, "someone else's");
    const auto planted = w.saveFolder() / ".ComSave.tmp";
    // The value -1 means no pipe is open, as in the link round, and keeps the close below from
    // touching a descriptor that was never opened.
    int reader = -1;
    if (pipe) {
      test_support::Plant(planted, test_support::Planted::Pipe);
      // Opening for reading with O_NONBLOCK returns at once even with no writer. With a reader
      // present, a save that wrongly opened the pipe would end in a failed check rather than a
      // test that hangs.
      reader = ::open(planted.c_str(), O_RDONLY | O_NONBLOCK);  // so that a writer would not wait
    } else {
      std::filesystem::create_symlink(victim, planted);
    }
    std::string error;
    EXPECT_TRUE(IOHelper::SetData(w.savePath().string(), startup_test::PlayedRecord(), &error)) << error;
    // The reading end stays open until the write is over, since closing it earlier would bring
    // back the wait it is there to prevent.
    if (reader >= 0) ::close(reader);
    EXPECT_EQ(test_support::Look(victim), "file: someone else's");
    // symlink_status looks at the name itself; plain status would follow a link and report the
    // file behind it as regular.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(w.savePath())));
    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, startup_test::PlayedRecord());
  }
}

TEST(SaveFile, AFailedWriteLeavesThePreviousFileWhole) {
  const ExpectFaults declared{"Progress is not being saved (cannot write ",
                              "SaveManagerCom: the record was not saved: cannot write "};
  World w;
  engine::Entity::Create("save")->Add<SaveManagerCom>();
  // Adding the component has just written the first-run file, and these are the bytes that must
  // outlive the failed save.
  const std::string before = startup_test::ReadFile(w.savePath());
  // The disk fails half way through the temporary file.
  IOHelper::SetWriteFault(EIO);
  engine::LogCapture log;
  // The change is made in memory only, so the file can differ from before only if the failing save
  // touched it.
  SaveDataCom::Instance().DiamondNum = 99;
  EXPECT_FALSE(SaveManagerCom::Save());
  // The fault stays in force until it is cleared, so leaving it set would make later writes fail
  // as well.
  IOHelper::SetWriteFault(0);
  EXPECT_TRUE(log.ContainsError("the record was not saved"));
  // The error strikes while the temporary file is being written, before it takes the save's place,
  // so the old bytes stay; the next check shows that the half-written file was removed too.
  EXPECT_EQ(startup_test::ReadFile(w.savePath()), before);
  EXPECT_TRUE(engine::FileIO::Leftovers(w.savePath()).empty());
}

}  // namespace

namespace {

// Texts that reach the record from outside (a typed name) must never make the file unreadable.
TEST(SaveFile, ANameWithBrokenUtf8OrControlCharactersStillReadsBack) {
  World w;
  ASSERT_TRUE(IOHelper::CreateDirectory(w.saveFolder().string()));
  // Three kinds of trouble: the bytes ff and fe, which never occur in UTF-8; control characters,
  // which JSON strings must escape; and e5 b0, the first two bytes of a three-byte character with
  // the last one cut off.
  for (const std::string& name :
       {std::string("abc\xff\xfe"), std::string("tab\tnew\nline\x01"), std::string("\xe5\xb0")}) {
    SaveDataCom record = SaveDataCom::GetDefaultSaveData();
    record.PlayerName = name;
    record.DiamondNum = 42;
    // JSON text has to be valid UTF-8, so a broken name must be dealt with during writing;
    // refusing to save because of it would cost the player the whole record.
    ASSERT_TRUE(IOHelper::SetData(w.savePath().string(), record));
    const SaveFileRead read = IOHelper::GetData(w.savePath().string());
    ASSERT_TRUE(read.record) << read.error;
    // Only the number is compared, not the name, since broken bytes need not come back as they
    // were. The 42 shows that the rest of the record survived beside the bad text.
    EXPECT_EQ(read.record->DiamondNum, 42);
  }
}

}  // namespace
