// The settings panel and the two developer panels from their real templates on the home screen:
// the sound and vibration switches, the twenty taps to the back door, its password, diamonds
// typed in, the frame-rate text it creates, and the level set-up's choices.
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/ShowFPS.h"
#include "merge/ComposeUIManager.h"
#include "panels/BackDoorPanel.h"
#include "panels/ConfigPanel.h"
#include "panels/SettingPanel.h"
#include "tests/content/HomeMenuWorld.h"

namespace {

class DeveloperPanels : public content_test::HomeMenuWorld {
 protected:
  // Opens the settings, taps twenty times and returns the panel on top, or null if that is not the
  // back door. It also works after the door was closed: the first tap past the twentieth opens it,
  // and the rest find it on top and do nothing.
  BackDoorPanel* BackDoor() {
    auto* settings = Open<SettingPanel>(ComPanelType::SettingPanel);
    if (!settings) return nullptr;
    for (int tap = 0; tap < 20; ++tap) settings->CountTap();
    rt.StepSeconds(1);
    return dynamic_cast<BackDoorPanel*>(PanelManager::Instance()->GetPopPeek());
  }
};

TEST_F(DeveloperPanels, TheSoundSwitchSilencesBothAndTheVibrationSwitchFlips) {
  Home([](SaveDataCom& s) {
    s.MuteEffect = false;
    s.VibrateState = true;
  });
  auto* panel = Open<SettingPanel>(ComPanelType::SettingPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->onObj.Get()));
  EXPECT_FALSE(Shown(panel->offObj.Get()));
  EXPECT_TRUE(Shown(panel->vibrateOnObj.Get()));
  // Only the prefix is checked, so a new version number does not break the test.
  EXPECT_EQ(panel->versonText->text().rfind("Version:", 0), 0u) << panel->versonText->text();
  panel->ClickSound();
  // The save holds "muted", the opposite of what the picture shows: `MuteEffect` true goes with
  // the "off" object.
  EXPECT_TRUE(Save().MuteEffect);
  EXPECT_FALSE(Shown(panel->onObj.Get()));
  EXPECT_TRUE(Shown(panel->offObj.Get()));
  panel->ClickVibrate();
  // `VibrateState` runs the other way from `MuteEffect`: true means on, so one press from true
  // stores false.
  EXPECT_FALSE(Save().VibrateState);
  EXPECT_TRUE(Shown(panel->vibrateOffObj.Get()));
  EXPECT_FALSE(Shown(panel->vibrateOnObj.Get()));
  // A second press shows that the button flips the state instead of only muting.
  panel->ClickSound();
  EXPECT_FALSE(Save().MuteEffect);
  EXPECT_TRUE(Shown(panel->onObj.Get()));
}

TEST_F(DeveloperPanels, TheTwentiethTapOpensTheBackDoorAndLaterTapsOnlyWhenItIsNotOnTop) {
  Home();
  auto* settings = Open<SettingPanel>(ComPanelType::SettingPanel);
  ASSERT_NE(settings, nullptr);
  for (int tap = 0; tap < 19; ++tap) settings->CountTap();
  rt.StepSeconds(1);
  EXPECT_EQ(PanelManager::Instance()->GetPopPeek(), settings) << "19 taps open nothing";
  settings->CountTap();
  rt.StepSeconds(1);
  auto* door = dynamic_cast<BackDoorPanel*>(PanelManager::Instance()->GetPopPeek());
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(Shown(door->passwPanel.Get()));
  // Tap 21. The count is already past twenty, so only the door being on top holds it back.
  settings->CountTap();
  rt.StepSeconds(1);
  EXPECT_EQ(PanelManager::Instance()->GetPopPeek(), door) << "the back door on top: the tap does nothing";
  door->Close();
  rt.StepSeconds(1);
  settings->CountTap();
  rt.StepSeconds(1);
  // The same object comes back, so closing the door does not replace it.
  EXPECT_EQ(PanelManager::Instance()->GetPopPeek(), door) << "the 22nd tap opens it again";
}

