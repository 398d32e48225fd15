// The screens the layout and text checks visit.
#include "tests/layout/ScreenWorld.h"

#include "foundation/PanelManager.h"
#include "foundation/RankClient.h"
#include "merge/ComposeUIManager.h"
#include "panels/BackDoorPanel.h"
#include "panels/RankPanel.h"
#include "panels/SettingPanel.h"
#include "tests/foundation/RecordingRankClient.h"

namespace layout_test {

// Lists the screen shapes and the game screens that the layout and text checks run through. A
// screen entry holds a title, a function that drives a fresh ScreenWorld to that screen, and the
// names of entities that must then be active. The drive functions share one order: write the save
// if the screen needs one, load the scene, step the clock so it settles, then tap, push a panel or
// broadcast an event, and step again. The tables are function-local statics, built on the first
// call and handed out by const reference. The leaderboard entries also swap the global rank client
// for the time they run.
const std::vector<ScreenShape>& PhoneShapes() {
  static const std::vector<ScreenShape> shapes = {
      {"9:16", 1080, 1920, 0},
      {"9:19.5 with a notch", 1080, 2340, 132},
      {"3:4", 1536, 2048, 0},
  };
  return shapes;
}

// The three phone shapes followed by two windows, five in all. Adding a shape to PhoneShapes
// therefore adds it here too.
const std::vector<ScreenShape>& LevelShapes() {
  // The lambda runs once, on the first call. It takes a copy, so pushing the two windows does not
  // lengthen the list that PhoneShapes returns.
  static const std::vector<ScreenShape> shapes = [] {
    std::vector<ScreenShape> all = PhoneShapes();
    all.push_back({"480x800", 480, 800, 0});
    all.push_back({"a landscape window", 1280, 720, 0});
    return all;
  }();
  return shapes;
}

// The loading scene, the home screen and the pop-ups that play on the home screen raises. The
// functions capture nothing and get their world as an argument, so one entry can be shown again in
// a new world for the next shape or language.
const std::vector<Screen>& KitScreens() {
  static const std::vector<Screen> screens = {
      {"loading",
       [](ScreenWorld& w) {
         // Two frames rather than seconds: the check wants the scene as it stands just after
         // loading.
         engine::Scenes::Load("LoadingScene");
         w.rt.StepFrames(2);
       },
       {"LoadingCanvas", "ProgressText"}},
      {"home",
       [](ScreenWorld& w) {
         // Three seconds of game time let the home screen settle before its widgets are read; the
         // entries below wait as long before they tap or open something.
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
       },
       {"btn_Buy", "btn_Start", "btn_Menu", "btn_VIP", "CarBg"}},
      {"home with the side menu open",
       [](ScreenWorld& w) {
         // The menu opens only once the first-run guide is done.
         w.WithSave([](SaveDataCom& s) { s.HaveComputeEnterGame = true; });
         // The load must come after WithSave, since the save is read by the next scene; a change
         // written later would not show on this screen.
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         // Tap looks the button up by name and asserts that it exists, so the home scene has to be
         // loaded and stepped by now.
         w.Tap("btn_Menu");
         w.rt.StepSeconds(1);
       },
       {"SideMenu", "btn_Shop", "btn_Mission", "btn_MenuClose"}},
      {"home late in the game: a full board, the rally and arena buttons",
       [](ScreenWorld& w) {
         // Twelve spaces in use, 0 to 11, make the board full, and the entity named 11 is among
         // those that must show. The large coin count also puts a long figure on the screen.
         w.WithSave([](SaveDataCom& s) {
           s.PlayerLevel = 20;
           s.MaxGunLevel = 14;
           s.isOpenRally = true;
           s.ArenaOpenGunLevel = 1;
           s.CoinsNum = 1e9;
           s.SpaceUseList = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
         });
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
       },
       {"btn_Rally", "btn_Arena", "11"}},
      {"home with the video offer of a buy without the coins",
       [](ScreenWorld& w) {
         // With no coins the tap on btn_Buy cannot pay, which is what brings up the video offer.
         w.WithSave([](SaveDataCom& s) { s.CoinsNum = 0; });
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         w.Tap("btn_Buy");
         w.rt.StepSeconds(1);
       },
       {"TipsAd", "Adbtn", "closeBtn"}},
      {"home with the stamina offer",
       [](ScreenWorld& w) {
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         // A merge with no stamina left asks for a video.
         TiliManager::SetTili(0);
         // A failed ASSERT returns from this lambda only, which works because the lambda returns
         // void. It keeps the next line from calling through a null pointer.
         ASSERT_NE(TiliManager::Find(), nullptr);
         TiliManager::Find()->AddTili(0);
         w.rt.StepFrames(10);
       },
       {"rvgettitli", "watch rv", "close"}},
      {"home with the store's small offer",
       [](ScreenWorld& w) {
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         // The offer is raised by an event and not through PushPanel, so the home scene must
         // already be loaded when the event goes out.
         ComEventCenter::Broadcast(ComEventTypeEnum::BuyStorePopItem);
         w.rt.StepSeconds(1);
       },
       {"smallPopStore", "Close"}},
      {"home with the free-upgrade pop-up",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::LevelUpPanel); },
       {"LevelUpPanel", "btn_Get", "btn_Free"}},
      {"home with the new-gun pop-up",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::UnlockPanel); },
       {"UnlockPanel", "btn_Ad", "btn_Close"}},
      {"home with the gift-box pop-up",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::GiftBoxPanel); },
       {"GiftBoxPanel", "btn_Free"}},
  };
  return screens;
}

