// Every screen built on the kit, dumped at the three shapes players have: pointer-taking widgets
// at least 120 x 120 reference pixels, inside the 40 px margin (and below a notch), not
// overlapping one another on a canvas, and texts inside their boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Dump.h"
#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/TiliManager.h"
#include "merge/BoardServices.h"
#include "shooting/play/UIManager.h"
#include "tests/TempFolder.h"
#include "tests/layout/ScreenCheck.h"

namespace {

using layout_test::ScreenShape;
using nlohmann::json;

const std::vector<ScreenShape> kShapes = {
    {"9:16", 1080, 1920, 0},
    {"9:19.5 with a notch", 1080, 2340, 132},
    {"3:4", 1536, 2048, 0},
};

// The game as the runner builds it, on a screen of the shape, with a save folder of its own.
class ScreenWorld {
 public:
  explicit ScreenWorld(const ScreenShape& shape) {
    GameGlobals::ResetAll();
    engine::Screen::SetSize(shape.width, shape.height);
    engine::InstallRenderAssetProviders();
    engine::InstallAudioAssetProviders();
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    engine::PlatformSettings settings;
    settings.dataDir = folder.path().string();
    settings.http = "scripted";
    engine::Platform::Start(rt, settings);
    content::RegisterAll();
  }
  ~ScreenWorld() {
    if (!rt.quitting()) rt.Quit();
    engine::Platform::Stop();
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
    GameGlobals::ResetAll();
  }
  ScreenWorld(const ScreenWorld&) = delete;
  ScreenWorld& operator=(const ScreenWorld&) = delete;

  // Writes the save the next scene reads.
  void WithSave(const std::function<void(SaveDataCom&)>& change) {
    std::filesystem::create_directories(folder.path() / "ComData");
    SaveManagerCom::InstallLoader();
    SaveDataCom& save = SaveDataCom::Instance();
    save = SaveDataCom::GetDefaultSaveData();
    save.HaveComputeEnterGame = true;
    change(save);
    ASSERT_TRUE(SaveManagerCom::Save());
    SaveDataCom::DropInstance();
  }

  static float ScaleOf(const std::string& root) {
    engine::Entity* e = engine::FindByName(root);
    const auto* scaler = e ? e->Get<engine::ui::ScreenScaler>() : nullptr;
    return scaler ? scaler->scaleFactor() : 0.0f;
  }
  static int MinFontOf(const std::string& path) {
    const size_t slash = path.find('/');
    engine::Entity* root = engine::FindByName(path.substr(0, slash));
    engine::Transform* t = !root                        ? nullptr
                           : slash == std::string::npos ? &root->transform()
                                                        : root->transform().Child(path.substr(slash + 1));
    const auto* text = t ? t->entity().Get<engine::ui::Text>() : nullptr;
    if (!text) return 0;
    return text->bestFit() ? text->minSize() : text->fontSize();
  }

  std::vector<std::string> Faults(const ScreenShape& shape) const {
    const json dump = engine::Dump::Build();
    return layout_test::Faults(layout_test::ReadWidgets(dump, shape, ScaleOf, MinFontOf), shape, ScaleOf);
  }
  // The home screen with one of its panels open.
  void HomeWith(ComPanelType panel) {
    engine::Scenes::Load("demo");
    rt.StepSeconds(3);
    EXPECT_TRUE(BoardServices::PushPanel(panel));
    rt.StepSeconds(1);
  }
  // A shooting level with one of its end panels open for `seconds`.
  void LevelEndPanel(GamEnum::PanelType panel, float seconds, GamEnum::eLevelType type = GamEnum::eLevelType::Normal) {
    engine::Scenes::Load("SimpleMain1");
    rt.StepSeconds(2);
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    ASSERT_NE(UIManager::_instance.Get(), nullptr);
    GameManager::instance->LevelType = type;
    UIManager::_instance->OpenPanel(panel);
    rt.StepSeconds(seconds);
  }
  // Taps the centre of the named entity (screen points).
  void Tap(const std::string& name) {
    engine::Entity* e = engine::FindByName(name);
    ASSERT_NE(e, nullptr) << name;
    const auto c = e->transformAs<engine::ui::UiTransform>().WorldCorners();
    const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at});
    rt.StepFrames(1);
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at});
    rt.StepFrames(3);
  }

  test_support::TempFolder folder;
  engine::Runtime rt;
  engine::LogCapture log;
};