TEST_F(DeveloperPanels, OnlyTheExactPasswordLiftsTheOverlayAndShowsTheLevelSetUp) {
  Home([](SaveDataCom& s) { s.DiamondNum = 10; });
  BackDoorPanel* door = BackDoor();
  ASSERT_NE(door, nullptr);
  // Fetched before any password is tried, so its hidden state can be checked after each wrong one.
  engine::Entity* config = engine::FindFirst<ComposeUIManager>()->btnConfig.Get();
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(config->activeSelf());
  // The wrong entries are nothing, another letter case, one character short, one too many and a
  // leading space, so the comparison neither trims nor ignores case nor accepts a prefix.
  for (const char* wrong : {"", "qz8640975586", "QZ864097558", "QZ86409755866", " QZ8640975586"}) {
    door->passwInp->SetText(wrong);
    door->CheckPassW();
    EXPECT_TRUE(Shown(door->passwPanel.Get())) << wrong;
    EXPECT_FALSE(config->activeSelf()) << wrong;
  }
  EXPECT_EQ(Save().DiamondNum, 10) << "a wrong password changes nothing";
  door->passwInp->SetText("QZ8640975586");
  door->CheckPassW();
  EXPECT_FALSE(Shown(door->passwPanel.Get()));
  EXPECT_TRUE(config->activeSelf());
  // Closed and opened again in the same scene: no overlay.
  door->Close();
  rt.StepSeconds(1);
  // It must be the same panel as before, still unlocked, so the password is needed only once while
  // the scene lasts.
  ASSERT_EQ(BackDoor(), door);
  EXPECT_FALSE(Shown(door->passwPanel.Get()));
}

TEST_F(DeveloperPanels, TypedDiamondsAddTakeAndSaturate) {
  struct Case {
    int before;
    const char* typed;
    int after;
  };
  // Text that is no number, or none, adds 0. Taking 5 from 3 stops at 0 instead of -2, and adding
  // 5 to INT_MAX - 1 stops at INT_MAX instead of overflowing. The 14-digit entry does not fit an
  // int and also ends at INT_MAX.
  const Case cases[] = {
      {10, "25", 35},
      {10, "abc", 10},
      {10, "-5", 5},
      {3, "-5", 0},
      {10, "", 10},
      {INT_MAX - 1, "5", INT_MAX},
      {10, "99999999999999", INT_MAX},
  };
  Home();
  BackDoorPanel* door = BackDoor();
  ASSERT_NE(door, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The door stays open for all cases, so the balance is set again each time and no case builds
    // on the last one's result.
    Save().DiamondNum = c.before;
    door->addDiamondValue->SetText(c.typed);
    door->AddDiamond();
    EXPECT_EQ(Save().DiamondNum, c.after);
  }
}

TEST_F(DeveloperPanels, TheSwitchesSetTheSaveAndTheFrameRateTextIsMadeOnlyWhenAskedFor) {
  Home();
  BackDoorPanel* door = BackDoor();
  ASSERT_NE(door, nullptr);
  // Flipped from whatever it shows, so the toggle really changes whichever way the save had it.
  door->debugToggle->SetIsOn(!door->debugToggle->isOn());
  EXPECT_EQ(Save().OpenMobleDebug, door->debugToggle->isOn());
  door->autoComToggle->SetIsOn(!door->autoComToggle->isOn());
  EXPECT_EQ(Save().OpenAuto, door->autoComToggle->isOn());

  const int before = engine::Time::targetFrameRate();
  // If the rate were already the target, the check after the button press would prove nothing.
  EXPECT_NE(before, ShowFPS::kTargetFrameRate);
  EXPECT_EQ(engine::FindFirst<ShowFPS>(), nullptr) << "no frame-rate text before the button";
  door->OpenFPS();
  rt.StepSeconds(1);
  auto* fps = engine::FindFirst<ShowFPS>();
  ASSERT_NE(fps, nullptr);
  EXPECT_TRUE(fps->entity().activeInHierarchy());
  EXPECT_EQ(engine::Time::targetFrameRate(), ShowFPS::kTargetFrameRate);
  EXPECT_EQ(fps->text->text().rfind("FPS: ", 0), 0u) << fps->text->text();
  door->OpenFPS();
  EXPECT_EQ(engine::FindAll<ShowFPS>().size(), 1u) << "a second press makes no second one";
}

