// The leaderboards and the name editor from their real templates on the home screen: the three
// boards downloaded in turn, rows and medals, the player's row, a failure at any download and a
// close during one, and the name editor's rules for names and avatars.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/ResourceMananger.h"
#include "panels/ChangeNamePanel.h"
#include "panels/ChartsPanel.h"
#include "panels/RankPanel.h"
#include "panels/SetRankInfo.h"
#include "tests/content/HomeMenuWorld.h"

namespace {

using GamEnum::eRankType;

using Downloads = std::vector<eRankType>;

// Makes a board of `rows` entries already in falling score order: row 0 is P0 with 1000, row 3 is
// P3 with 997. Avatars cycle 1, 2, 3, so row 3 is back at 1. No entry carries a place, so the
// places seen in the lists come from the panel.
RankData Board(int rows, int playerRank) {
  RankData board;
  for (int i = 0; i < rows; ++i)
    board.rank_data.push_back({"d" + std::to_string(i), 1 + i % 3, "P" + std::to_string(i), 1000 - i});
  // The player's server name is "Server", unlike the "Ann" the tests save, so a check of the shown
  // name tells which of the two was used.
  board.user_rank_data = {"me", 2, "Server", 77, playerRank};
  return board;
}

// The tests script the server through `ranks`: `boards` holds the replies, `hold` keeps an answer
// back, and `downloads` and `playerInfos` record what was asked and uploaded, in order.
class RankPanels : public content_test::HomeMenuWorld {
 protected:
  // The boards differ in length (2, 3, 5) and in the player's rank (4, 0, -1), so a list or
  // player's row filled from the wrong board shows up. Each call replaces all three, which also
  // undoes a failure set up earlier.
  void AllBoards() {
    ranks.boards[eRankType::Arena] = Board(2, 4);
    ranks.boards[eRankType::Distance] = Board(3, 0);
    ranks.boards[eRankType::Score] = Board(5, -1);
  }
  // The shown rows of a board's list, each "place|name|score|medal shown".
  static std::vector<std::string> Rows(const ScrollMove& list) {
    std::vector<std::string> out;
    for (engine::Transform* t : list.gridRect->children()) {
      // Inactive children are left out, so an empty result means that no row is showing, not that
      // the list has no children.
      if (!t->entity().activeSelf()) continue;
      const auto* row = t->entity().Get<SetRankInfo>();
      // A child without the row component or its place text is not a row, and its texts must not
      // be read.
      if (!row || !row->_Rank) continue;
      out.push_back(row->_Rank->text() + "|" + row->_Name->text() + "|" + row->_Score->text() + "|" +
                    (row->_Rank123->entity().activeSelf() ? "medal" : "-"));
    }
    return out;
  }
  // The home screen's own editor, not the one inside the leaderboard. It needs the home scene
  // loaded, since neither lookup is checked for null.
  ChangeNamePanel& Editor() { return *engine::FindFirst<ComposeUIManager>()->ChangeName->Get<ChangeNamePanel>(); }
  // Types `name` into an editor, picks avatar `avatar` and uploads.
  void Upload(ChangeNamePanel& editor, const std::string& name, int avatar) {
    FieldOf(editor.InputName.Get())->SetText(name);
    // Cells are named by avatar number, so 4 ticks the cell "4". A number without a cell leaves
    // the present choice alone.
    for (engine::Transform* cell : editor.HeadIconParent->transform().children())
      if (cell->entity().name() == std::to_string(avatar)) cell->entity().Get<engine::ui::Toggle>()->SetIsOn(true);
    editor.UploadName();
    rt.StepFrames(3);
  }
};

TEST_F(RankPanels, RankOpensTheThreeBoardsInTurnWithMedalsAndThePlayersRow) {
  AllBoards();
  Home([](SaveDataCom& s) {
    s.PlayerName = "Ann";
    s.HeadIcon = 3;
  });
  auto* panel = Open<RankPanel>(ComPanelType::RankPanel);
  ASSERT_NE(panel, nullptr);
  // The vectors are compared in order, so this also shows that each board was asked for just once.
  EXPECT_EQ(ranks.downloads, (Downloads{eRankType::Arena, eRankType::Distance, eRankType::Score}));
  EXPECT_TRUE(OnStack(panel));
  EXPECT_FALSE(Shown(panel->WaitNetwork.Get()));
  // The score board is the tab shown; the others' lists are hidden.
  EXPECT_TRUE(panel->Tog_Score->isOn());
  EXPECT_TRUE(Shown(panel->Rank_Score));
  EXPECT_FALSE(Shown(panel->Rank_Distance));
  EXPECT_FALSE(Shown(panel->Rank_Arena));
  // Places count from 1 by position and the first three have medals: the fourth entry, P3 with
  // 997, reads "4|P3|997|-".
  EXPECT_EQ(Rows(*panel->Rank_Score), (std::vector<std::string>{"1|P0|1000|medal", "2|P1|999|medal", "3|P2|998|medal",
                                                                "4|P3|997|-", "5|P4|996|-"}));
  // The player's row of the score board: no place from the server, the stored name and avatar.
  EXPECT_EQ(panel->UserRank->text(), "---");
  EXPECT_FALSE(Shown(&panel->UserRank123->entity()));
  EXPECT_EQ(panel->UserScore->text(), "77");
  // The reply said "Server"; a name already in the save wins over it.
  EXPECT_EQ(panel->UserName->text(), "Ann");
  EXPECT_EQ(panel->UserHeadIcon->sprite(), ResourceMananger::Instance()->GetHeadIcon(3));

  // The distance tab: its list and its player's row, first place with the first medal.
  panel->Tog_Distance->SetIsOn(true);
  EXPECT_TRUE(Shown(panel->Rank_Distance));
  EXPECT_FALSE(Shown(panel->Rank_Score));
  EXPECT_EQ(Rows(*panel->Rank_Distance),
            (std::vector<std::string>{"1|P0|1000|medal", "2|P1|999|medal", "3|P2|998|medal"}));
  // Rank 0 is printed as it came, not turned into 1, while the picture beside it shows first
  // place.
  EXPECT_EQ(panel->UserRank->text(), "0");
  EXPECT_TRUE(Shown(&panel->UserRank123->entity()));
  EXPECT_EQ(panel->UserRank123->sprite(), panel->Rank_First);
  panel->Tog_Arena->SetIsOn(true);
  EXPECT_EQ(panel->UserRank->text(), "4");
  EXPECT_FALSE(Shown(&panel->UserRank123->entity()));

  panel->Close();
  rt.StepSeconds(1);
  EXPECT_FALSE(OnStack(panel));
  EXPECT_TRUE(Rows(*panel->Rank_Score).empty()) << "the lists are cleared on close";
}

TEST_F(RankPanels, AFailedDownloadClosesOnlyTheLeaderboardWithTheNetworkNotice) {
  // `asked` ends with the failing board: the downloads run one after another, so a failure at
  // Distance means Score is never requested.
  struct Case {
    eRankType failing;
    Downloads asked;
  };
  const Case cases[] = {
      {eRankType::Arena, {eRankType::Arena}},
      {eRankType::Distance, {eRankType::Arena, eRankType::Distance}},
      {eRankType::Score, {eRankType::Arena, eRankType::Distance, eRankType::Score}},
  };
  Home([](SaveDataCom& s) { s.PlayerName = "Ann"; });
  // A download fails outright, or its reply reads but lacks its rows.
  for (const bool read : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(GamEnum::NameOf(c.failing) + (read ? " read without rows" : " failed"));
      // The cases share one home screen, so the board that the last case broke is put back first.
      AllBoards();
      // With `hasRows` false the board is still there to be read; erasing it leaves no board at
      // all. Both must end the same way.
      if (read)
        ranks.boards[c.failing].hasRows = false;
      else
        ranks.boards.erase(c.failing);
      ranks.downloads.clear();
      auto* charts = Open<ChartsPanel>(ComPanelType::ChartsPanel);
      // The leaderboard opened under the charts: its failure leaves the charts open.
      auto* panel = dynamic_cast<RankPanel*>(PanelManager::Instance()->PushPanel(ComPanelType::RankPanel, false));
      ASSERT_NE(panel, nullptr);
      // Pushed again after the leaderboard, so that the charts are the upper panel when the
      // failure comes. Closing whatever is on top, rather than the leaderboard itself, would fail
      // the stack checks below.
      PanelManager::Instance()->PushPanel(ComPanelType::ChartsPanel, false);
      rt.StepSeconds(1);
      EXPECT_EQ(ranks.downloads, c.asked);
      EXPECT_FALSE(OnStack(panel));
      EXPECT_TRUE(OnStack(charts));
      EXPECT_FALSE(panel->Downloading());
      EXPECT_NE(Toasts().size(), 0u) << "the network notice";
      charts->Close();
      rt.StepSeconds(3);
    }
}

TEST_F(RankPanels, ClosingTheLeaderboardStopsASlowDownload) {
  AllBoards();
  // Set before the panel opens, so the first download stays pending and the close below really
  // happens in the middle of it.
  ranks.hold = true;
  Home([](SaveDataCom& s) { s.PlayerName = "Ann"; });
  auto* panel = Open<RankPanel>(ComPanelType::RankPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Downloading());
  EXPECT_TRUE(Shown(panel->WaitNetwork.Get()));
  panel->Close();
  rt.StepSeconds(1);
  EXPECT_FALSE(panel->Downloading());
  // The held answer is let go only after the close. The next second gives it time to arrive and,
  // if the panel still listened, to start the Distance download.
  ranks.hold = false;
  rt.StepSeconds(1);
  EXPECT_EQ(ranks.downloads, Downloads{eRankType::Arena}) << "nothing is asked after the close";
  EXPECT_FALSE(OnStack(panel)) << "a late answer reopens nothing";
  EXPECT_TRUE(Toasts().empty()) << "and reports nothing";
}

TEST_F(RankPanels, ANameFromTheServerStandsOnlyWhenTheCheckPassesIt) {
  struct Case {
    const char* server;
    bool kept;
  };
  // The third name is 13 characters long and is refused for its length; the empty one is refused
  // as well.
  const Case cases[] = {{"Bob", true}, {"fuck", false}, {"ThirteenChars", false}, {"", false}};
  Home();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    // A stored name would win over the server's, so it is cleared for each case; otherwise the
    // name kept by the first case would decide the rest.
    Save().PlayerName.reset();
    auto* panel = Open<RankPanel>(ComPanelType::RankPanel);
    ASSERT_NE(panel, nullptr);
    MyPlayerData row;
    row.name = c.server;
    // The row is handed over directly, so the name rule is tested without a download having to
    // succeed.
    panel->InitUserInfo(row);
    const std::string stored = Save().PlayerName.value_or("");
    if (c.kept) {
      EXPECT_EQ(stored, c.server);
    } else {
      // rfind at position 0 is a "starts with" test. A refused name is replaced by a generated
      // one, whose number varies, so only the prefix is fixed.
      EXPECT_EQ(stored.rfind("Player", 0), 0u) << stored;
    }
    EXPECT_EQ(panel->UserName->text(), stored);
    panel->Close();
    rt.StepSeconds(1);
  }
}

