// The leaderboards, the name editor, the settings and the back door played through the runner,
// the game pointed at a loopback rank server by --set: RANK opens the three boards; a failure at
// each of the three downloads closes the panel with the network notice; a slow answer is cut by
// closing; a name is uploaded, a banned one refused, an avatar changed alone; sound and
// vibration are kept across a restart; the back door takes only the right password after 20
// taps; and every button of the three panels is tapped once.
#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/HomeRun.h"
#include "tests/engine/platform/LoopbackServer.h"

namespace {

using nlohmann::json;
using platform_test::LoopbackServer;

// Holds the whole request path, with the /rank_server prefix that the rankServerUrl setting adds.
// Answers are queued under this string and Asked() filters the recorded requests by it, so both
// must match exactly.
constexpr const char* kGetRank = "/rank_server/api/get_rank/";
constexpr const char* kSetInfo = "/rank_server/api/update_user_info/";

// A board of `rows` rows, the player's place `rank` (none when -1).
std::string BoardJson(const std::string& who, int rows, int rank) {
  std::string list;
  // Rows differ so a test can tell them apart: for "S", row 0 is S0 with avatar 1 and score 900,
  // row 3 is S3 with avatar 1 again and score 897.
  for (int i = 0; i < rows; ++i)
    list += std::string(i ? "," : "") + R"({"device_id":"d)" + std::to_string(i) + R"(","avatar":)" +
            std::to_string(1 + i % 3) + R"(,"name":")" + who + std::to_string(i) + R"(","score":)" +
            std::to_string(900 - i) + "}";
  // The player's object stays open here so that a rank can still be appended; the return line
  // closes it.
  std::string me = R"({"device_id":"phone-42","avatar":1,"name":"Ann","score":55)";
  // 0 counts as a place and is sent. A negative rank leaves the member out altogether, which the
  // panel shows as "---".
  if (rank >= 0) me += R"(,"rank":)" + std::to_string(rank);
  return R"({"user_rank_data":)" + me + R"(},"rank_data":[)" + list + "]}";
}

// Plays the game in the test's own process against a loopback rank server. A test takes the
// buttons' places from Places(), resets the save with Player(), queues the server's answers and
// calls Run(); then it compares the dumps, the save and the requests the server recorded. Button
// places always come from the dump of an earlier run, because a script is written in full before
// it starts.
class BoardsScriptTest : public app_test::HomeScriptTest {
 protected:
  void SetUp() override {
    HomeScriptTest::SetUp();
    // Game and server share this process, so a write to a connection the other end has closed
    // would otherwise end the whole test binary.
    signal(SIGPIPE, SIG_IGN);
    // Created before the settings below, which are built from its address.
    server = std::make_unique<LoopbackServer>(true);
    // The order matters: slowServer in the failure test overwrites element 3, the rankServerUrl
    // value, when it swaps the server.
    servers = {"--set", "http=real",
               "--set", "rankServerUrl=" + server->Url("/rank_server", true),
               "--set", "extraCaFile=" + platform_test::Fixture("test-cert.pem").string(),
               "--set", "device.deviceId=phone-42"};
  }
  // Puts the same name, avatar and switches back before a run, so changes saved by the run before
  // do not carry over. A test that wants them to carry over leaves this call out.
  void Player() {
    WithData(
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          s.PlayerName = "Ann";
          s.HeadIcon = 1;
          s.CoinsNum = 0;
          s.MuteEffect = false;
          s.VibrateState = true;
        },
        true);
  }
  // Queued in the order the panel downloads: arena, distance, score. The letters show which board
  // a row came from, and the three ranks cover an ordinary place (3), the place 0 and no place at
  // all. Each opening of the panel uses up one set.
  void ThreeBoards() {
    server->Answer(kGetRank, {200, BoardJson("A", 2, 3)});
    server->Answer(kGetRank, {200, BoardJson("D", 3, 0)});
    server->Answer(kGetRank, {200, BoardJson("S", 5, -1)});
  }
  // The boards asked for, in order.
  std::vector<std::string> Asked() {
    std::vector<std::string> out;
    // The name is in the JSON body, since all three boards are asked for at the same path; "?"
    // marks a body without one.
    for (const LoopbackServer::Seen& s : server->seen())
      if (s.path == kGetRank) out.push_back(json::parse(s.body, nullptr, false).value("rank_name", "?"));
    return out;
  }
  std::vector<std::string> Uploads() {
    std::vector<std::string> out;
    for (const LoopbackServer::Seen& s : server->seen())
      if (s.path == kSetInfo) {
        const json body = json::parse(s.body, nullptr, false);
        // Joins both values, as in "Ann/4", so one comparison checks the name and the avatar of an
        // upload together.
        out.push_back(body.value("name", "?") + "/" + std::to_string(body.value("avatar", -1)));
      }
    return out;
  }
  // Runs at the pace of the clock on the wall (no --fast) while `realTime`: the server's answers
  // take real time, and a wait in the script is one.
  int Run(std::string script, const std::vector<std::string>& extra) {
    // Each "DIR/" becomes the test folder with its trailing separator. The search starts again
    // from the beginning after every replacement, so the folder's own path must not contain
    // "DIR/".
    for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/"))
      script.replace(at, 4, (dir / "").string());
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game opens it.
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args = Args(extra);
    if (realTime) std::erase(args, std::string("--fast"));
    args.insert(args.end(), {"--script", (dir / "script.txt").string()});
    std::ostringstream out, err;
    const int rc = app::Main(args, out, err);
    // The game ran inside this process; without the reset its global state would leak into the
    // next run, which has to behave like a fresh launch.
    GameGlobals::ResetAll();
    return rc;
  }
  static bool Has(const json& dump, const std::string& suffix) { return !Find(dump, suffix).is_null(); }
  // Gone from the dump, or scaled to nothing as a closed panel is.
  static bool Closed(const json& dump, const std::string& suffix) {
    const json e = Find(dump, suffix);
    if (e.is_null()) return true;
    const json& sc = e["scale"];
    // Only the first component is compared, and with a small margin, so a closing animation that
    // stops just short of 0 still counts as closed.
    return (sc.is_array() ? sc[0].get<double>() : sc.get<double>()) < 0.01;
  }
  // The texts of the notices showing.
  static std::vector<std::string> Toasts(const json& dump) {
    std::vector<std::string> out;
    // Containers of the notices have matching paths too but carry no text, so an entity counts
    // only when it has one.
    for (const auto& e : dump["entities"])
      if (e.value("path", "").find("TipsItem") != std::string::npos && e.contains("text")) out.push_back(e["text"]);
    return out;
  }
  // The home screen and its side menu, dumped once for the buttons' places.
  void Places() {
    // Two runs are needed: the side menu's buttons have no place to read until the menu has been
    // opened, and opening it takes the button's place from the first dump.
    Player();
    ASSERT_EQ(Run("wait 8\ndump DIR/home.json\nquit\n", servers), 0);
    home = Dump("home.json");
    ASSERT_TRUE(Has(home, "/btn_Rank"));
    ASSERT_TRUE(Has(home, "/btn_ChangeName"));
    Player();
    ASSERT_EQ(Run("wait 8\n" + Tap(home, "/btn_Menu") + "wait 1\ndump DIR/menu.json\nquit\n", servers), 0);
    menu = Dump("menu.json");
    ASSERT_TRUE(Has(menu, "/SideMenu/btn_Setting"));
    // A script beginning that ends with the settings panel open; tests append their own steps and
    // the quit.
    settings = "wait 8\n" + Tap(home, "/btn_Menu") + "wait 1\n" + Tap(menu, "/SideMenu/btn_Setting") + "wait 1\n";
  }

