#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/ADMgr.h"
#include "foundation/AfController.h"
#include "foundation/GameManager.h"
#include "foundation/IOHelper.h"
#include "foundation/NotifiManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveManagerCom.h"
#include "tests/ExpectFaults.h"
#include "tests/content/BootRun.h"

namespace {

using content_test::BootRun;
using startup_test::World;

TEST(Boot, AHeadlessStartOnAnEmptyDataFolderReachesTheHomeScene) {
  const PartialWorldFaults partialWorld;
  World w;
  ASSERT_TRUE(std::filesystem::is_empty(w.folder.path()) || !std::filesystem::exists(w.folder.path() / "ComData"));
  BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  const auto& f = run.frames;

  // The first scene: its save manager wrote the first-run file before anything read the record.
  ASSERT_GE(f.size(), 3u);
  EXPECT_EQ(f[1].active, "Boot");
  const std::filesystem::path save = w.folder.path() / "ComData/ComSave";
  EXPECT_EQ(std::filesystem::path(GetConst::SAVEDATA_FILENAME()), save);
  ASSERT_TRUE(std::filesystem::exists(save));

  // The loading scene sits on top of the first scene, which stays active underneath.
  size_t firstLoading = 0;
  while (firstLoading < f.size() && !f[firstLoading].loadingLoaded) ++firstLoading;
  ASSERT_LT(firstLoading, f.size());
  EXPECT_EQ(f[firstLoading].active, "Boot");

  // 0.00% until "demo" has loaded, then 0.43 a frame up to 100.00%.
  size_t i = firstLoading;
  for (; i < f.size() && !(f[i].loadProgress && *f[i].loadProgress >= 0.9f); ++i) {
    ASSERT_TRUE(f[i].progressText) << i;
    EXPECT_EQ(*f[i].progressText, "0.00%") << i;
  }
  float shown = 0;
  int counted = 0;
  for (; i < f.size() && f[i].active != "demo"; ++i) {
    shown = std::min(shown + 0.43f, 100.0f);
    ++counted;
    ASSERT_TRUE(f[i].progressText) << i;
    ASSERT_EQ(*f[i].progressText, LoadManager::FormatProgress(shown)) << "frame " << i;
  }
  EXPECT_EQ(counted, 233);
  EXPECT_EQ(*f[i - 1].progressText, "100.00%");

  // Then "demo" replaces both; the game manager and the panel manager stay.
  EXPECT_EQ(engine::Scenes::ActiveName(), "demo");
  EXPECT_FALSE(engine::Scenes::IsLoaded("Boot"));
  EXPECT_FALSE(engine::Scenes::IsLoaded("LoadingScene"));
  EXPECT_NE(engine::FindFirst<SaveManagerCom>(), nullptr);
  EXPECT_NE(engine::FindFirst<GameManager>(), nullptr);
  EXPECT_NE(engine::FindFirst<PanelManager>(), nullptr);

  // The file holds the first-run record (no answer came: the scripted server never replies).
  const SaveFileRead read = IOHelper::GetData(save.string());
  ASSERT_TRUE(read.record) << read.error;
  SaveDataCom expected = SaveDataCom::GetDefaultSaveData();
  expected.ArenaOpenTime = read.record->ArenaOpenTime;
  EXPECT_EQ(*read.record, expected);
  EXPECT_EQ(SaveDataCom::Instance().MaxGunLevel, 1);
  // The same file read by the OpenSSL command line: JSON with every member.
  if (!startup_test::HaveOpenssl()) GTEST_SKIP() << "the openssl command line is not installed";
  const std::string text = startup_test::OpensslDecrypt(save, "Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa");
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(json.is_object()) << text;
  EXPECT_EQ(json.size(), 79u);
  for (const SaveMember& member : expected.Members())
    EXPECT_TRUE(json.contains(std::string(member.name))) << member.name;
  EXPECT_EQ(json["CoinsNum"], 20000.0);
  EXPECT_EQ(json["LastOpenGameTime"], "2019-01-01T00:00:00");
  EXPECT_TRUE(json["SpaceUseList"].is_null());
}

TEST(Boot, TheLoadingTipIsALocalisedKeyOfTheList) {
  const PartialWorldFaults partialWorld;
  World w;
  BootRun run(w);
  std::string tip;
  ASSERT_TRUE(run.RunToHome(600, [&] {
    if (engine::Entity* e = engine::FindByName("TipText")) tip = e->Get<engine::ui::Text>()->text();
  }));
  std::vector<std::string> tips;
  for (const char* key : {"Prop_Pistol", "Prop_Shot", "Prop_Auto", "Prop_Snipe", "Prop_Diamond"})
    tips.push_back(PanelManager::Instance()->GetStrLanguage(key));
  EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
}

TEST(Boot, FocusLossInTheHomeSceneSaves) {
  const PartialWorldFaults partialWorld;
  World w;
  BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  SaveDataCom::Instance().DiamondNum = 77;
  w.rt.SendFocus(false);
  const SaveFileRead read = IOHelper::GetData(w.savePath().string());
  ASSERT_TRUE(read.record);
  EXPECT_EQ(read.record->DiamondNum, 77);
  EXPECT_GT(read.record->LastQuitGameTime, engine::DateTime::FromParts(2020, 1, 1));
}

TEST(Boot, AnUnreadableSaveStillReachesTheHomeSceneWithTheFirstRunRecord) {
  const PartialWorldFaults partialWorld;
  const ExpectFaults declared{"SaveManagerCom: the save file is unreadable (cannot decrypt the file: ",
                              "The saved game is damaged (cannot decrypt the file: wrong key or broke"};
  World w;
  startup_test::WriteFile(w.savePath(), startup_test::ReadFile(startup_test::Fixture("saves/other-key.txt")));
  engine::LogCapture log;
  BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  EXPECT_TRUE(log.ContainsError("the save file is unreadable"));
  EXPECT_EQ(w.CountBeside("ComSave.unreadable-"), 1);
  EXPECT_EQ(SaveDataCom::Instance().CoinsNum, 20000.0);
  w.rt.Quit();
  EXPECT_TRUE(IOHelper::GetData(w.savePath().string()).record);
}

}  // namespace