TEST_F(RankPanels, TheHomeEditorNamesAPlayerWithoutOneAndUploadsItAtOnce) {
  Home([](SaveDataCom& s) {
    s.PlayerName.reset();
    s.HeadIcon = 2;
  });
  engine::FindFirst<ComposeUIManager>()->ShowChangeName();
  rt.StepFrames(3);
  ChangeNamePanel& editor = Editor();
  EXPECT_TRUE(Shown(&editor.entity()));
  const std::string name = Save().PlayerName.value_or("");
  // Fatal, because the next line cuts off six characters and parses the rest: an empty name would
  // make substr throw.
  ASSERT_EQ(name.rfind("Player", 0), 0u);
  const int number = std::stoi(name.substr(6));
  // The number lies in 500 to 1499, so "Player500" is possible and "Player1500" is not.
  EXPECT_GE(number, 500);
  EXPECT_LT(number, 1500);
  EXPECT_EQ(editor.NowName->text(), name);
  // Nothing was pressed: opening the editor alone sent the new name, once, with the saved avatar.
  EXPECT_EQ(ranks.playerInfos, (std::vector<std::pair<std::string, int>>{{name, 2}}));
  // The saved avatar is the one ticked.
  EXPECT_EQ(editor._HeadIconIndex, 2);
}