  // Read by Run(). A test that needs no answer from the server sets it to false before its first
  // run and so keeps --fast.
  bool realTime = true;
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> servers;
  json home, menu;
  std::string settings;
};

// Three runs build on each other: the first gives the places of the tabs and buttons, the second
// opens the editor to learn its places, the third uses both for the upload and the close.
TEST_F(BoardsScriptTest, RankOpensTheThreeBoardsAndEveryButtonOfThePanelDoesWhatItSays) {
  Places();
  ThreeBoards();
  Player();
  ASSERT_EQ(Run("wait 8\n" + Tap(home, "/btn_Rank") + "wait 2\ndump DIR/rank.json\nquit\n", servers), 0);
  // Pins the download order that ThreeBoards() relies on; in another order the answers would land
  // on the wrong boards.
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Arena", "Distance", "Score"}));
  const json rank = Dump("rank.json");
  ASSERT_TRUE(Has(rank, "/RankPanel/Card/Score/Scroll View"));
  EXPECT_FALSE(Has(rank, "/RankPanel/Card/Distance/Scroll View"));
  EXPECT_FALSE(Has(rank, "/RankPanel/Card/WaitNetwork"));
  // The score board is the one in front, and its answer came without a rank.
  EXPECT_EQ(Text(rank, "/RankPanel/Card/PlayerInfo/Index"), "---");
  EXPECT_EQ(Text(rank, "/RankPanel/Card/PlayerInfo/PlayerName"), "Ann");
  EXPECT_FALSE(Has(rank, "/RankPanel/Card/PlayerInfo/Index/Image")) << "no medal without a place";
  EXPECT_EQ(Text(rank, "Score/Scroll View/Content/0/Index"), "1");
  EXPECT_EQ(Text(rank, "Score/Scroll View/Content/0/PlayerName"), "S0");
  EXPECT_TRUE(Has(rank, "Score/Scroll View/Content/0/Index/Image")) << "the first medal";
  // The number shown is the row's position plus one, so row 3 reads "4", and it is the first row
  // past the medals checked here.
  EXPECT_EQ(Text(rank, "Score/Scroll View/Content/3/Index"), "4");
  EXPECT_FALSE(Has(rank, "Score/Scroll View/Content/3/Index/Image"));

  // The tabs, the editor's avatar-only change, its upload, then the close.
  ThreeBoards();
  // The run that follows stops with the editor open and sends nothing; this answer waits for the
  // upload in the run after it.
  server->Answer(kSetInfo, {200, "{}"});
  Player();
  const std::string open = "wait 8\n" + Tap(home, "/btn_Rank") + "wait 2\n";
  ASSERT_EQ(Run(open + Tap(rank, "/RankPanel/Card/Distance") + "wait 0.5\ndump DIR/distance.json\n" +
                    Tap(rank, "/RankPanel/Card/Arena") + "wait 0.5\ndump DIR/arena.json\n" +
                    Tap(rank, "/RankPanel/Card/btn_ChangeName") + "wait 1\ndump DIR/editor.json\nquit\n",
                servers),
            0);
  const json distance = Dump("distance.json"), arena = Dump("arena.json"), editor = Dump("editor.json");
  EXPECT_TRUE(Has(distance, "/RankPanel/Card/Distance/Scroll View"));
  EXPECT_FALSE(Has(distance, "/RankPanel/Card/Score/Scroll View"));
  // A rank of 0 is shown as it was sent and with a medal, unlike the missing rank on the score
  // board.
  EXPECT_EQ(Text(distance, "/RankPanel/Card/PlayerInfo/Index"), "0");
  EXPECT_TRUE(Has(distance, "/RankPanel/Card/PlayerInfo/Index/Image"));
  EXPECT_EQ(Text(arena, "/RankPanel/Card/PlayerInfo/Index"), "3");
  EXPECT_EQ(Text(arena, "Arena/Scroll View/Content/1/PlayerName"), "A1");
  ASSERT_TRUE(Has(editor, "/RankPanel/ChangeNamePanel/Card/btn_UploadName"));
  EXPECT_EQ(Text(editor, "/RankPanel/ChangeNamePanel/Card/NowName"), "Ann");

  ThreeBoards();
  Player();
  ASSERT_EQ(Run(open + Tap(rank, "/RankPanel/Card/btn_ChangeName") + "wait 1\n" +
                    Tap(editor, "/RankPanel/ChangeNamePanel/Card/HeadIconParent/4") +
                    Tap(editor, "/RankPanel/ChangeNamePanel/Card/btn_UploadName") + "wait 2\ndump DIR/uploaded.json\n" +
                    Tap(rank, "/RankPanel/Card/btn_Close") + "wait 1\ndump DIR/closed.json\nquit\n",
                servers),
            0);
  // The name field was never touched, so the upload carries the saved "Ann" beside the newly
  // picked avatar 4.
  EXPECT_EQ(Uploads(), std::vector<std::string>{"Ann/4"}) << "the avatar alone, with the stored name";
  EXPECT_EQ(Saved().HeadIcon, 4);
  const json uploaded = Dump("uploaded.json");
  EXPECT_FALSE(Has(uploaded, "/RankPanel/ChangeNamePanel/Card")) << "the reply closed the editor";
  EXPECT_TRUE(Has(uploaded, "/RankPanel/Card/PlayerInfo"));
  EXPECT_TRUE(Closed(Dump("closed.json"), "/RankPanel/Card/btn_Close")) << "the close button closed it";
}

