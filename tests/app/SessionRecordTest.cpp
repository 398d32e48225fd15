// A session's real input, handed through the recorder as the window hands it, is written as a
// script; replayed headless from the same save, seed and clock, the script ends in the same save.
#include "app/SessionRecorder.h"

#include <functional>
#include <map>

#include "app/Content.h"
#include "app/Modules.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using Kind = engine::PointerEvent::Kind;
namespace fs = std::filesystem;

// Every file of a folder by its path inside it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class SessionRecordTest : public HomeScriptTest {
 protected:
  const std::vector<std::string> extra = {"--now", "2026-12-18T12:00:00", "--set", "ads.videoFill=off"};

  // What a window would pump in a frame: events on the reference screen.
  struct Input {
    long long frame;
    enum { Down, Move, Up, Key, FocusLost, FocusGained } what;
    float x = 0, y = 0;
  };

  // The game in this process for `frames` frames with the recorder between the input and the
  // engine, as the window front end runs it; the same options as Run's.
  void Live(long long frames, const std::vector<Input>& input, const fs::path& script) {
    const std::vector<std::string> args = Args(extra);
    const app::ParsedOptions parsed = app::ParseOptions(args);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    SaveDataCom::DropInstance();
    {
      engine::Runtime rt;
      ASSERT_TRUE(app::InstallModules(rt, parsed.options, args));
      app::RegisterContent();
      engine::Scenes::Load(app::FirstScene());
      app::SessionRecorder recorder(script.string());
      ASSERT_TRUE(recorder.ok());
      for (long long f = 0; f < frames; ++f) {
        recorder.BeginFrame();
        for (const Input& i : input) {
          if (i.frame != f) continue;
          const engine::Vector2 at = app::ScriptPlayer::ToScreen(i.x, i.y);
          switch (i.what) {
            case Input::Down:
              recorder.Pointer({Kind::Down, at});
              break;
            case Input::Move:
              recorder.Pointer({Kind::Move, at});
              break;
            case Input::Up:
              recorder.Pointer({Kind::Up, at});
              break;
            case Input::Key:
              recorder.Key("space", true);
              break;
            case Input::FocusLost:
              recorder.Focus(false);
              break;
            case Input::FocusGained:
              recorder.Focus(true);
              break;
          }
        }
        const int fps = engine::Time::targetFrameRate();
        rt.Step(fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f);
        recorder.EndFrame();
      }
      recorder.Finish();
      rt.Quit();
      app::UninstallModules();
    }
    SaveDataCom::DropInstance();
  }
};

TEST_F(SessionRecordTest, ARecordedSessionReplaysHeadlessToTheSameSave) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.PlayerLevel = 3;
        s.MaxGunLevel = 3;
        s.CoinsNum = 12345;
        s.SpaceUseList = std::vector<int>{0, 0, 2, 5, 3, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(50);
      },
      true);
  KeepSave();
  // Where the board's spaces and buttons are once the home screen runs.
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nquit\n", extra), 0);
  const nlohmann::json a = Dump("a.json");
  auto at = [&](const std::string& suffix) {
    const nlohmann::json e = Find(a, suffix);
    EXPECT_FALSE(e.is_null()) << suffix;
    if (e.is_null()) return std::pair<float, float>{0, 0};
    const auto& r = e["rect"];
    return std::pair<float, float>{r["x"].get<float>() + r["w"].get<float>() / 2,
                                   r["y"].get<float>() + r["h"].get<float>() / 2};
  };
  const auto [x0, y0] = at("/Board/0");
  const auto [x1, y1] = at("/Board/1");
  const auto [x2, y2] = at("/Board/2");
  const auto [x5, y5] = at("/Board/5");
  const auto [xb, yb] = at("/btn_Buy");
  ASSERT_FALSE(HasFailure());

  RestoreSave();
  // The home screen runs from about frame 600 (10 s at 60 frames a second).
  const std::vector<Input> played = {
      // A merge dragged by hand over several frames, with moves between.
      {660, Input::Down, x0, y0},
      {661, Input::Move, (x0 + x1) / 2, (y0 + y1) / 2},
      {664, Input::Move, x1, y1 + 5},
      {675, Input::Up, x1, y1},
      // A quick drag whose down and up come in one frame's events, then a move to a free space
      // pressed while a key and a focus change arrive (they wait for the finger).
      {720, Input::Down, x2, y2},
      {720, Input::Up, x5, y5},
      {760, Input::Down, x2, y2},
      {762, Input::Key},
      {762, Input::FocusLost},
      {770, Input::Move, x5, y5},
      {790, Input::Up, x5, y5},
      {791, Input::FocusGained},
      // A click on the buy button: down and up in one frame, as a fast click is pumped.
      {830, Input::Down, xb, yb},
      {830, Input::Up, xb, yb},
  };
  const fs::path script = dir / "recorded.txt";
  Live(900, played, script);
  const std::map<std::string, std::string> live = Files(dir / "data");
  std::vector<int> board;
  WithData([&](SaveDataCom& s) { board = s.SpaceUseList.value_or(std::vector<int>{}); }, false);
  ASSERT_EQ(board.size(), 12u);
  EXPECT_EQ(board[1], 1) << "the hand-dragged merge";
  EXPECT_EQ(board[5], 2) << "the gun moved to a free space";
  int guns = 0;
  for (int id : board) guns += id != -1 ? 1 : 0;
  EXPECT_EQ(guns, 5) << "four left by the merge and the bought one";

  std::ifstream in(script);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\nkey space\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ntap "), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 5), "quit\n") << text;

  RestoreSave();
  ASSERT_EQ(RunFile(script, extra), 0);
  const std::map<std::string, std::string> replayed = Files(dir / "data");
  ASSERT_EQ(replayed.size(), live.size());
  for (const auto& [name, bytes] : live) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(replayed.count(name));
    EXPECT_TRUE(replayed.at(name) == bytes) << "the replayed file differs";
  }
}

}  // namespace
