// The shooting panel manager on the first shooting scene: the shooting screen opened as the level
// begins, panels made once per kind and reused, closed, removed, and made afresh for the next
// level; kinds without a panel template open nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/ResourceMananger.h"
#include "shooting/play/GameOverPanel.h"
#include "shooting/play/UIbBasicHelp.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingWorld.h"

using GamEnum::PanelType;
using shooting_test::World;

namespace {

// A panel that notes its openings and closings.
class NotingPanel : public UIbBasicHelp {
 public:
  // The counts belong to the instance, so they also show whether a panel was reused: one made
  // afresh would start again at zero.
  int opens = 0, closes = 0;
  void OPenPnael() override {
    UIbBasicHelp::OPenPnael();
    ++opens;
  }
  void ClosePanel() override {
    UIbBasicHelp::ClosePanel();
    ++closes;
  }
};

// Gives a kind a panel template of its own.
void RegisterNotingPanel(PanelType kind) {
  // Works in two steps: the builder is registered under a test path, then the kind's entry in
  // UiDic is pointed at the resulting template, which is where OpenPanel finds it. Call it before
  // the kind is first opened, since a panel that already exists is reused and the new template
  // would not be consulted.
  const std::string path = "Test/" + GamEnum::NameOf(kind);
  engine::Templates::Register(path, [kind] {
    // The object is named after its kind so that Count can find it by that name.
    engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(GamEnum::NameOf(kind));
    e->Add<NotingPanel>();
    return e;
  });
  ResourceMananger::Instance()->UiDic[kind] = engine::Templates::Get(path);
}

// Scene objects of that name, shown or hidden.
int Count(const std::string& name) {
  int n = 0;
  // Hidden panels are searched too, because closing only deactivates them. A template bears the
  // same name as the panels made from it and must be skipped, or one open panel could count as
  // two; objects already marked destroyed are skipped for the same reason.
  for (engine::Transform* t : engine::FindAll<engine::Transform>(true))
    if (t->entity().name() == name && !t->entity().isTemplate() && !t->entity().isDestroyed()) ++n;
  return n;
}

class ShootingPanels : public ::testing::Test {
 protected:
  // The manager is looked up only after the load, and a failed assertion here keeps the test body
  // from running with null pointers.
  void SetUp() override {
    player = w.Load();
    ASSERT_NE(player, nullptr);
    ui = UIManager::_instance.Get();
    ASSERT_NE(ui, nullptr);
    w.Frames(6);
  }
  // Looks the screen up on every call instead of keeping it, since a new level replaces it. Null
  // if the kind has no panel.
  UIbBasic* Screen() const { return ui->PanelOf(PanelType::MainUI); }