TEST_F(BoardsScriptTest, AFailureAtEachDownloadClosesThePanelAndASlowOneIsCutByClosing) {
  Places();
  // Opened three times: the first fails at the arena board, the second at the distance board,
  // the third at the score board.
  const std::string ok = BoardJson("X", 2, 1);
  // Queues 503, then 200 and 503, then 200, 200 and 503. A failure ends that opening's downloads,
  // so the three openings use 1 + 2 + 3 = 6 answers, the six names expected from Asked().
  for (const int failAt : {0, 1, 2}) {
    for (int i = 0; i < failAt; ++i) server->Answer(kGetRank, {200, ok});
    server->Answer(kGetRank, {503, "busy"});
  }
  Player();
  // All three openings happen in one run, which also shows that the panel opens again after a
  // failure. The wait after each dump gives the notice time to go, so the next dump holds just its
  // own.
  std::string script = "wait 8\n";
  for (int k = 0; k < 3; ++k)
    script += Tap(home, "/btn_Rank") + "wait 2\ndump DIR/failed" + std::to_string(k) + ".json\nwait 3\n";
  ASSERT_EQ(Run(script + "quit\n", servers), 0);
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Arena", "Arena", "Distance", "Arena", "Distance", "Score"}));
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const json failed = Dump("failed" + std::to_string(k) + ".json");
    EXPECT_TRUE(Closed(failed, "/RankPanel/Card/btn_Close"));
    EXPECT_EQ(Toasts(failed).size(), 1u);
    EXPECT_TRUE(Has(failed, "/btn_Rank"));
  }

  // An answer that never comes: the panel is closed while it waits, and nothing more is asked.
  const auto slowServer = [this, &ok] {
    // A new server starts with no queued answers and no recorded requests, so the final check sees
    // the last run alone. Its address has to be put into the settings again.
    server = std::make_unique<LoopbackServer>(true);
    servers[3] = "rankServerUrl=" + server->Url("/rank_server", true);
    server->Answer(kGetRank, {200, ok, true});
  };
  slowServer();
  Player();
  // This run only shows the waiting panel and gives the place of its close button; the next one
  // repeats it and taps that button.
  ASSERT_EQ(Run("wait 8\n" + Tap(home, "/btn_Rank") + "wait 1\ndump DIR/slow.json\nquit\n", servers), 0);
  const json slow = Dump("slow.json");
  EXPECT_TRUE(Has(slow, "/RankPanel/Card/WaitNetwork"));
  slowServer();
  Player();
  ASSERT_EQ(Run("wait 8\n" + Tap(home, "/btn_Rank") + "wait 1\n" + Tap(slow, "/RankPanel/Card/btn_Close") +
                    "wait 1\ndump DIR/cut.json\nquit\n",
                servers),
            0);
  const json cut = Dump("cut.json");
  EXPECT_TRUE(Closed(cut, "/RankPanel/Card/btn_Close"));
  EXPECT_TRUE(Toasts(cut).empty()) << "a close is no failure";
  server->Stop();
  // A single request means that closing the panel also kept the distance and score boards from
  // being asked for.
  EXPECT_EQ(Asked(), std::vector<std::string>{"Arena"});
}

