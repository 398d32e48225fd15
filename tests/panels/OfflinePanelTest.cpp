// The offline-income panel: the amount shown, collecting it once by closing, three times by a
// video (also when the video has to be waited for), a video or bus reward that comes after the
// opening paid, closing during the video wait, and an amount that grows while the panel shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComAudio.h"
#include "panels/OfflinePanel.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

using engine::ui::UiTransform;
using Paid = std::vector<std::pair<int, double>>;

class OfflinePanelTest : public panels_test::VideoPanelWorld {
 protected:
  void SetUp() override {
    VideoPanelWorld::SetUp();
    engine::Templates::Register("Test/OfflinePanel", BuildPanel);
    // Sound effects need a player to record the last one played.
    engine::Templates::Register(ComAudio::kEffectTemplate, [] {
      engine::Entity* e = engine::Entity::Create("EffectClip");
      e->Add<engine::AudioSource>();
      return e;
    });
    panelTemplates = {"Test/OfflinePanel"};
    StartHome();
    save().MuteEffect = false;
  }

  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("OfflinePanel", nullptr, {1080, 1920});
    auto* panel = root->Add<OfflinePanel>();
    engine::Entity* card = Node("Card", root, {900, 1000});
    panel->btn_Close = Node("btn_Close", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_Get = Node("btn_Get", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_Free = Node("btn_Free", card, {380, 140})->Add<engine::ui::Button>();
    panel->greyBtn = Node("greyBtn", card, {380, 140});
    panel->greyBtn->SetActive(false);
    panel->text_TotalMoney = Label("text_TotalMoney", card);
    return root;
  }

  // The controller's push after an absence that earned `amount`.
  OfflinePanel* Back(double amount) {
    controller->offlineMoney = amount;
    auto* panel = dynamic_cast<OfflinePanel*>(panels->PushPanel(ComPanelType::OfflinePanel));
    rt.StepFrames(1);
    return panel;
  }
  static bool VideoButtonUsable(const OfflinePanel& p) {
    return p.btn_Free->entity().activeSelf() && !p.greyBtn->activeSelf();
  }
  static AudioType LastSound() { return ComAudio::Instance()->m_AudioType; }
};

TEST_F(OfflinePanelTest, ShowsTheAmountAndClosingCollectsItOnce) {
  OfflinePanel* panel = Back(750);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->text_TotalMoney->text(), "750");
  EXPECT_FALSE(panel->btn_Get->entity().activeSelf()) << "the diamond offer is never shown";
  EXPECT_TRUE(VideoButtonUsable(*panel));
  Press(panel->btn_Close.Get());
  EXPECT_EQ(LastSound(), AudioType::Click);
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_EQ(probe->paid, (Paid{{0, 750}}));
  EXPECT_EQ(controller->offlineMoney, 0) << "nothing stays unpaid to be paid again";
  // Taps on the closing panel do nothing.
  Videos(true);
  Press(panel->btn_Close.Get());
  Press(panel->btn_Free.Get());
  rt.StepFrames(20);
  EXPECT_EQ(probe->paid, (Paid{{0, 750}}));
  EXPECT_FALSE(ads->HasPendingReward());
}

TEST_F(OfflinePanelTest, AVideoCollectsThreeTimesTheAmount) {
  Videos(true);
  OfflinePanel* panel = Back(1234.5);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->text_TotalMoney->text(), ComposeGameController::GetString(1234.5));
  Press(panel->btn_Free.Get());
  EXPECT_TRUE(IsOpen(panel)) << "the panel waits for the video";
  EXPECT_TRUE(probe->paid.empty());
  rt.StepFrames(20);
  EXPECT_EQ(probe->paid, (Paid{{0, 3 * 1234.5}}));
  EXPECT_EQ(LastSound(), AudioType::Medal);
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_EQ(controller->offlineMoney, 0);
}