// The end-of-level panels, in a case of their own.
const std::vector<Screen>& EndScreens() {
  // The number passed to LevelEndPanel is how long the panel has been open when it is checked.
  // TryAgainUI changes with time: at 1 second it still makes the revive offer, at 4.5 seconds the
  // offer is over and the buttons that follow it are up. Shortening the longer wait would check
  // the wrong state. Entries that name no level type get a normal level.
  static const std::vector<Screen> screens = {
      {"shooting level won: the result panel after its reveal",
       [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::LevelUpGiveCoinPanel, 2.5f); },
       {"LevelUpGiveCoinPanel", "OtherLevelReward", "doubleCount", "btn_Get", "btn_Double"}},
      {"arena won: the result panel with the reward gun",
       [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::LevelUpGiveCoinPanel, 1, GamEnum::eLevelType::Arena); },
       {"ArenaReward", "ArenaGun", "btn_Get", "btn_Double"}},
      {"shooting level lost: the revive offer",
       [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::TryAgainUI, 1); },
       {"TryAgainUI", "movieButton", "countDownSlider"}},
      {"shooting level lost: replay and home",
       [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::TryAgainUI, 4.5f); },
       {"TryAgainUI", "SKIP", "homeButton"}},
      {"rally lost: home alone once the offer is over",
       [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::TryAgainUI, 4.5f, GamEnum::eLevelType::Rally); },
       {"TryAgainUI", "homeButton"}},
      {"arena lost: the pass mark",
       [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::TryAgainUI, 1, GamEnum::eLevelType::Arena); },
       {"ArenaText", "homeButton"}},
  };
  return screens;
}

// The menu panels and the guide's steps, in a case of their own so each case stays short.
const std::vector<Screen>& MenuScreens() {
  // The saves are written before HomeWith or Load, because both load the scene that reads them.
  static const std::vector<Screen> screens = {
      {"home with the gun selection",
       [](ScreenWorld& w) {
         // The selected gun, 3, lies below the highest one owned, 6, so the list has guns on both
         // sides of the selection.
         w.WithSave([](SaveDataCom& s) {
           s.MaxGunLevel = 6;
           s.SelectGun = 3;
         });
         w.HomeWith(ComPanelType::SelectPanel);
       },
       {"SelectPanel", "btn_Select", "scroll", "2"}},
      {"home with the lucky wheel",
       [](ScreenWorld& w) {
         w.WithSave([](SaveDataCom& s) { s.PlayerLevel = 5; });
         w.HomeWith(ComPanelType::RotateWheelPanel);
       },
       {"RotateWheelPanel", "btn_Get", "btn_Free", "Wheel"}},
      {"home on the first-run guide's first step",
       [](ScreenWorld& w) {
         // With the flag cleared the home screen starts the first-run guide; the side-menu entry
         // sets the same flag to get past it.
         w.WithSave([](SaveDataCom& s) { s.HaveComputeEnterGame = false; });
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
       },
       {"TutorialPanel", "Step0Obj"}},
      {"home on the guide's gun step, over the gun selection",
       [](ScreenWorld& w) {
         // The guide resumes from step 3 with a second gun owned. The tap on btn_Change then opens
         // the gun selection, where the object of step 4 is expected.
         w.WithSave([](SaveDataCom& s) {
           s.HaveComputeEnterGame = false;
           s.NowStep = 3;
           s.MaxGunLevel = 2;
         });
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         // This tap goes through the real pointer input, so it also needs the guide to leave
         // btn_Change reachable at this step.
         w.Tap("btn_Change");
         w.rt.StepSeconds(1);
       },
       {"SelectPanel", "Step4Obj"}},
  };
  return screens;
}