TEST_F(BoardsScriptTest, TheHomeNameEditorRefusesABannedNameAndUploadsAGoodOne) {
  Places();
  Player();
  ASSERT_EQ(Run("wait 8\n" + Tap(home, "/btn_ChangeName") + "wait 1\ndump DIR/editor.json\nquit\n", servers), 0);
  const json editor = Dump("editor.json");
  ASSERT_TRUE(Has(editor, "ChangeNamePanel/Card/InputName"));
  EXPECT_EQ(Text(editor, "ChangeNamePanel/Card/NowName"), "Ann");
  // One answer is enough for two taps on the upload button, because the refused name never leaves
  // the game.
  server->Answer(kSetInfo, {200, "{}"});
  Player();
  const std::string field = Tap(editor, "ChangeNamePanel/Card/InputName");
  const std::string upload = Tap(editor, "ChangeNamePanel/Card/btn_UploadName");
  // The refused text stays in the field, so the second attempt taps the field again and removes
  // its four letters with four backspaces before typing the new name.
  ASSERT_EQ(Run("wait 8\n" + Tap(home, "/btn_ChangeName") + "wait 1\n" + field + "type fuck\n" + upload +
                    "wait 1\ndump DIR/refused.json\n" + field + "key backspace\nkey backspace\nkey backspace\n" +
                    "key backspace\ntype Zed\n" + upload + "wait 2\ndump DIR/named.json\nquit\n",
                servers),
            0);
  const json refused = Dump("refused.json");
  EXPECT_TRUE(Has(refused, "ChangeNamePanel/Card/InvalidName"));
  EXPECT_EQ(Uploads(), std::vector<std::string>{"Zed/1"}) << "the banned name was never sent";
  EXPECT_EQ(Saved().PlayerName.value_or(""), "Zed");
  EXPECT_FALSE(Has(Dump("named.json"), "ChangeNamePanel/Card"));
}