TEST_F(OfflinePanelTest, EachOpeningPaysOnceHoweverItsRewardsArrive) {
  struct Case {
    const char* what;
    bool closeDuringVideo;  // the collect tap lands while the video still plays
    bool busAfter;          // the bus event of the reward comes after the payment
  };
  const Case cases[] = {
      {"closed while the video plays", true, false},
      {"the bus reward after the video paid", false, true},
      {"the bus reward after the close paid", true, true},
  };
  Videos(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probe->paid.clear();
    OfflinePanel* panel = Back(100);
    ASSERT_TRUE(panel);
    Press(panel->btn_Free.Get());
    if (c.closeDuringVideo) Press(panel->btn_Close.Get());
    rt.StepFrames(20);
    if (c.busAfter) ComEventCenter::Broadcast(ComEventTypeEnum::OffLineCallBack);
    rt.StepFrames(2);
    EXPECT_EQ(probe->paid, (Paid{{0, c.closeDuringVideo ? 100.0 : 300.0}}));
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_FALSE(ads->HasPendingReward());
  }
  // The bus event pays the open panel like its video.
  probe->paid.clear();
  Back(10);
  ComEventCenter::Broadcast(ComEventTypeEnum::OffLineCallBack);
  EXPECT_EQ(probe->paid, (Paid{{0, 30}}));
}

TEST_F(OfflinePanelTest, WithNoVideoTheButtonGreysWaitsAndPlaysOnceOneLoads) {
  OfflinePanel* panel = Back(200);
  ASSERT_TRUE(panel);
  Press(panel->btn_Free.Get());
  EXPECT_EQ(Toasts(), std::vector<std::string>{panels->GetStrLanguage("NoAd")});
  EXPECT_FALSE(panel->btn_Free->entity().activeSelf());
  EXPECT_TRUE(panel->greyBtn->activeSelf());
  EXPECT_TRUE(panel->VideoWaiting());
  EXPECT_TRUE(IsOpen(panel));
  rt.StepSeconds(2.5);
  Videos(true);
  // The wait's next check finds the video and plays it.
  rt.StepSeconds(1.2);
  EXPECT_FALSE(panel->VideoWaiting());
  EXPECT_TRUE(VideoButtonUsable(*panel));
  rt.StepFrames(20);
  EXPECT_EQ(probe->paid, (Paid{{0, 600}}));
}

TEST_F(OfflinePanelTest, ClosingDuringTheVideoWaitStopsItAndNoVideoComesLater) {
  OfflinePanel* panel = Back(200);
  ASSERT_TRUE(panel);
  Press(panel->btn_Free.Get());
  ASSERT_TRUE(panel->VideoWaiting());
  Press(panel->btn_Close.Get());
  EXPECT_FALSE(panel->VideoWaiting());
  EXPECT_EQ(probe->paid, (Paid{{0, 200}}));
  Videos(true);
  rt.StepSeconds(12);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_EQ(probe->paid, (Paid{{0, 200}}));
  // The next opening starts with its video button usable.
  Back(50);
  EXPECT_TRUE(VideoButtonUsable(*panel));
}

TEST_F(OfflinePanelTest, AnAmountAddedWhileThePanelShowsIsShownAndPaidWithIt) {
  OfflinePanel* panel = Back(400);
  ASSERT_TRUE(panel);
  controller->offlineMoney += 2000;  // the player left and came back while it showed
  rt.StepFrames(1);
  EXPECT_EQ(panel->text_TotalMoney->text(), ComposeGameController::GetString(2400));
  Press(panel->btn_Close.Get());
  EXPECT_EQ(probe->paid, (Paid{{0, 2400}}));
}

TEST_F(OfflinePanelTest, TheDiamondOfferWantsTenDiamonds) {
  save().DiamondNum = 9;
  OfflinePanel* panel = Back(100);
  ASSERT_TRUE(panel);
  panel->Get();
  EXPECT_TRUE(offer->entity().activeSelf());
  EXPECT_EQ(offer->_tipType, TipsType::NoDiamond);
  EXPECT_TRUE(IsOpen(panel));
  EXPECT_TRUE(probe->paid.empty());
  save().DiamondNum = 12;
  panel->Get();
  EXPECT_EQ(save().DiamondNum, 2);
  EXPECT_EQ(probe->paid, (Paid{{0, 300}}));
  EXPECT_FALSE(IsOpen(panel));
  panel->Get();
  EXPECT_EQ(save().DiamondNum, 2) << "a paid opening sells nothing more";
}

}  // namespace