TEST_F(DeveloperPanels, SceneChoicesLeaveOutTheRallyAndArenaMaps) {
  // MapNames takes a first map and a count: (6, 2) gives maps 6 and 7, (9, 1) gives map 9.
  // Removing them from 1 to 10 leaves 1 to 5, 8 and 10, with their numbers kept.
  EXPECT_EQ(ConfigPanel::NormalNames(10, ConfigPanel::MapNames(6, 2), ConfigPanel::MapNames(9, 1)),
            (std::vector<std::string>{"SimpleMain1", "SimpleMain2", "SimpleMain3", "SimpleMain4", "SimpleMain5",
                                      "SimpleMain8", "SimpleMain10"}));
  EXPECT_TRUE(ConfigPanel::NormalNames(0, {}, {}).empty());
}

TEST_F(DeveloperPanels, TheLevelSetUpConfirmsOnlyWhatWasChosenAndTyped) {
  Home([](SaveDataCom& s) {
    s.shootingLevel = 7;
    s.SelectGun = 2;
    s.MaxGunLevel = 6;
  });
  auto* home = engine::FindFirst<ComposeUIManager>();
  home->ShowConfigPanel();
  rt.StepSeconds(1);
  auto* panel = dynamic_cast<ConfigPanel*>(PanelManager::Instance()->GetPopPeek());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_UImanager.Get(), home);
  // The drop-down counts from 0 and levels from 1, so saved level 7 is entry 6.
  EXPECT_EQ(panel->Level->value(), 6);
  EXPECT_GT(panel->GunsGrid->childCount(), 1u);
  // Hit points typed as 0 or text are ignored; the untouched level stays.
  const int hp = GameManager::Instance()->PCHp;
  FieldOf(panel->InputHp.Get())->SetText("0");
  panel->Sure();
  rt.StepSeconds(1);
  EXPECT_EQ(GameManager::Instance()->PCHp, hp);
  // Confirming with nothing chosen must write back the same level and gun, not the first entries
  // of the lists.
  EXPECT_EQ(Save().shootingLevel, 7);
  EXPECT_EQ(Save().SelectGun, 2);

  home->ShowConfigPanel();
  rt.StepSeconds(1);
  // Looked up again, because the first confirm closed the panel and this must be the one now on
  // top.
  panel = dynamic_cast<ConfigPanel*>(PanelManager::Instance()->GetPopPeek());
  ASSERT_NE(panel, nullptr);
  panel->ShowGunGrid();
  EXPECT_TRUE(Shown(panel->Guns.Get()));
  // Gun cells are named by number, and 4 is within the saved `MaxGunLevel` of 6. The child is
  // tested before its entity is taken, so a missing cell fails the next check instead of crashing.
  engine::Entity* gun4 = panel->GunsGrid->Child("4") ? &panel->GunsGrid->Child("4")->entity() : nullptr;
  ASSERT_NE(gun4, nullptr);
  panel->SelectGun(gun4->Get<engine::ui::Button>());
  // Picking a gun closes the grid, but the choice is confirmed only by Sure below.
  EXPECT_FALSE(Shown(panel->Guns.Get()));
  panel->Level->SetValue(11);
  panel->Scene_Normal->SetValue(1);
  FieldOf(panel->InputHp.Get())->SetText("250");
  panel->Sure();
  rt.StepSeconds(1);
  EXPECT_EQ(GameManager::Instance()->PCHp, 250);
  // Entry 11 was picked, and counting from 0 that is level 12.
  EXPECT_EQ(Save().shootingLevel, 12);
  EXPECT_EQ(Save().SelectGun, 4);
  // The scene goes to the home screen's manager rather than into the save; entry 1 of the
  // drop-down is the second name in the panel's list.
  EXPECT_EQ(home->SceneName_Normal, panel->_SimpleName.at(1));
}

}  // namespace