TEST_F(BoardsScriptTest, SoundAndVibrationAreKeptAcrossARestartAndEverySettingsButtonActs) {
  realTime = false;  // nothing here waits for the server
  Places();
  Player();
  ASSERT_EQ(Run(settings + "dump DIR/settings.json\nquit\n", servers), 0);
  const json panel = Dump("settings.json");
  ASSERT_TRUE(Has(panel, "/SettingPanel/Card/SoundRow/btn_Sound/On"));
  EXPECT_TRUE(Has(panel, "/SettingPanel/Card/VibrateRow/btn_Vibrate/On"));
  // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
  // the version itself open.
  EXPECT_EQ(Text(panel, "/SettingPanel/Card/fpsOpen/versonText").rfind("Version:", 0), 0u);
  Player();
  ASSERT_EQ(Run(settings + Tap(panel, "/SettingPanel/Card/SoundRow/btn_Sound") +
                    Tap(panel, "/SettingPanel/Card/VibrateRow/btn_Vibrate") + "wait 0.5\ndump DIR/switched.json\n" +
                    Tap(panel, "/SettingPanel/Card/btn_Close") + "wait 1\ndump DIR/closed.json\nquit\n",
                servers),
            0);
  const json switched = Dump("switched.json");
  EXPECT_TRUE(Has(switched, "/btn_Sound/Off"));
  EXPECT_TRUE(Has(switched, "/btn_Vibrate/Off"));
  EXPECT_TRUE(Closed(Dump("closed.json"), "/SettingPanel/Card/btn_Close"));
  // The two flags run in opposite directions: with both buttons off, MuteEffect is true while
  // VibrateState is false.
  const SaveDataCom saved = Saved();
  EXPECT_TRUE(saved.MuteEffect);
  EXPECT_FALSE(saved.VibrateState);
  // The next launch shows them as left.
  ASSERT_EQ(Run(settings + "dump DIR/again.json\nquit\n", servers), 0);
  // Player() is deliberately not called before this run; it would switch both settings on again
  // and hide whether they were kept.
  const json again = Dump("again.json");
  EXPECT_TRUE(Has(again, "/btn_Sound/Off"));
  EXPECT_FALSE(Has(again, "/btn_Sound/On"));
  EXPECT_TRUE(Has(again, "/btn_Vibrate/Off"));
}