  World w;
  // Neither pointer owns its object. The player goes with its scene, so after a second load or a
  // DestroyNow this one must not be dereferenced.
  Player* player = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(ShootingPanels, TheLevelOpensItsScreenUnderThePlayersCanvas) {
  UIbBasic* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(dynamic_cast<ShootingUI*>(screen), player->ShootUI.Get());
  EXPECT_EQ(screen->PanelType, PanelType::MainUI);
  EXPECT_EQ(ui->panelType, PanelType::MainUI);
  EXPECT_TRUE(ui->isGetPlayerCam);
  EXPECT_EQ(screen->transform().parent(), &player->uiCanvas->transform());
  EXPECT_TRUE(screen->entity().activeInHierarchy());
  EXPECT_EQ(ui->UIDic.size(), 1u);
}

TEST_F(ShootingPanels, EachKindIsMadeOnceAndReopenedReused) {
  RegisterNotingPanel(PanelType::TryAgainUI);
  UIbBasic* screen = Screen();
  ui->OpenPanel(PanelType::MainUI);
  EXPECT_EQ(Screen(), screen) << "the same screen, opened again";
  ui->OpenPanel(PanelType::TryAgainUI);
  auto* tryAgain = dynamic_cast<NotingPanel*>(ui->PanelOf(PanelType::TryAgainUI));
  ASSERT_NE(tryAgain, nullptr);
  EXPECT_EQ(tryAgain->opens, 1);
  EXPECT_TRUE(screen->entity().activeSelf()) << "opened over the screen, which stays";
  EXPECT_EQ(ui->panelType, PanelType::TryAgainUI);
  ui->ClosePnael(PanelType::TryAgainUI);
  EXPECT_FALSE(tryAgain->entity().activeSelf());
  EXPECT_EQ(tryAgain->closes, 2) << "closed as the current panel, then as the named one";
  ui->OpenPanel(PanelType::TryAgainUI);
  EXPECT_EQ(ui->PanelOf(PanelType::TryAgainUI), tryAgain);
  // The count has gone from 1 to 2 on the same object, so the second opening ran the panel's own
  // opening code again rather than just showing it.
  EXPECT_EQ(tryAgain->opens, 2);
  EXPECT_TRUE(tryAgain->entity().activeSelf());
  w.Frames(1);
  EXPECT_EQ(Count("TryAgainUI"), 1);
  EXPECT_EQ(Count("MainUI"), 1);
}

// The game-over panel, which the game never asks for, opens from its template as the two end-of-
// level panels do: over the screen, showing the face of a level not won.
TEST_F(ShootingPanels, TheEndPanelsOpenOverTheScreenTheGameOverOneWithItsFace) {
  // The panels are opened one over another without closing, and each opening must still make its
  // own kind the current one.
  for (PanelType kind : {PanelType::GameOverPanel, PanelType::TryAgainUI, PanelType::LevelUpGiveCoinPanel}) {
    SCOPED_TRACE(GamEnum::NameOf(kind));
    ui->OpenPanel(kind);
    ASSERT_NE(ui->PanelOf(kind), nullptr);
    EXPECT_EQ(ui->panelType, kind);
    EXPECT_EQ(ui->PanelOf(kind)->transform().parent(), &player->uiCanvas->transform());
  }
  w.Frames(1);
  auto* over = dynamic_cast<GameOverPanel*>(ui->PanelOf(PanelType::GameOverPanel));
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(over->OverImage && over->VictoryImage);
  EXPECT_TRUE(over->OverImage->entity().activeSelf());
  EXPECT_FALSE(over->VictoryImage->entity().activeSelf());
}

TEST_F(ShootingPanels, ATemplateThatIsNoPanelOpensNothing) {
  const ExpectFaults declared{"UIManager: the template of GameOverPanel is no panel"};
  engine::Templates::Register("Test/Picture", [] { return engine::Entity::Create("Picture"); });
  ResourceMananger::Instance()->UiDic[PanelType::GameOverPanel] = engine::Templates::Get("Test/Picture");
  // The capture starts just before the opening, so the error it finds comes from that call and not
  // from the set-up.
  engine::LogCapture log;
  ui->OpenPanel(PanelType::GameOverPanel);
  EXPECT_TRUE(log.ContainsError("is no panel"));
  EXPECT_EQ(ui->PanelOf(PanelType::GameOverPanel), nullptr);
  // The picture made from the template must not stay behind in the scene once it is rejected.
  // Count ignores the template itself, which has the same name.
  EXPECT_EQ(Count("Picture"), 0);
}

TEST_F(ShootingPanels, ClosingReopensTheInputUnlessThePlayerRuns) {
  struct Case {
    const char* name;
    PanelType kind;
    bool running;
    bool screenShown, gateClosed;
  };
  const std::vector<Case> cases = {
      {"the current screen closes", PanelType::MainUI, false, false, false},
      {"a kind never opened only reopens input", PanelType::TryAgainUI, false, true, false},
      {"while running the gate stays closed", PanelType::MainUI, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an open screen because the one before may have closed it; without this
    // the second case would find the screen hidden.
    ui->OpenPanel(PanelType::MainUI);
    player->_isRunning = c.running;
    // The gate is shut on purpose before closing, so an open gate afterwards can only be the work
    // of ClosePnael. In the third case the player runs, so the screen closes but the gate stays
    // shut.
    player->HandleInput(true);
    ui->ClosePnael(c.kind);
    EXPECT_EQ(Screen()->entity().activeSelf(), c.screenShown);
    EXPECT_EQ(player->handleInput(), c.gateClosed);
  }
}

TEST_F(ShootingPanels, CloseAllAndRemove) {
  RegisterNotingPanel(PanelType::TryAgainUI);
  ui->OpenPanel(PanelType::TryAgainUI);
  // Closing everything hides the panels but keeps them registered: PanelOf still returns the
  // hidden one below. RemovePanel, in contrast, makes the manager forget the panel at once.
  ui->ClsoeUsePanel();
  EXPECT_FALSE(Screen()->entity().activeSelf());
  EXPECT_FALSE(ui->PanelOf(PanelType::TryAgainUI)->entity().activeSelf());
  ui->RemovePanel(PanelType::TryAgainUI);
  EXPECT_EQ(ui->PanelOf(PanelType::TryAgainUI), nullptr);
  // The object itself is checked a frame later than the registration, as its destruction may wait
  // for the end of the frame.
  w.Frames(1);
  EXPECT_EQ(Count("TryAgainUI"), 0);
  ui->RemovePanel(PanelType::TryAgainUI);  // no longer registered: nothing
  ui->OpenPanel(PanelType::TryAgainUI);
  EXPECT_NE(ui->PanelOf(PanelType::TryAgainUI), nullptr) << "made afresh";
}

TEST_F(ShootingPanels, TheNextLevelMakesItsScreenAfreshUnderItsOwnCanvas) {
  UIManager* kept = ui;
  // A Ref reads null once its object is destroyed, so it can be asked after the reload; a raw
  // pointer would dangle.
  engine::Ref<UIbBasic> oldScreen = Screen();
  Player* next = w.Load();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, player);
  EXPECT_EQ(UIManager::_instance.Get(), kept) << "one manager for the run";
  EXPECT_EQ(engine::FindAll<UIManager>().size(), 1u);
  EXPECT_EQ(oldScreen.Get(), nullptr) << "the screen went with its scene";
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->transform().parent(), &next->uiCanvas->transform());
  EXPECT_EQ(next->ShootUI.Get(), dynamic_cast<ShootingUI*>(Screen()));
}

TEST_F(ShootingPanels, WithoutAPlayerNewPanelsHangUnderTheManager) {
  RegisterNotingPanel(PanelType::LevelUpGiveCoinPanel);
  // The player is destroyed immediately rather than at the end of the frame, so the manager
  // already finds none when the next line opens the panel.
  engine::DestroyNow(&player->entity());
  ui->OpenPanel(PanelType::LevelUpGiveCoinPanel);
  EXPECT_FALSE(ui->isGetPlayerCam);
  UIbBasic* panel = ui->PanelOf(PanelType::LevelUpGiveCoinPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform().parent(), &ui->transform());
  ui->ClosePnael(PanelType::LevelUpGiveCoinPanel);  // no player to reopen: nothing more
  EXPECT_FALSE(panel->entity().activeSelf());
}

}  // namespace
