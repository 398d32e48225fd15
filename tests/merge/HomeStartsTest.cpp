// The home screen's level starts (normal, rally, arena) through the loading scene, with tickets,
// locks and the first-run guide; its buttons, the side menu, the wheel's unlock and the start
// pop-ups with what the last level left to pay.
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/Configuration.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsManager.h"
#include "foundation/UIEventListener.h"
#include "shooting/levels/LevelData.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

// Panels the screen opens, each a plain panel named as its kind.
const ComPanelType kProbeKinds[] = {
    ComPanelType::TutorialPanel, ComPanelType::GoodCommentPanel, ComPanelType::StorePopPanel,
    ComPanelType::StorePanel,    ComPanelType::SelectPanel,      ComPanelType::ADGiftPanel,
    ComPanelType::RankPanel,     ComPanelType::SettingPanel,     ComPanelType::SpeedPanel,
    ComPanelType::AirDropPanel,  ComPanelType::SignInPanel,      ComPanelType::VIPPanel,
};

// Each test first shapes the save with Player(), then calls StartHome() to build the scene from
// it, and then presses buttons or calls handlers. Level starts show up in `loaded` after Frame(),
// panels in Stack() and notices in Toasts() or `offer`. A test may repeat the cycle for several
// cases, and each StartHome() replaces the objects `tips` and `offer` point to.
class HomeStartsTest : public HomeWorld {
 protected:
  // Each entry is the value of GameManager::sceneName when the loading scene was built, which is
  // the level that would come next. Tests that loop over cases clear it themselves.
  std::vector<std::string> loaded;  // the loading scene's builds
  engine::Entity* tips = nullptr;
  TipsAd* offer = nullptr;

  void SetUp() override {
    HomeWorld::SetUp();
    engine::Clock::SetIso("2026-12-18T10:00:00+01:00");
    engine::Scenes::Register("LoadingScene", [this] { loaded.push_back(GameManager::sceneName); });
    for (ComPanelType kind : kProbeKinds) {
      const std::string path = "Test/Panels/" + NameOf(kind);
      // The kind is captured by value because the builder runs later, when the demo scene asks for
      // the template and the loop variable is gone.
      engine::Templates::Register(path, [kind] {
        engine::Entity* root = engine::Entity::Create(NameOf(kind));
        root->Add<PanelBase>();
        return root;
      });
    }
  }
  void TearDown() override {
    engine::Clock::SetToSystemTime();
    HomeWorld::TearDown();
    engine::Templates::UnregisterAll();
  }

  // The demo scene with the buttons, the side menu, the name editor, the notices and the probe
  // panels in its panel list.
  void StartHome() {
    engine::Scenes::Register("demo", [this] {
      BuildDemo();
      engine::Transform& home = ui->transform();
      // The home object is off while its fields are filled and goes back on at the end, so
      // whatever runs on activation finds the buttons, the menu and the panel list in place. The
      // rally and arena buttons are not made here; BuildDemo() has to supply them.
      home.entity().SetActive(false);
      for (auto* button : {&ui->btn_Start, &ui->btn_Menu, &ui->btn_MenuClose, &ui->btn_RotateWheel, &ui->btn_Change,
                           &ui->btn_Double, &ui->btn_Shop, &ui->btn_Gift, &ui->btn_VIP, &ui->btn_Setting,
                           &ui->btn_SignIn, &ui->btn_Mission, &ui->btn_Charts, &ui->btn_Airdrop, &ui->btn_DailyAdGift,
                           &ui->btn_Rank, &ui->btn_ChangeName, &ui->btn_DistanceRace, &ui->RotateWheel_Gray})
        *button = Ui(home, "Button", {100, 100});
      ui->btn_MenuClose->Add<engine::ui::Image>();
      ui->SideMenu = Ui(home, "SideMenu", {180, 560});
      // This is the shut position of the menu. The slide test measures from it: -500 + 217 = -283
      // when open, and -500 again when closed.
      ui->SideMenu->transform().SetLocalPosition({-500, 0, 0});
      ui->ChangeName = Ui(home, "ChangeName", {600, 600});
      ui->ChangeName->SetActive(false);
      for (ComPanelType kind : kProbeKinds)
        controller->PanelList.emplace_back(engine::Templates::Get("Test/Panels/" + NameOf(kind)));
      home.entity().SetActive(true);
      Notices();
    });
    StartDemo();
  }