// The home screen's offers: the rating prompt, the card offer, the daily video gifts, the
// offline income, the diamond offer and the air drop.
const std::vector<Screen>& OfferScreens() {
  // These panels need no save of their own, so HomeWith does the whole job: it loads the home
  // scene, waits 3 seconds, pushes the panel and waits 1 more. A refused push is reported by an
  // EXPECT and does not stop the function, so the missing entities are reported as well.
  static const std::vector<Screen> screens = {
      {"home with the rating prompt",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::GoodCommentPanel); },
       {"GoodCommentPanel", "fiveStarPanel", "sureSelectStarBtn", "laterBtn", "Star4"}},
      {"home with the card offer",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::StorePopPanel); },
       {"StorePopPanel", "getBtn", "btn_Close", "personImage"}},
      {"home with the daily video gifts",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::ADGiftPanel); },
       {"ADGiftPanel", "_Grid", "ADBtn", "btn_Close"}},
      {"home with the offline income",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::OfflinePanel); },
       {"OfflinePanel", "btn_Close", "btn_Free", "text_TotalMoney"}},
      {"home with the diamond offer",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::NoDiamondTipsPanel); },
       {"NoDiamondTipsPanel", "addDiamondBtn", "closeBtn", "diamondCount"}},
      {"home with the air drop",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::AirDropPanel); },
       {"AirDropPanel", "btn_Ad", "btn_Close", "text_Content"}},
      {"home with the sign-in",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::SignInPanel); },
       {"SignInPanel", "btn_SignIn", "btn_Double", "SignInPool", "Calendar"}},
      {"home with the VIP levels",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::VIPPanel); },
       {"VIPPanel", "btn_AD", "slider_Process", "text_OfflineTimeNext", "Glow"}},
  };
  return screens;
}

// The store, the missions and the time props, with each of their tabs.
const std::vector<Screen>& ShopScreens() {
  // A tab is a separate entry, because the widgets of one tab are read only while that tab is
  // open.
  static const std::vector<Screen> screens = {
      {"home with the store's guns",
       [](ScreenWorld& w) {
         // A higher gun level than in a new game gives the store's gun list more to show.
         w.WithSave([](SaveDataCom& s) { s.MaxGunLevel = 8; });
         w.HomeWith(ComPanelType::StorePanel);
       },
       {"StorePanel", "btn_Weapon", "btn_Privilege", "WeaponPanel", "BuyButton", "btn_Close"}},
      {"home with the store's cards",
       [](ScreenWorld& w) {
         w.HomeWith(ComPanelType::StorePanel);
         // The panel must be open before its tab is tapped, as Tap finds the button by name among
         // the entities that exist now. The second that follows lets the tab's contents come in.
         w.Tap("btn_Privilege");
         w.rt.StepSeconds(1);
       },
       {"StorePanel", "PrivilegePanel", "BuyButton", "btn_Close"}},
      {"home with the daily missions",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::MissionPanel); },
       {"MissionPanel", "btn_Daily", "btn_Achievement", "VideoItem", "ComposeItem", "btn_Close"}},
      {"home with the achievements",
       [](ScreenWorld& w) {
         w.HomeWith(ComPanelType::MissionPanel);
         // Opened on its daily tab first, then switched, in the same way as the store's cards.
         w.Tap("btn_Achievement");
         w.rt.StepSeconds(1);
       },
       {"MissionPanel", "AchievementPanel", "btn_Close"}},
      {"home with the time props",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::TimePropPanel); },
       {"TimePropPanel", "Prop1", "BuyButton", "btn_Close"}},
  };
  return screens;
}