namespace {

// The ad wrapper, the analytics start-up and the notice banner exist once for the whole run: the
// first scene places them, every later scene finds them, and going home again adds none.
TEST(Boot, TheAdWrapperAnalyticsAndBannerComeOnceAndStayAcrossScenes) {
  const PartialWorldFaults partialWorld;
  World w;
  BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first visit home" : "back home again");
    ASSERT_EQ(engine::FindAll<ADMgr>().size(), 1u);
    ASSERT_EQ(engine::FindAll<AfController>().size(), 1u);
    ASSERT_EQ(engine::FindAll<NotifiManager>().size(), 1u);
    ADMgr* ads = ADMgr::instance.Get();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->entity().scene()->isPersistent());
    EXPECT_EQ(&ads->entity(), &engine::FindAll<AfController>().front()->entity());
    EXPECT_EQ(NotifiManager::instance.Get(), engine::FindAll<NotifiManager>().front());
    EXPECT_TRUE(NotifiManager::instance->entity().scene()->isPersistent());
    // On the platform's simulator, started with the settings' key; the analytics SDK started.
    EXPECT_EQ(ads->sdk(), &w.platform->ads());
    EXPECT_TRUE(w.platform->ads().initialized());
    EXPECT_TRUE(ads->GetVideo);
    EXPECT_TRUE(w.platform->analytics().started());
    EXPECT_EQ(w.platform->analytics().callbackObject(), ads->entity().name());
    ASSERT_NE(ads->loadImg.Get(), nullptr);
    EXPECT_FALSE(ads->loadImg->activeSelf());
    EXPECT_TRUE(ads->loadImg->transform().IsChildOf(ads->transform()));
    // The loading scene and home again.
    GameManager::sceneName = "demo";
    engine::Scenes::Load("LoadingScene");
    w.rt.StepFrames(2);
    ASSERT_TRUE(run.RunToHome());
  }
}

// A shooting scene builds its resource lists' templates in its first frame unless they were
// built before: the loading scene in front of it builds them, a share a frame, so the scene's
// creation builds none.
TEST(Boot, TheLoadingSceneBeforeALevelBuildsTheLevelsTemplates) {
  const PartialWorldFaults partialWorld;
  const ExpectFaults declared{"WaveLoader: no track segment template"};
  World w;
  BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  const auto templates = [&w] { return w.rt.templateScene()->roots().size(); };
  GameManager::sceneName = "SimpleMain1";
  engine::Scenes::Load("LoadingScene");
  size_t last = templates();
  int framesBuilding = 0;
  for (int i = 0; i < 600 && engine::Scenes::ActiveName() != "SimpleMain1"; ++i) {
    const size_t before = templates();
    w.rt.Step(1 / 60.0f);
    if (engine::Scenes::ActiveName() == "SimpleMain1") {
      std::string built;
      for (size_t r = before; r < templates(); ++r) built += " " + w.rt.templateScene()->roots()[r]->name();
      EXPECT_EQ(templates(), before) << "the level's creation built templates of its own:" << built;
      break;
    }
    if (templates() > before) ++framesBuilding;
    last = templates();
  }
  ASSERT_EQ(engine::Scenes::ActiveName(), "SimpleMain1");
  EXPECT_GE(framesBuilding, 2) << "spread over the loading frames, " << last << " templates";
}

}  // namespace