  // The notices: a toast template and the video offer, as the notices' template carries them.
  void Notices() {
    tips = engine::Entity::CreateWith<engine::ui::UiTransform>("TipsManager");
    // The notices' root stays off until the toast, the offer and the manager are all attached, so
    // the manager does not become active with half of its children.
    tips->SetActive(false);
    engine::Entity* toast = Ui(tips->transform(), "Item", {400, 100});
    auto* item = toast->Add<TipsItem>();
    item->tipsText = TextUi(toast->transform(), "Text");
    // The toast template must stay inactive. Toasts() searches the same root with `false` to leave
    // inactive items out; otherwise a run without a notice would still report one.
    toast->SetActive(false);
    engine::Entity* ad = Ui(tips->transform(), "TipsAd", {600, 600});
    ad->SetActive(false);
    offer = ad->Add<TipsAd>();
    tips->Add<TipsManager>();
    tips->SetActive(true);
  }

  // A press on the button as the pointer gives it.
  void Press(const engine::Ref<engine::Entity>& button) {
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(button.Get());
    engine::ui::PointerData data;
    // The relay is called directly, without any hit test, so the button's position and whatever
    // covers it play no part.
    button->Get<UIEventListener>()->OnPointerDown(data);
  }
  // The toasts shown so far, by their text.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (TipsItem* t : tips->GetAllInChildren<TipsItem>(false)) out.push_back(t->tipsText->text());
    return out;
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> out;
    // A missing manager counts as an empty stack, and empty entries are skipped, so this can be
    // called at any point of a test.
    if (PanelManager* panels = PanelManager::instance.Get())
      for (const auto& p : panels->panelBases)
        if (p) out.push_back(p->entity().name());
    return out;
  }
  bool Opened(ComPanelType kind) const {
    const std::vector<std::string> s = Stack();
    // Panels are matched by entity name, which works because every probe template names its root
    // NameOf(kind). A probe with another name would never be found.
    return std::find(s.begin(), s.end(), NameOf(kind)) != s.end();
  }
  // Lets the load happen: scene switches take effect at the end of the frame.
  void Frame() { rt.StepFrames(1); }
  const Configuration& Config() { return *GameManager::Instance()->Config; }
  // This sets up a player for whom nothing is due, so a test changes only the field it is about.
  // It must run before StartHome(), and the returned reference lets the caller set a first field
  // in the same statement. With guideDone false the guide is still running.
  SaveDataCom& Player(bool guideDone = true) {
    FreshSave(guideDone).SpaceUseList = List({});
    save().LastSignInDay = engine::DateTime::Now();
    save().LastOpenGameTime = engine::DateTime::Now();  // played today: no daily ticket refill
    // Either of these two flags left false would open the tutorial on start, as the start pop-up
    // cases show, and put an extra panel on the stack.
    save().HaveFirstFireInSelectPanel = true;
    save().HaveFirstOpenRotatePanel = true;
    return save();
  }
};

TEST_F(HomeStartsTest, StartLoadsTheLevelTablesSceneThroughTheLoadingScene) {
  Player().shootingLevel = 3;
  StartHome();
  GameManager* gm = GameManager::Instance();
  // Boss and arena values are left over on purpose: a normal start has to reset both, or the next
  // level would run in the mode of the last one.
  gm->isBossLevel = true;
  gm->LevelType = GamEnum::eLevelType::Arena;
  ui->noMoneyGuideObj->SetActive(true);
  int sceneIndex = -1;
  for (const Class::ListLevelData& row : gm->LevelData->listLevelDatas)
    if (row.Level == 3) sceneIndex = row.sceneIndex;
  // The -1 remains if the table has no row for level 3, so the test stops here instead of
  // expecting a scene named SimpleMain-1.
  ASSERT_GT(sceneIndex, 0);
  Press(ui->btn_Start);
  EXPECT_EQ(GameManager::sceneName, "SimpleMain" + std::to_string(sceneIndex));
  EXPECT_EQ(gm->LevelType, GamEnum::eLevelType::Normal);
  EXPECT_FALSE(gm->isBossLevel);
  EXPECT_TRUE(gm->isEnterGame);
  EXPECT_FALSE(ui->noMoneyGuideObj->activeSelf());
  EXPECT_TRUE(log.Contains("加载场景SimpleMain" + std::to_string(sceneIndex)));
  // The switch waits for the end of the frame, then the loading scene replaces the home scene.
  EXPECT_TRUE(loaded.empty());
  Frame();
  EXPECT_EQ(loaded, (std::vector<std::string>{"SimpleMain" + std::to_string(sceneIndex)}));
  EXPECT_EQ(engine::Scenes::ActiveName(), "LoadingScene");
}