TEST_F(BoardsScriptTest, TwentyTapsOpenTheBackDoorWhichTakesOnlyTheRightPassword) {
  realTime = false;
  Places();
  Player();
  std::string taps;
  ASSERT_EQ(Run(settings + "dump DIR/settings.json\nquit\n", servers), 0);
  const json panel = Dump("settings.json");
  // The frames after each tap let the game handle it before the next one comes.
  const std::string tap = Tap(panel, "/SettingPanel/Card/fpsOpen") + "frames 4\n";
  // Nineteen taps are kept apart from the twentieth, so one run can dump the screen on both sides
  // of the limit.
  for (int i = 0; i < 19; ++i) taps += tap;
  Player();
  ASSERT_EQ(Run(settings + taps + "wait 1\ndump DIR/19.json\n" + tap + "wait 1\ndump DIR/door.json\nquit\n", servers),
            0);
  EXPECT_FALSE(Has(Dump("19.json"), "/BackDoorPanel/passwPanel"));
  const json door = Dump("door.json");
  ASSERT_TRUE(Has(door, "/BackDoorPanel/passwPanel/Card/passwInp"));

  const std::string field = Tap(door, "/BackDoorPanel/passwPanel/Card/passwInp");
  const std::string sure = Tap(door, "/BackDoorPanel/passwPanel/Card/passwInpSureBtn");
  std::string clear;
  // Twelve backspaces empty the field after the first attempt, which typed twelve characters; the
  // masked text checked below has the same length.
  for (int i = 0; i < 12; ++i) clear += "key backspace\n";
  Player();
  WithData([](SaveDataCom& s) { s.DiamondNum = 10; }, true);
  // The first attempt differs from the accepted one in its last character alone, so a comparison
  // of just the beginning would be caught.
  ASSERT_EQ(Run(settings + taps + tap + "wait 1\n" + field + "type QZ8640975587\n" + sure +
                    "wait 0.5\ndump DIR/wrong.json\n" + field + clear + "type QZ8640975586\n" + sure +
                    "wait 0.5\ndump DIR/open.json\nquit\n",
                servers),
            0);
  const json wrong = Dump("wrong.json");
  EXPECT_TRUE(Has(wrong, "/BackDoorPanel/passwPanel"));
  EXPECT_EQ(Text(wrong, "/BackDoorPanel/passwPanel/Card/passwInp/Text"), "************") << "the password is masked";
  const json open = Dump("open.json");
  EXPECT_FALSE(Has(open, "/BackDoorPanel/passwPanel"));
  ASSERT_TRUE(Has(open, "/BackDoorPanel/Card/okBtn"));
  EXPECT_TRUE(Has(open, "CarBg/btnConfig")) << "the level set-up's button shows";
  // Opening the door by itself must not change the diamonds; the next run, which types an amount,
  // starts from the same 10.
  EXPECT_EQ(Saved().DiamondNum, 10);

  // Past the password, every button of the door once.
  const std::string pass = settings + taps + tap + "wait 1\n" + field + "type QZ8640975586\n" + sure + "wait 0.5\n";
  Player();
  WithData([](SaveDataCom& s) { s.DiamondNum = 10; }, true);
  ASSERT_EQ(Run(pass + Tap(open, "/BackDoorPanel/Card/addDiamondValue") + "type 25\n" +
                    Tap(open, "/BackDoorPanel/Card/okBtn") + Tap(open, "/BackDoorPanel/Card/debugToggle") +
                    Tap(open, "/BackDoorPanel/Card/autoComToggle") + Tap(open, "/BackDoorPanel/Card/openFpsBtn") +
                    "wait 1\ndump DIR/used.json\n" + Tap(open, "/BackDoorPanel/closeBtn") +
                    "wait 1\ndump DIR/gone.json\nquit\n",
                servers),
            0);
  const json used = Dump("used.json");
  EXPECT_EQ(Text(used, "SimpleMainCanvas/FPS").rfind("FPS: ", 0), 0u) << "the frame-rate text shows";
  EXPECT_TRUE(Closed(Dump("gone.json"), "/BackDoorPanel/closeBtn"));
  const SaveDataCom saved = Saved();
  // The 10 planted before the run plus the 25 typed into the field.
  EXPECT_EQ(saved.DiamondNum, 35);
  EXPECT_TRUE(saved.OpenMobleDebug);
  EXPECT_TRUE(saved.OpenAuto);
}

}  // namespace
