/*
 * Checks the configuration answer from the server request to the saved game. The first call of
 * GameManager::Instance() posts the request for a new player; a usable reply is kept in Configdata
 * and flagged by isGetConfig. LoadManager::ConfigABTest then copies that answer into SaveDataCom,
 * judging the trial schedule and the gun table separately. The AbConfig tests script HTTP replies
 * and step frames, while the AbCopy tests plant an answer directly. The last test compares the
 * accepted gun tables with the files on disk.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "foundation/ConfigData.h"
#include "foundation/GameManager.h"
#include "foundation/LoadManager.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

TEST(AbConfig, ANewPlayerAsksOnceWithTheExactBodyAndNoHeader) {
  const PartialWorldFaults partialWorld;
  World w;
  engine::LogCapture log;
  // This call creates the manager and sends the request at once; no frame is stepped before the
  // count below.
  GameManager* manager = GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(w.http().requests().size(), 1u);
  const engine::HttpRequest& request = w.http().requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, "https://config.test/event/game_configure/");
  EXPECT_EQ(request.body, R"({"app_name":"Zarnok"})");
  EXPECT_TRUE(request.headers.empty());  // no Content-Type, nothing else
  EXPECT_EQ(request.timeouts.connectMs, 10000);
  EXPECT_EQ(request.timeouts.totalMs, 30000);
  EXPECT_TRUE(log.Contains("配置：调用"));
  // The manager is kept across scenes and never asks again.
  engine::Scenes::Register("Other", [] {});
  engine::Scenes::Load("Other");
  w.rt.StepFrames(3);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(w.http().requests().size(), 1u);
}

TEST(AbConfig, AReturningPlayerSendsNothing) {
  const PartialWorldFaults partialWorld;
  World w;
  // Must be set before the first Instance() call, because that call decides whether to ask.
  SaveDataCom::Instance().MaxGunLevel = 2;
  GameManager::Instance();
  w.rt.StepFrames(3);
  EXPECT_TRUE(w.http().requests().empty());
}

TEST(AbConfig, TheBaseUrlIsASettingAndAnEmptyOneIsOffline) {
  const PartialWorldFaults partialWorld;
  engine::PlatformSettings settings = World::Settings();
  // The base ends in a slash and the path is appended without one, so the port and the single
  // slash both survive in the full address.
  settings.configServerUrl = "https://abc.example:8443/";
  {
    // The inner block ends this world before the next one is made with other settings.
    World w(settings);
    GameManager::Instance();
    ASSERT_EQ(w.http().requests().size(), 1u);
    EXPECT_EQ(w.http().requests()[0].url, "https://abc.example:8443/event/game_configure/");
  }
  settings.configServerUrl.clear();
  World w(settings);
  engine::LogCapture log;
  GameManager* manager = GameManager::Instance();
  w.rt.StepFrames(3);
  // An empty base address still ends in the reply handler, as status 0, the same as a request that
  // failed.
  EXPECT_TRUE(log.Contains("配置：调用0"));
  EXPECT_FALSE(manager->isGetConfig);
}

// Committed server replies: which are read as an answer, and what the answer holds.
TEST(AbConfig, ServerRepliesAreReadOnlyWhenTheyAreAnAnswer) {
  const PartialWorldFaults partialWorld;
  // One scripted reply. "stored" covers both the flag and the parsed data, which must agree;
  // "logsError" says whether the reply is reported at error level.
  struct Case {
    const char* file;
    int status;
    bool stored;
    bool logsError;
  };
  // Three groups. A status other than 200 is not parsed, so even good.json is ignored without an
  // error. Text that is malformed or holds wrong kinds or ranges is an error. Well-formed JSON
  // whose configure is missing or null simply counts as no answer.
  const Case cases[] = {
      {"good.json", 200, true, false},          {"partial.json", 200, true, false},
      {"good.json", 500, false, false},         {"good.json", 0, false, false},
      {"garbage.txt", 200, false, true},        {"empty.txt", 200, false, true},
      {"wrong-kind.json", 200, false, true},    {"array.json", 200, false, true},
      {"truncated.json", 200, false, true},     {"arena-out-of-range.json", 200, false, true},
      {"no-configure.json", 200, false, false}, {"configure-null.json", 200, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.status));
    // A new world for each case, so that the manager is created again and asks again.
    World w;
    // Scripted before the manager exists, since its creation sends the request.
    w.http().Script("/event/game_configure/", c.status,
                    startup_test::ReadFile(startup_test::Fixture(std::string("replies/") + c.file)), 2);
    engine::LogCapture log;
    GameManager* manager = GameManager::Instance();
    w.rt.StepFrames(4);
    EXPECT_EQ(manager->isGetConfig, c.stored);
    EXPECT_EQ(manager->Configdata.has_value(), c.stored);
    EXPECT_TRUE(log.Contains("配置：调用" + std::to_string(c.status)));
    // The status line and the error line share this prefix, so only the level tells them apart.
    EXPECT_EQ(log.ContainsError("配置：调用"), c.logsError);
  }
}

TEST(AbConfig, AGoodAnswerHoldsEveryField) {
  const PartialWorldFaults partialWorld;
  World w;
  w.http().Script("game_configure", 200, startup_test::ReadFile(startup_test::Fixture("replies/good.json")));
  GameManager* manager = GameManager::Instance();
  w.rt.StepFrames(2);
  ASSERT_TRUE(manager->Configdata);
  EXPECT_TRUE(manager->Configdata->rally);
  // The schedule is kept as raw text here. It is split into numbers only when ConfigABTest copies
  // it.
  EXPECT_EQ(manager->Configdata->trail, "5_2_10");
  EXPECT_EQ(manager->Configdata->GunProp, "B");
  EXPECT_TRUE(manager->Configdata->BGM);
  EXPECT_EQ(manager->Configdata->arena, 7);
}

// A long answer is still read, but the log shows only its beginning, twice as before.
TEST(AbConfig, ALongAnswerIsLoggedByItsBeginningOnly) {
  const PartialWorldFaults partialWorld;
  World w;
  // The padding sits beside configure, not in it, so the answer stays valid while growing past
  // 200000 bytes.
  const std::string answer = R"({"configure":{"rally":true,"arena":3},"padding":")" + std::string(200000, 'p') + "\"}";
  w.http().Script("game_configure", 200, answer);
  engine::LogCapture log;
  GameManager* manager = GameManager::Instance();
  w.rt.StepFrames(2);
  ASSERT_TRUE(manager->isGetConfig);
  EXPECT_EQ(manager->Configdata->arena, 3);
  int cut = 0;
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 80);
    // A shortened line ends with the full size of the reply, so a reader of the log can still tell
    // how much arrived.
    if (line.text.find("... (" + std::to_string(answer.size()) + " bytes)") != std::string::npos) ++cut;
  }
  EXPECT_EQ(cut, 2);
}

// Over the limit (the httpMaxReplyBytes setting) the request fails as status 0 and nothing is read.
TEST(AbConfig, AnAnswerOverTheLimitIsStatusZero) {
  const PartialWorldFaults partialWorld;
  engine::PlatformSettings settings = World::Settings();
  settings.httpMaxReplyBytes = 64;
  World w(settings);
  // The 100 spaces alone exceed the limit of 64 bytes, whatever the fixture's length. Trailing
  // spaces keep the JSON valid, so size is the only reason to refuse it.
  w.http().Script("game_configure", 200,
                  startup_test::ReadFile(startup_test::Fixture("replies/good.json")) + std::string(100, ' '));
  engine::LogCapture log;
  GameManager* manager = GameManager::Instance();
  w.rt.StepFrames(2);
  EXPECT_FALSE(manager->isGetConfig);
  EXPECT_TRUE(log.Contains("配置：调用0"));
  EXPECT_TRUE(log.Contains("the reply is larger than the limit of 64 bytes"));
}

// Tests the copy step alone. No test here steps frames, so no HTTP reply can interfere with the
// answer that Answer() plants.
class AbCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = GameManager::Instance();
    loader = engine::Entity::Create("loader")->Add<LoadManager>();
    SaveDataCom& s = SaveDataCom::Instance();
    // Known starting values, so that a field left alone can be told from one that was overwritten.
    s.OpenTryGunLv = 1;
    s.TryGunLv = 1;
    s.TryGunInterval = 1;
    s.GunProp = "B";
  }
  // Sets the data and the flag together, as a stored reply does. Rally and BGM are on and the
  // arena level is 6, which the tests use to see that the rest of an answer was copied.
  void Answer(std::optional<std::string> trail, std::optional<std::string> gunProp) {
    manager->Configdata = ConfigData{true, std::move(trail), std::move(gunProp), true, 6};
    manager->isGetConfig = true;
  }
  World w;
  GameManager* manager = nullptr;
  LoadManager* loader = nullptr;
};

TEST_F(AbCopy, NothingIsCopiedBeforeAnAnswerArrived) {
  // A full copy, so that a change to any compared field shows up.
  const SaveDataCom before = SaveDataCom::Instance();
  loader->ConfigABTest();
  EXPECT_EQ(SaveDataCom::Instance(), before);
}

TEST_F(AbCopy, TheTrialScheduleIsTakenWholeOrNotAtAll) {
  struct Case {
    std::optional<std::string> trail;
    int first, offset, interval;
    bool logsError;
  };
  // A schedule needs exactly three whole numbers: "5_2_10" gives first level 5, offset 2 and
  // interval 10, and signs are allowed. No value or another count of parts leaves the old schedule
  // silently. Three parts of which one is no int are logged: "5_2_" has an empty third part, and
  // 99999999999 does not fit in 32 bits.
  const Case cases[] = {
      {"5_2_10", 5, 2, 10, false},    {"0_0_0", 0, 0, 0, false},
      {"+5_-2_10", 5, -2, 10, false}, {std::nullopt, 1, 1, 1, false},
      {"5_2", 1, 1, 1, false},        {"5_2_10_4", 1, 1, 1, false},
      {"", 1, 1, 1, false},           {"5_x_10", 1, 1, 1, true},
      {"5_2_", 1, 1, 1, true},        {"5_2_99999999999", 1, 1, 1, true},
      {" 5_2_10", 1, 1, 1, true},     {"5.0_2_10", 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trail.value_or("(none)"));
    SaveDataCom& s = SaveDataCom::Instance();
    // The cases share one world, so the previous case's result has to be wiped first.
    s.OpenTryGunLv = s.TryGunLv = s.TryGunInterval = 1;
    s.isOpenRally = s.isPlayFightBgm = false;
    s.ArenaOpenGunLevel = 0;
    Answer(c.trail, "");
    engine::LogCapture log;
    loader->ConfigABTest();
    EXPECT_EQ(s.OpenTryGunLv, c.first);
    EXPECT_EQ(s.TryGunLv, c.offset);
    EXPECT_EQ(s.TryGunInterval, c.interval);
    EXPECT_EQ(log.Contains("trial-gun schedule"), c.logsError);
    // The rest of the answer is copied either way.
    EXPECT_TRUE(s.isOpenRally);
    EXPECT_TRUE(s.isPlayFightBgm);
    EXPECT_EQ(s.ArenaOpenGunLevel, 6);
  }
}

TEST_F(AbCopy, OnlyAShippedGunTableIsTaken) {
  struct Case {
    std::optional<std::string> gunProp;
    const char* before;
    const char* after;
    bool logsError;
  };
  // An absent or empty name selects the table without a suffix. An unknown name keeps the previous
  // choice and is logged. The match is exact, so "b" is refused, and so is anything shaped like a
  // path.
  const Case cases[] = {
      {"B", "", "B", false}, {"", "B", "", false},          {std::nullopt, "B", "", false},
      {"C", "B", "B", true}, {"../Config", "B", "B", true}, {"B/../../x", "", "", true},
      {"b", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gunProp.value_or("(none)"));
    SaveDataCom::Instance().GunProp = c.before;
    Answer("1_2_3", c.gunProp);
    engine::LogCapture log;
    loader->ConfigABTest();
    EXPECT_EQ(SaveDataCom::Instance().GunProp, c.after);
    EXPECT_EQ(log.Contains("gun table"), c.logsError);
    // A refused gun table does not stop the other fields from being copied.
    EXPECT_EQ(SaveDataCom::Instance().ArenaOpenGunLevel, 6);
  }
}

TEST(AbGunTables, TheAcceptedVariantsAreExactlyTheShippedTables) {
  std::vector<std::string> shipped;
  // The group captures the part after GunsProperty: "B" for GunsPropertyB.json and an empty string
  // for GunsProperty.json.
  const std::regex name("GunsProperty(.*)\\.json");
  for (const auto& entry : std::filesystem::directory_iterator(startup_test::SourceDir() / "assets/Data")) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) shipped.push_back(m[1]);
  }
  // Directory order is unspecified, so both lists are sorted before they are compared.
  std::sort(shipped.begin(), shipped.end());
  std::vector<std::string> accepted = LoadManager::ShippedGunTables();
  std::sort(accepted.begin(), accepted.end());
  // Fails both ways: for a table file that is not in the accepted list, and for an accepted name
  // without a file. Adding or removing a table means changing both.
  EXPECT_EQ(accepted, shipped);
}

}  // namespace