TEST_F(HomeStartsTest, RallyAndArenaSpendATicketOrRefuseWithTheirNotice) {
  struct Case {
    const char* what;
    bool rally;
    int shootingLevel, maxGunLevel, openGunLevel, tickets;
    const char* toast;   // the notice, or none
    // Rows that show a toast or really start carry NoCoins as filler; the type is compared only
    // when the offer is open.
    TipsType offerType;  // the video offer when no toast and no start
    bool starts;
  };
  // The rows sit on both sides of each limit. Rally is refused at level 4 even with 2 tickets and
  // allowed at 5; arena is refused with gun level 7 and allowed at 8. The lock gives a toast,
  // while an unlocked mode without tickets gives the video offer.
  const Case cases[] = {
      {"rally below its level", true, 4, 1, 0, 2, "Pass more levels to unlock the rally", TipsType::NoCoins, false},
      {"rally with no ticket", true, 5, 1, 0, 0, nullptr, TipsType::NotEnoughRallyTimes, false},
      {"rally with a tampered negative count", true, 9, 1, 0, -3, nullptr, TipsType::NotEnoughRallyTimes, false},
      {"rally with one ticket", true, 5, 1, 0, 1, nullptr, TipsType::NoCoins, true},
      {"arena below its gun level", false, 1, 7, 8, 2, "Get a level 8 gun to unlock the arena", TipsType::NoCoins,
       false},
      {"arena with no ticket", false, 1, 8, 8, 0, nullptr, TipsType::NotEnoughArenaTimes, false},
      {"arena with three tickets", false, 1, 9, 8, 3, nullptr, TipsType::NoCoins, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loaded.clear();
    Player().shootingLevel = c.shootingLevel;
    save().MaxGunLevel = c.maxGunLevel;
    save().ArenaOpenGunLevel = c.openGunLevel;
    save().isOpenRally = true;
    (c.rally ? save().RallyTimes : save().ArenaTimes) = c.tickets;
    StartHome();
    GameManager* gm = GameManager::Instance();
    gm->RallyWave = 0;
    gm->isEnterGame = false;
    // The scene name is static and keeps the level of the previous case, so it is put back to tell
    // a refusal, which leaves "demo", from a start.
    GameManager::sceneName = "demo";
    Press(c.rally ? ui->btn_Rally : ui->btn_Arena);
    // The count is read before the frame ends, which shows that the ticket is spent by the press
    // itself and not by the later scene load.
    const int left = c.rally ? save().RallyTimes : save().ArenaTimes;
    if (c.toast) {
      ASSERT_EQ(Toasts().size(), 1u);
      EXPECT_NE(Toasts()[0].find(c.toast), std::string::npos) << "[" << Toasts()[0] << "]";
    } else {
      EXPECT_TRUE(Toasts().empty());
    }
    const bool offered = offer->entity().activeSelf();
    // Each case ends in exactly one of three ways: a toast, the video offer, or a start.
    EXPECT_EQ(offered, !c.starts && !c.toast);
    if (offered) {
      EXPECT_EQ(offer->_tipType, c.offerType);
    }
    Frame();
    if (!c.starts) {
      // A refusal must not touch the count, so the row with -3 tickets still has -3 afterwards.
      EXPECT_EQ(left, c.tickets);
      EXPECT_TRUE(loaded.empty());
      EXPECT_FALSE(gm->isEnterGame);
      EXPECT_EQ(GameManager::sceneName, "demo");
      continue;
    }
    EXPECT_EQ(left, c.tickets - 1);
    ASSERT_EQ(loaded.size(), 1u);
    const int first = c.rally ? Config().RallyMap : Config().ArenaMap;
    const int count = c.rally ? Config().RallyMapCount : Config().ArenaMapCount;
    const int n = std::stoi(loaded[0].substr(std::string("SimpleMain").size()));
    // Building the name again from the parsed number catches anything trailing it, which stoi
    // would silently ignore.
    EXPECT_EQ(loaded[0], "SimpleMain" + std::to_string(n));
    EXPECT_GE(n, first);
    // The range is half open: a first map of 28 with a count of 2 allows 28 and 29 but not 30.
    EXPECT_LT(n, first + count);
    EXPECT_EQ(gm->LevelType, c.rally ? GamEnum::eLevelType::Rally : GamEnum::eLevelType::Arena);
    EXPECT_EQ(gm->RallyWave, c.rally ? 1 : 0);
    EXPECT_TRUE(gm->isEnterGame);
  }
}

TEST_F(HomeStartsTest, TheModesMapsAreDrawnOverTheirWholeRangeAndOneMapIsAlwaysThatMap) {
  struct Case {
    bool rally;
    int map, count;
    std::set<int> seen;
  };
  const Case cases[] = {
      {true, 28, 2, {28, 29}},
      {false, 30, 3, {30, 31, 32}},
      {true, 28, 1, {28}},
      {false, 30, 1, {30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + " x" + std::to_string(c.count));
    std::set<int> seen;
    // Fixed seeds make the result repeatable, and 24 of them leave little room for a miss: with
    // three equally likely maps, the chance that one never appears is about 3 * (2/3)^24, or
    // 0.0002.
    for (uint64_t seed = 1; seed <= 24; ++seed) {
      engine::Random::SetSeed(seed);
      loaded.clear();
      Player().shootingLevel = 9;
      save().MaxGunLevel = 9;
      save().ArenaOpenGunLevel = 8;
      // A start spends the ticket, so every round gets a new save with one ticket for each mode.
      save().RallyTimes = save().ArenaTimes = 1;
      StartHome();
      // The range is written to the live configuration after the scene is up and just before the
      // click. Config() cannot serve here because it returns a const reference.
      Configuration& config = *GameManager::Instance()->Config;
      (c.rally ? config.RallyMap : config.ArenaMap) = c.map;
      (c.rally ? config.RallyMapCount : config.ArenaMapCount) = c.count;
      if (c.rally)
        ui->RallayClick();
      else
        ui->ArenaClick();
      Frame();
      ASSERT_EQ(loaded.size(), 1u);
      // "SimpleMain" has 10 characters, so the map number starts at index 10.
      seen.insert(std::stoi(loaded[0].substr(10)));
    }
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(HomeStartsTest, TheFirstRunGuideStartsWithANormalLevelAndThenHoldsEveryStart) {
  // A new player at step 0: the start button starts the guide's first level.
  Player(false).NowStep = 0;
  save().RallyTimes = 3;
  StartHome();
  Press(ui->btn_Start);
  EXPECT_EQ(save().NowStep, 1);
  Frame();
  EXPECT_EQ(loaded.size(), 1u);

  // At step 1 and later, with the guide not done, no handler starts anything.
  for (int step : {1, 2, 7}) {
    SCOPED_TRACE(step);
    loaded.clear();
    Player(false).NowStep = step;
    // Level, gun and tickets are all good enough for rally and arena, so the unfinished guide is
    // the only thing that can hold the starts back.
    save().shootingLevel = 9;
    save().MaxGunLevel = save().ArenaOpenGunLevel = 8;
    save().RallyTimes = save().ArenaTimes = 3;
    StartHome();
    // The handlers are called directly, so the guide check has to sit in them and not only in the
    // button wiring.
    ui->ClickStartGame();
    ui->RallayClick();
    ui->ArenaClick();
    Frame();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(save().NowStep, step);
    EXPECT_EQ(save().RallyTimes, 3);
    EXPECT_EQ(save().ArenaTimes, 3);
    EXPECT_TRUE(Toasts().empty());
  }
}

TEST_F(HomeStartsTest, GuardedButtonsWaitForTheGuideAndOpenTheirPanelsAfterIt) {
  struct Case {
    // A member pointer names the button without holding it. StartHome() builds a new screen for
    // each case, and a stored entity reference would belong to the old one.
    engine::Ref<engine::Entity> ComposeUIManager::*button;
    ComPanelType kind;
    bool gated;
  };
  const Case cases[] = {
      {&ComposeUIManager::btn_Change, ComPanelType::SelectPanel, false},
      {&ComposeUIManager::btn_DailyAdGift, ComPanelType::ADGiftPanel, false},
      {&ComposeUIManager::btn_Rank, ComPanelType::RankPanel, false},
      {&ComposeUIManager::btn_Shop, ComPanelType::StorePanel, true},
      {&ComposeUIManager::btn_Double, ComPanelType::SpeedPanel, true},
      {&ComposeUIManager::btn_Setting, ComPanelType::SettingPanel, true},
      {&ComposeUIManager::btn_Airdrop, ComPanelType::AirDropPanel, true},
      {&ComposeUIManager::btn_SignIn, ComPanelType::SignInPanel, true},
      {&ComposeUIManager::btn_VIP, ComPanelType::VIPPanel, true},
  };
  for (bool guideDone : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(NameOf(c.kind) + (guideDone ? " after the guide" : " during the guide"));
      Player(guideDone);
      StartHome();
      // The guide's own pop-up stands on the stack while it runs; only the button's panel counts.
      Press(ui->*(c.button));
      // A button that is not gated opens its panel in both passes, a gated one only in the second:
      // SelectPanel opens during the guide, StorePanel does not.
      EXPECT_EQ(Opened(c.kind), guideDone || !c.gated);
    }
}

TEST_F(HomeStartsTest, ButtonsWithoutTheirPanelOpenNothingAndSayWhichIsMissing) {
  Player();
  StartHome();
  const std::pair<engine::Ref<engine::Entity> ComposeUIManager::*, const char*> missing[] = {
      {&ComposeUIManager::btn_Mission, "MissionPanel"},
      {&ComposeUIManager::btn_Charts, "ChartsPanel"},
      {&ComposeUIManager::btn_RotateWheel, "RotateWheelPanel"},
      {&ComposeUIManager::btn_Gift, "TimePropPanel"},
  };
  for (const auto& [button, name] : missing) {
    SCOPED_TRACE(name);
    log.Clear();
    engine::Entity* e = (ui->*button).Get();
    // The wheel and gift buttons are off below player level 5, so the button is switched on
    // whatever level the save has.
    e->SetActive(true);
    const std::vector<std::string> before = Stack();
    Press(ui->*button);
    // The whole stack is compared, not just the missing kind, so a different panel opened in its
    // place would fail too.
    EXPECT_EQ(Stack(), before);
    EXPECT_TRUE(log.Contains(std::string("no panel template named ") + name));
  }
  // The race button never does anything.
  log.Clear();
  const std::vector<std::string> before = Stack();
  Press(ui->btn_DistanceRace);
  EXPECT_EQ(Stack(), before);
  Frame();
  EXPECT_TRUE(loaded.empty());
}

TEST_F(HomeStartsTest, NoButtonReactsWhileTheClickGateIsClosed) {
  Player();
  save().RallyTimes = 3;
  save().shootingLevel = 9;
  StartHome();
  // The gate is closed only after the start. Level 9 and 3 tickets would allow the rally, so the
  // gate alone explains why nothing happens and no ticket is spent.
  GameManager::Instance()->isCanClick = false;
  for (auto* button : {&ui->btn_Start, &ui->btn_Rally, &ui->btn_Change, &ui->btn_Shop, &ui->btn_Menu}) Press(*button);
  Frame();
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(Opened(ComPanelType::SelectPanel));
  EXPECT_FALSE(Opened(ComPanelType::StorePanel));
  EXPECT_FALSE(ui->isOpen);
  EXPECT_EQ(save().RallyTimes, 3);
}

TEST_F(HomeStartsTest, OpeningAPanelHidesTheNameEditor) {
  // The editor made in StartHome() is a bare object without its panel component, so this message
  // is expected; the object still has to open and hide.
  const ExpectFaults declared{"ComposeUIManager: the name editor has no ChangeNamePanel"};
  Player();
  StartHome();
  Press(ui->btn_ChangeName);
  EXPECT_TRUE(ui->ChangeName->activeSelf());
  Press(ui->btn_Change);
  EXPECT_TRUE(Opened(ComPanelType::SelectPanel));
  EXPECT_FALSE(ui->ChangeName->activeSelf());
}

TEST_F(HomeStartsTest, TheSideMenuSlidesOutAndBackAndRefusesToCloseWhileSliding) {
  Player();
  StartHome();
  engine::Transform& menu = ui->SideMenu->transform();
  auto* backdrop = ui->btn_MenuClose->Get<engine::ui::Image>();
  EXPECT_FALSE(ui->SideMenu->activeSelf());
  EXPECT_FALSE(ui->btn_MenuClose->activeSelf());

  Press(ui->btn_Menu);
  EXPECT_TRUE(ui->isOpen);
  // MenuIsOpen is true while a slide is running, in either direction, and false once it has ended.
  // isOpen is the state itself and flips at the press.
  EXPECT_TRUE(ui->MenuIsOpen);
  EXPECT_TRUE(ui->SideMenu->activeSelf());
  EXPECT_TRUE(ui->btn_MenuClose->activeSelf());
  // The slide is cut in two: at 0.1 s it is still running, and after 0.15 s more it has finished.
  // Presses made between the two must change nothing.
  rt.StepSeconds(0.1f);
  // Still sliding: a second tap and the backdrop are refused.
  Press(ui->btn_Menu);
  Press(ui->btn_MenuClose);
  EXPECT_TRUE(ui->isOpen);
  rt.StepSeconds(0.15f);
  EXPECT_FALSE(ui->MenuIsOpen);
  EXPECT_NEAR(menu.localPosition().x, -500 + 217, 0.01);
  EXPECT_NEAR(backdrop->color().a, 80.0f / 255.0f, 1e-4);

  // Open: the backdrop closes it.
  Press(ui->btn_MenuClose);
  EXPECT_FALSE(ui->isOpen);
  EXPECT_TRUE(ui->MenuIsOpen);
  rt.StepSeconds(0.25f);
  EXPECT_FALSE(ui->MenuIsOpen);
  EXPECT_NEAR(menu.localPosition().x, -500, 0.01);
  // The backdrop and the menu are both off once the closing slide has ended. A backdrop left on
  // would remain over the screen even at alpha 0.
  EXPECT_FALSE(ui->btn_MenuClose->activeSelf());
  EXPECT_FALSE(ui->SideMenu->activeSelf());
  EXPECT_NEAR(backdrop->color().a, 0, 1e-4);

  // A menu panel's button closes the menu after opening its panel.
  Press(ui->btn_Menu);
  rt.StepSeconds(0.25f);
  Press(ui->btn_Setting);
  EXPECT_TRUE(Opened(ComPanelType::SettingPanel));
  EXPECT_FALSE(ui->isOpen);
  rt.StepSeconds(0.25f);
  EXPECT_NEAR(menu.localPosition().x, -500, 0.01);

  // Before the guide is done the menu stays shut.
  Player(false);
  StartHome();
  Press(ui->btn_Menu);
  EXPECT_FALSE(ui->isOpen);
  EXPECT_FALSE(ui->SideMenu->activeSelf());
}

TEST_F(HomeStartsTest, TheWheelAndTheTimeItemsComeWithPlayerLevelFive) {
  Player().PlayerLevel = 4;
  StartHome();
  EXPECT_FALSE(ui->btn_RotateWheel->activeSelf());
  EXPECT_TRUE(ui->RotateWheel_Gray->activeSelf());
  EXPECT_FALSE(ui->btn_Gift->activeSelf());
  save().PlayerLevel = 5;
  // The level goes into the save before the broadcast because the event carries no level, only the
  // experience value and whether a level was gained.
  ComEventCenter::Broadcast<float, bool>(ComEventTypeEnum::FreshExp, 0.0f, true);
  EXPECT_TRUE(ui->btn_RotateWheel->activeSelf());
  EXPECT_FALSE(ui->RotateWheel_Gray->activeSelf());
  EXPECT_TRUE(ui->btn_Gift->activeSelf());
  // A level-up that is no level-up leaves them.
  save().PlayerLevel = 4;
  // With `false` the handler must leave the unlocks alone. Checking the level again at this point
  // would find 4 and hide the wheel.
  ComEventCenter::Broadcast<float, bool>(ComEventTypeEnum::FreshExp, 0.5f, false);
  EXPECT_TRUE(ui->btn_RotateWheel->activeSelf());
}

TEST_F(HomeStartsTest, StartPopUpsFollowTheGuideTheRatingAndTheStoreOffer) {
  struct Case {
    const char* what;
    // These are plain function pointers, so the lambdas cannot capture anything and receive the
    // save and the manager as arguments.
    void (*change)(SaveDataCom&, GameManager&);
    bool tutorial, rating, store;
  };
  const Case cases[] = {
      {"nothing due", [](SaveDataCom&, GameManager&) {}, false, false, false},
      {"the guide not done", [](SaveDataCom& s, GameManager&) { s.HaveComputeEnterGame = false; }, true, false, false},
      {"the select panel's first fire not seen",
       [](SaveDataCom& s, GameManager&) { s.HaveFirstFireInSelectPanel = false; }, true, false, false},
      {"the wheel's first opening not seen", [](SaveDataCom& s, GameManager&) { s.HaveFirstOpenRotatePanel = false; },
       true, false, false},
      {"past the rating level", [](SaveDataCom& s, GameManager&) { s.shootingLevel = 6; }, false, true, false},
      {"at the rating level", [](SaveDataCom& s, GameManager&) { s.shootingLevel = 5; }, false, false, false},
      {"rated already",
       [](SaveDataCom& s, GameManager&) {
         s.shootingLevel = 6;
         s.HaveShowGoodComment = true;
       },
       false, false, false},
      {"the next card affordable", [](SaveDataCom& s, GameManager&) { s.CoinsNum = 1e12; }, false, false, true},
      {"the store offer had its chance this launch",
       [](SaveDataCom& s, GameManager& gm) {
         // The coins would bring the offer up, as in the row before, so only the flag set below
         // can hold it back.
         s.CoinsNum = 1e12;
         gm.isShowPopStore = true;
       },
       false, false, false},
      {"both card series complete",
       [](SaveDataCom& s, GameManager&) {
         // The price cannot be the obstacle with this many coins; the offer stays away because
         // neither series has a next card at level 1000.
         s.CoinsNum = 1e300;
         s.Card1Level = s.Card2Level = 1000;
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player();
    GameManager* gm = GameManager::Instance();
    // The manager outlives the scene and every start leaves this flag true, so without the reset
    // only the first case could show the store offer.
    gm->isShowPopStore = false;
    c.change(save(), *gm);
    StartHome();
    // The chance is used up by the start itself, even when no offer was due.
    EXPECT_TRUE(gm->isShowPopStore);
    EXPECT_EQ(Opened(ComPanelType::TutorialPanel), c.tutorial);
    EXPECT_EQ(Opened(ComPanelType::StorePopPanel), c.store);
    EXPECT_FALSE(Opened(ComPanelType::GoodCommentPanel));  // a second later
    rt.StepSeconds(1.05f);
    EXPECT_EQ(Opened(ComPanelType::GoodCommentPanel), c.rating);
    // Showing the rating panel also sets the flag in the save, which keeps it from coming back.
    // The "rated already" row starts with the flag set and so ends with it, though no panel opens.
    EXPECT_EQ(save().HaveShowGoodComment, c.rating || std::string(c.what) == "rated already");
  }
}

TEST_F(HomeStartsTest, TheGuidePopUpOpensWithoutItsEnterStep) {
  Player(false);
  StartHome();
  ASSERT_TRUE(Opened(ComPanelType::TutorialPanel));
  PanelBase* guide = PanelManager::Instance()->GetUI(ComPanelType::TutorialPanel);
  EXPECT_EQ(guide->RunningScaleTweens(), 0u);  // no open animation: no enter
}

TEST_F(HomeStartsTest, WhatTheLevelLeftIsPaidThroughTheRewardPanelOnReturn) {
  struct Case {
    const char* what;
    bool hasDiamonds;
    int diamonds;
    bool hasCoins;
    double coins;
    int pendingDiamonds;
    double pendingCoins;
  };
  const Case cases[] = {
      {"nothing left", false, 7, false, 500, 0, 0},
      {"diamonds and coins", true, 7, true, 1234.5, 7, 1234.5},
      {"only coins", false, 7, true, 99, 0, 99},
      {"a negative diamond count", true, -4, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<int, double>> sent;
    Player();
    GameManager* gm = GameManager::Instance();
    gm->isGetDiamondInLevel = c.hasDiamonds;
    gm->DiamondFromLevel = c.diamonds;
    gm->isGetGoldFromLevel = c.hasCoins;
    gm->GoldFromLevel = c.coins;
    struct Spy : engine::Component {
      std::vector<std::pair<int, double>>* out = nullptr;
      void Got(int d, double g) { out->emplace_back(d, g); }
    };
    engine::Entity* spyEntity = engine::Entity::Create("Spy");
    // The spy has to outlive the scene change in StartHome(), since the event it waits for is sent
    // during that start. For the same reason it is registered beforehand.
    engine::KeepAcrossScenes(spyEntity);
    auto* spy = spyEntity->Add<Spy>();
    spy->out = &sent;
    ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, CallBack<int, double>(spy, &Spy::Got));
    StartHome();
    // One reward event on every return, also when nothing was left.
    ASSERT_EQ(sent.size(), 1u);
    // The event carries the raw amount, so -4 arrives as -4. The home screen turns it down, and
    // DiamondCount stays 0 in that row.
    EXPECT_EQ(sent[0].first, c.hasDiamonds ? c.diamonds : 0);
    EXPECT_DOUBLE_EQ(sent[0].second, c.hasCoins ? c.coins : 0);
    EXPECT_FALSE(gm->isGetDiamondInLevel);
    EXPECT_FALSE(gm->isGetGoldFromLevel);
    EXPECT_EQ(gm->GoldFromLevel, c.hasCoins ? 0 : c.coins);  // a flag not raised leaves its amount
    // Only a positive amount that was handed over is zeroed: 7 becomes 0, while -4 stays although
    // its flag is cleared.
    EXPECT_EQ(gm->DiamondFromLevel, c.hasDiamonds && c.diamonds > 0 ? 0 : c.diamonds);
    // The home screen holds the pair for the reward panel.
    EXPECT_EQ(controller->DiamondCount, c.pendingDiamonds);
    EXPECT_DOUBLE_EQ(controller->CoinCount, c.pendingCoins);
    // The listeners are dropped before the spy is destroyed, so the event centre does not keep a
    // callback to a component that is gone.
    ComEventCenter::Clear();
    engine::Destroy(spyEntity);
    controller->DiamondCount = 0;
    controller->CoinCount = 0;
  }
}

TEST_F(HomeStartsTest, AnArenaGunWonIsQueuedBehindTheEarlierOnes) {
  Player().ExtraGuns = std::vector<int>{4, 9};
  GameManager::Instance()->RewardGunInArena = 12;
  StartHome();
  // -1 means that no gun is waiting. Resetting it keeps the same win from being queued again on
  // the next return.
  EXPECT_EQ(GameManager::Instance()->RewardGunInArena, -1);
  // The delivery took the queue's head onto the board; the arena gun waits at the back.
  ASSERT_TRUE(save().ExtraGuns.has_value());
  ASSERT_FALSE(save().ExtraGuns->empty());
  // The queue {4, 9} becomes {4, 9, 12}, and the delivery takes from the front, so 12 must still
  // be last.
  EXPECT_EQ(save().ExtraGuns->back(), 12);

  // A save without the queue gets one.
  Player().ExtraGuns.reset();
  // Gun 0 is a real win, not an empty value; a check for "greater than 0" would lose it.
  GameManager::Instance()->RewardGunInArena = 0;
  StartHome();
  EXPECT_EQ(GameManager::Instance()->RewardGunInArena, -1);
  // Only the queue's existence is checked, because its single gun may already have been delivered
  // to the board.
  ASSERT_TRUE(save().ExtraGuns.has_value());
}

}  // namespace
}  // namespace home_test