// The shooting level in its normal, rally and arena kinds, and the normal level with its overlays
// open. Rally and arena go through ScreenWorld::Level, which sets the kind on the home screen
// before it loads the level; the others load the level directly.
const std::vector<Screen>& LevelScreens() {
  static const std::vector<Screen> screens = {
      {"shooting level",
       [](ScreenWorld& w) {
         engine::Scenes::Load("SimpleMain1");
         w.rt.StepSeconds(2);
       },
       {"MainUI", "ImageAim", "TouchImage"}},
      {"shooting level with the trial-gun offer",
       [](ScreenWorld& w) {
         // The level reached, the level from which trial guns are offered and the interval are all
         // 5, so this level is one that makes the offer. Change one of them and the panel may not
         // open.
         w.WithSave([](SaveDataCom& save) {
           save.shootingLevel = 5;
           save.OpenTryGunLv = 5;
           save.TryGunInterval = 5;
           save.TryGunLv = 2;
           save.MaxGunLevel = 3;
         });
         engine::Scenes::Load("SimpleMain1");
         w.rt.StepSeconds(2);
       },
       {"SamplePanel", "btn_Get", "btn_Close"}},
      {"shooting level with the switches open",
       [](ScreenWorld& w) {
         engine::Scenes::Load("SimpleMain1");
         w.rt.StepSeconds(2);
         // No extra stepping is needed: Tap itself runs one frame after the press and three after
         // the release.
         w.Tap("settingButton");
       },
       {"ChangeGun", "SkillButton", "Volume", "Vibrate"}},
      {"shooting level with the super-gun list open",
       [](ScreenWorld& w) {
         engine::Scenes::Load("SimpleMain1");
         w.rt.StepSeconds(2);
         w.Tap("SkillButton");
       },
       {"SkillButton", "List", "Content"}},
      {"shooting level with its gun selection",
       [](ScreenWorld& w) {
         // The same guns as in the home screen's selection entry, so the two selection panels are
         // checked with like contents.
         w.WithSave([](SaveDataCom& s) {
           s.MaxGunLevel = 6;
           s.SelectGun = 3;
         });
         engine::Scenes::Load("SimpleMain1");
         w.rt.StepSeconds(2);
         // This panel gets a further second after the tap, unlike the switches and the super-gun
         // list above.
         w.Tap("ChangeGun");
         w.rt.StepSeconds(1);
       },
       {"SelectPanel_InFight", "btn_Select", "PropertyBox"}},
      {"rally level", [](ScreenWorld& w) { w.Level(GamEnum::eLevelType::Rally); }, {"MainUI", "RallyTip", "scoreText"}},
      {"arena level", [](ScreenWorld& w) { w.Level(GamEnum::eLevelType::Arena); }, {"MainUI", "ArenaTip", "scoreText"}},
  };
  return screens;
}

namespace {

// Three full boards of twelve rows with names as long as the game allows.
RecordingRankClient& FullBoards() {
  // Static because RankClient::Install is given its address and the client must outlive the call.
  // The same object serves each screen that asks for it.
  static RecordingRankClient client;
  // Drops the downloads recorded for an earlier screen, so a new one starts with none; the boards
  // are overwritten below.
  client.downloads.clear();
  for (GamEnum::eRankType kind : {GamEnum::eRankType::Arena, GamEnum::eRankType::Distance, GamEnum::eRankType::Score}) {
    RankData board;
    // Row 0 gets 99999999 and row 11 gets 99999988, so the figures fall down the board and keep
    // eight digits. The second value, 1 + i % 8, stays within 1 to 8: row 7 has 8 and row 8 starts
    // again at 1. The name is twelve W, the widest case for the name column.
    for (int i = 0; i < 12; ++i)
      board.rank_data.push_back({"d" + std::to_string(i), 1 + i % 8, "W" + std::string(11, 'W'), 99999999 - i});
    // The player's own row has an empty name and a nine-digit figure, one digit longer than those
    // in the list.
    board.user_rank_data = {"me", 1, "", 123456789, 1234};
    client.boards[kind] = board;
  }
  return client;
}

// The back door from the settings' twenty taps.
BackDoorPanel* BackDoorOver(ScreenWorld& w) {
  w.HomeWith(ComPanelType::SettingPanel);
  // The cast gives null when the top pop-up is not the settings panel, for instance because the
  // push failed; callers then get null back.
  auto* settings = dynamic_cast<SettingPanel*>(PanelManager::Instance()->GetPopPeek());
  if (!settings) return nullptr;
  // Counts the taps by calling the panel directly instead of sending pointer events. The limit
  // comes from the panel's own field, so the loop follows if that number changes.
  for (int tap = 0; tap < settings->end; ++tap) settings->CountTap();
  w.rt.StepSeconds(1);
  // By now the back door should lie on top of the settings; if it did not open, the result is null
  // and callers must check it.
  return dynamic_cast<BackDoorPanel*>(PanelManager::Instance()->GetPopPeek());
}

}  // namespace