TEST_F(RankPanels, TheEditorStoresAndUploadsWhatChangedAndRefusesABannedName) {
  using Infos = std::vector<std::pair<std::string, int>>;
  struct Case {
    const char* what;
    const char* typed;
    int avatar;
    const char* name;  // stored after
    int storedAvatar;
    Infos uploaded;
    bool refused, open;
  };
  // Three outcomes are covered. A change is stored, uploaded and closes the editor; a refusal
  // stores and sends nothing and keeps it open; no change closes it without an upload. An
  // avatar-only change still uploads the current name with it.
  const Case cases[] = {
      {"a new name", "Zed", 1, "Ann", 1, {{"Zed", 1}}, false, false},
      {"a banned word", "shit", 1, "Ann", 1, {}, true, true},
      {"too long", "ThirteenChars", 1, "Ann", 1, {}, true, true},
      {"the avatar only, no name typed", "", 4, "Ann", 4, {{"Ann", 4}}, false, false},
      {"the avatar only, the current name typed", "Ann", 4, "Ann", 4, {{"Ann", 4}}, false, false},
      {"nothing changed", "Ann", 1, "Ann", 1, {}, false, false},
      {"nothing typed, nothing changed", "", 1, "Ann", 1, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Home is loaded anew with the same save for each case, so a name or avatar stored by one does
    // not reach the next.
    Home([](SaveDataCom& s) {
      s.PlayerName = "Ann";
      s.HeadIcon = 1;
    });
    ranks.playerInfos.clear();
    engine::FindFirst<ComposeUIManager>()->ShowChangeName();
    rt.StepFrames(3);
    ChangeNamePanel& editor = Editor();
    Upload(editor, c.typed, c.avatar);
    // `name` counts only when the field was empty or refused. "Zed" typed and accepted is expected
    // as "Zed"; "ThirteenChars" is refused, so "Ann" must remain.
    EXPECT_EQ(Save().PlayerName.value_or(""), c.typed[0] && !c.refused ? c.typed : c.name);
    EXPECT_EQ(Save().HeadIcon, c.storedAvatar);
    EXPECT_EQ(ranks.playerInfos, c.uploaded);
    EXPECT_EQ(Shown(editor.InvalidName.Get()), c.refused);
    EXPECT_EQ(Shown(&editor.entity()), c.open);
    // The waiting overlay must be gone in every case, including those that upload nothing.
    EXPECT_FALSE(Shown(editor.WaitNetwork.Get()));
  }
}

TEST_F(RankPanels, TheLeaderboardsEditorRedrawsThePlayersRow) {
  AllBoards();
  Home([](SaveDataCom& s) {
    s.PlayerName = "Ann";
    s.HeadIcon = 1;
  });
  auto* panel = Open<RankPanel>(ComPanelType::RankPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(&panel->ChangeNamePanel->entity()));
  panel->ShowHeadIcon();
  // This is the leaderboard's own editor, so Editor(), which finds the home screen's, would return
  // the wrong one.
  ChangeNamePanel& editor = *panel->ChangeNamePanel;
  EXPECT_TRUE(Shown(&editor.entity()));
  EXPECT_EQ(editor.NowName->text(), "Ann");
  Upload(editor, "Zed", 5);
  // One tick, on the avatar picked.
  std::vector<std::string> ticked;
  for (engine::Transform* cell : editor.HeadIconParent->transform().children())
    if (cell->Child("Image")->entity().activeSelf()) ticked.push_back(cell->entity().name());
  // The save started at avatar 1, so the old tick has to go out when 5 is picked; a leftover would
  // give two names here.
  EXPECT_EQ(ticked, std::vector<std::string>{"5"});
  // The row changes while the leaderboard stays open, without a new download being needed to show
  // the name and avatar.
  EXPECT_EQ(panel->UserName->text(), "Zed");
  EXPECT_EQ(panel->UserHeadIcon->sprite(), ResourceMananger::Instance()->GetHeadIcon(5));
  EXPECT_FALSE(Shown(&editor.entity()));
  EXPECT_TRUE(OnStack(panel));
}

}  // namespace