struct Screen {
  const char* name;
  std::function<void(ScreenWorld&)> show;
  std::vector<std::string> shown;  // entities the screen must show (active), by name
};

const std::vector<Screen> kScreens = {
    {"loading",
     [](ScreenWorld& w) {
       engine::Scenes::Load("LoadingScene");
       w.rt.StepFrames(2);
     },
     {"LoadingCanvas", "ProgressText"}},
    {"home",
     [](ScreenWorld& w) {
       engine::Scenes::Load("demo");
       w.rt.StepSeconds(3);
     },
     {"btn_Buy", "btn_Start", "btn_Menu", "btn_VIP", "CarBg"}},
    {"home with the side menu open",
     [](ScreenWorld& w) {
       // The menu opens only once the first-run guide is done.
       w.WithSave([](SaveDataCom& s) { s.HaveComputeEnterGame = true; });
       engine::Scenes::Load("demo");
       w.rt.StepSeconds(3);
       w.Tap("btn_Menu");
       w.rt.StepSeconds(1);
     },
     {"SideMenu", "btn_Shop", "btn_Mission", "btn_MenuClose"}},
    {"home late in the game: a full board, the rally and arena buttons",
     [](ScreenWorld& w) {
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
       ASSERT_NE(TiliManager::Find(), nullptr);
       TiliManager::Find()->AddTili(0);
       w.rt.StepFrames(10);
     },
     {"rvgettitli", "watch rv", "close"}},
    {"home with the store's small offer",
     [](ScreenWorld& w) {
       engine::Scenes::Load("demo");
       w.rt.StepSeconds(3);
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
    {"shooting level",
     [](ScreenWorld& w) {
       engine::Scenes::Load("SimpleMain1");
       w.rt.StepSeconds(2);
     },
     {"MainUI", "ImageAim", "TouchImage"}},
    {"shooting level with the trial-gun offer",
     [](ScreenWorld& w) {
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
};

// The end-of-level panels, in a case of their own.
const std::vector<Screen> kEndScreens = {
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
    {"arena lost: the pass mark",
     [](ScreenWorld& w) { w.LevelEndPanel(GamEnum::PanelType::TryAgainUI, 1, GamEnum::eLevelType::Arena); },
     {"ArenaText", "homeButton"}},
};

// The menu panels and the guide's steps, in a case of their own so each case stays short.
const std::vector<Screen> kMenuScreens = {
    {"home with the gun selection",
     [](ScreenWorld& w) {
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
       w.WithSave([](SaveDataCom& s) { s.HaveComputeEnterGame = false; });
       engine::Scenes::Load("demo");
       w.rt.StepSeconds(3);
     },
     {"TutorialPanel", "Step0Obj"}},
    {"home on the guide's gun step, over the gun selection",
     [](ScreenWorld& w) {
       w.WithSave([](SaveDataCom& s) {
         s.HaveComputeEnterGame = false;
         s.NowStep = 3;
         s.MaxGunLevel = 2;
       });
       engine::Scenes::Load("demo");
       w.rt.StepSeconds(3);
       w.Tap("btn_Change");
       w.rt.StepSeconds(1);
     },
     {"SelectPanel", "Step4Obj"}},
};

// The home screen's offers: the rating prompt, the card offer, the daily video gifts, the
// offline income, the diamond offer and the air drop.
const std::vector<Screen> kOfferScreens = {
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

void CheckScreens(const std::vector<Screen>& screens) {
  for (const ScreenShape& shape : kShapes)
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + " at " + shape.name);
      ScreenWorld world(shape);
      screen.show(world);
      for (const std::string& name : screen.shown)
        EXPECT_NE(engine::FindByName(name), nullptr) << name << " is not shown";
      const auto faults = world.Faults(shape);
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST(ScreenLayout, EveryKitScreenPassesAtEveryShape) { CheckScreens(kScreens); }

TEST(ScreenLayout, EveryMenuPanelAndGuideStepPassesAtEveryShape) { CheckScreens(kMenuScreens); }

TEST(ScreenLayout, EveryEndOfLevelPanelPassesAtEveryShape) { CheckScreens(kEndScreens); }

TEST(ScreenLayout, EveryOfferPanelPassesAtEveryShape) { CheckScreens(kOfferScreens); }

// The checks themselves, on a hand-made dump: each fault is found and named, and a clean
// screen passes.
TEST(ScreenLayout, TheChecksFindEachKindOfFault) {
  const ScreenShape phone{"9:16", 1080, 1920, 0};
  const ScreenShape notched{"notch", 1080, 2340, 132};
  auto entity = [](const std::string& path, float x, float y, float w, float h, bool pointer,
                   const char* text = nullptr) {
    json e = {
        {"path", path}, {"rect", {{"x", x}, {"y", y}, {"w", w}, {"h", h}}}, {"alpha", 1.0}, {"blocksPointer", pointer}};
    if (text) e["text"] = text;
    return e;
  };
  const auto one = [](const std::string&) { return 1.0f; };
  const auto font = [](const std::string&) { return 20; };
  struct Case {
    const char* what;
    std::vector<json> entities;
    ScreenShape shape;
    std::vector<std::string> faults;
  };
  const std::vector<Case> cases = {
      {"clean",
       {entity("C", 0, 0, 1080, 1920, true), entity("C/A", 100, 300, 200, 150, true),
        entity("C/A/Label", 110, 310, 180, 40, false, "Buy"), entity("C/Space", 320, 300, 200, 200, true),
        entity("C/Gun", 330, 310, 180, 180, true)},
       phone,
       {}},
      {"too small",
       {entity("C/Small", 100, 300, 110, 130, true)},
       phone,
       {"C/Small [100, 300, 110 x 130] is smaller than 120 x 120"}},
      {"inside the edge but not the margin",
       {entity("C/Edge", 950, 300, 120, 120, true)},
       phone,
       {"C/Edge [950, 300, 120 x 120] is outside the margin [40, 40, 1000 x 1840]"}},
      {"under the notch",
       {entity("C/Top", 100, 140, 120, 120, true)},
       notched,
       {"C/Top [100, 171, 120 x 146] is outside the margin [40, 172, 1000 x 2128]"}},
      {"overlapping",
       {entity("C/A", 100, 300, 200, 200, true), entity("C/B", 250, 300, 200, 200, true)},
       phone,
       {"C/A [100, 300, 200 x 200] overlaps C/B [250, 300, 200 x 200]"}},
      {"text out of its box",
       {entity("C/A", 100, 300, 200, 150, true), entity("C/A/Label", 250, 310, 120, 40, false, "Go")},
       phone,
       {"C/A/Label [250, 310, 120 x 40] sticks out of its box [100, 300, 200 x 150]"}},
      {"under a backdrop nothing counts; over it everything does",
       {entity("C/Under", 100, 300, 200, 200, true), entity("C/Panel", 0, 0, 1080, 1920, true),
        entity("C/Panel/A", 150, 350, 200, 200, true), entity("C/Panel/B", 300, 350, 200, 200, true)},
       phone,
       {"C/Panel/A [150, 350, 200 x 200] overlaps C/Panel/B [300, 350, 200 x 200]"}},
      {"a button half over another's text; a label wholly on a button is the button's",
       {entity("C/Pop", 100, 300, 520, 260, false), entity("C/Pop/Text", 120, 320, 480, 60, false, "Offer"),
        entity("C/Pop/Close", 490, 250, 120, 120, true), entity("C/Badge", 700, 300, 200, 200, true),
        entity("C/BadgeText", 720, 320, 100, 40, false, "Hi")},
       phone,
       {"C/Pop/Close [490, 250, 120 x 120] overlaps the text C/Pop/Text [120, 320, 480 x 60]"}},
      {"text too long even at its smallest",
       {entity("C/A", 100, 300, 200, 150, true), entity("C/A/Label", 110, 310, 100, 40, false, "Collect all")},
       phone,
       {"C/A/Label \"Collect all\" does not fit [110, 310, 100 x 40] even at size 20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json dump = {{"entities", c.entities}};
    const auto widgets = layout_test::ReadWidgets(dump, c.shape, one, font);
    EXPECT_EQ(layout_test::Faults(widgets, c.shape, one), c.faults);
  }
}

}  // namespace