// The leaderboards with full boards, their name editor, the charts, the settings and the
// developer panels.
const std::vector<Screen>& BoardScreens() {
  // Entries that need leaderboard data install the full boards before opening the panel and take
  // them out before returning.
  static const std::vector<Screen> screens = {
      {"home with the leaderboards",
       [](ScreenWorld& w) {
         // Twelve W again, so the player's own name is as wide as the names on the boards.
         w.WithSave([](SaveDataCom& s) { s.PlayerName = "WWWWWWWWWWWW"; });
         RankClient::Install(&FullBoards());
         w.HomeWith(ComPanelType::RankPanel);
         // The client is global, so leaving it in would carry these boards into later screens.
         // HomeWith checks with EXPECT and does not throw or return early on a failed push, so
         // this line is still reached.
         RankClient::Install(nullptr);
       },
       {"RankPanel", "Score", "PlayerInfo", "btn_ChangeName", "btn_Close"}},
      {"home with the leaderboards' name editor",
       [](ScreenWorld& w) {
         RankClient::Install(&FullBoards());
         w.HomeWith(ComPanelType::RankPanel);
         // Opens the editor by a direct call. If another panel is on top nothing happens here, and
         // the missing ChangeNamePanel shows up through the entry's list of names.
         if (auto* panel = dynamic_cast<RankPanel*>(PanelManager::Instance()->GetPopPeek())) panel->ShowHeadIcon();
         w.rt.StepSeconds(1);
         RankClient::Install(nullptr);
       },
       {"RankPanel", "ChangeNamePanel", "HeadIconParent", "btn_UploadName"}},
      {"home with the name editor",
       [](ScreenWorld& w) {
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         // The home screen's own editor, as opposed to the one inside the leaderboards. A missing
         // manager is passed over and leaves ChangeNamePanel absent.
         if (auto* home = engine::FindFirst<ComposeUIManager>()) home->ShowChangeName();
         w.rt.StepSeconds(1);
       },
       {"ChangeNamePanel", "InputName", "HeadIconParent", "btn_UploadName"}},
      {"home with the charts",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::ChartsPanel); },
       {"ChartsPanel", "btn_Close"}},
      {"home with the settings",
       [](ScreenWorld& w) { w.HomeWith(ComPanelType::SettingPanel); },
       {"SettingPanel", "btn_Sound", "btn_Vibrate", "versonText", "btn_Close"}},
      {"home with the back door's password",
       [](ScreenWorld& w) { BackDoorOver(w); },
       {"BackDoorPanel", "passwPanel", "passwInp", "closeBtn"}},
      {"home with the back door open",
       [](ScreenWorld& w) {
         BackDoorPanel* door = BackDoorOver(w);
         // Hides the password page directly, so the page behind it can be checked without typing
         // anything.
         if (door) door->passwPanel->SetActive(false);
         w.rt.StepFrames(2);
       },
       {"BackDoorPanel", "okBtn", "debugToggle", "autoComToggle", "openFpsBtn"}},
      {"home with the level set-up",
       [](ScreenWorld& w) {
         engine::Scenes::Load("demo");
         w.rt.StepSeconds(3);
         // Called on the home screen's manager, so the scene has to be loaded and settled first.
         if (auto* home = engine::FindFirst<ComposeUIManager>()) home->ShowConfigPanel();
         w.rt.StepSeconds(1);
       },
       {"ConfigPanel", "ChangeGun", "Level", "Scene_Normal", "btn_Sure"}},
  };
  return screens;
}

}  // namespace layout_test
