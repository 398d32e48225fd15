// The sign-in panel: the calendar-date rule, a day paid once however often it is tapped, the
// doubled day by video (and none when none loads), the cycle wrapping at the pool's length and
// a cycle position outside the pool read as the first day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/SignInPanel.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

using engine::DateTime;
using Paid = std::vector<std::pair<int, double>>;

// Fixed at noon on the 10th. ExpectTaken compares the saved day with 10, so it fits only tests
// that sign in on this date.
constexpr const char* kNow = "2027-03-10T12:00:00+01:00";

DateTime At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s, 0, 60);
}

TEST(SignInPanelDay, ADayOpensOnALaterCalendarDateOnly) {
  struct Case {
    const char* what;
    DateTime last, now;
    bool open;
  };
  // Whole dates are compared, not hours and not the day of the month alone. Two minutes across
  // midnight open a day, while 30 seconds within one date do not. 31 January to 28 February opens
  // although 28 is less than 31, and 10 March 2027 to 20 March 2026 does not although 20 is more
  // than 10.
  const Case cases[] = {
      {"31 December, then 1 January", At(2026, 12, 31, 20), At(2027, 1, 1, 8), true},
      {"23:59, then 00:01 the next day", At(2027, 3, 10, 23, 59), At(2027, 3, 11, 0, 1), true},
      {"23:59, then 30 s later the same day", At(2027, 3, 10, 23, 59), At(2027, 3, 10, 23, 59, 30), false},
      {"the 30th, then the 1st of the next month", At(2027, 4, 30), At(2027, 5, 1), true},
      {"the 31st, then the 30th of the next month", At(2027, 1, 31), At(2027, 2, 28), true},
      {"a clock set back a day", At(2027, 3, 10), At(2027, 3, 9), false},
      {"a clock set back a year to a later day of the month", At(2027, 3, 10), At(2026, 3, 20), false},
      {"a day missed", At(2027, 3, 10), At(2027, 3, 12), true},
      {"the new save's date", DateTime::FromParts(2019, 1, 1), At(2027, 3, 10), true},
  };
  for (const Case& c : cases) EXPECT_EQ(SignInPanel::IsNewDay(c.now, c.last), c.open) << c.what;
}

class SignInPanelTest : public panels_test::VideoPanelWorld {
 protected:
  // Counts the setRedPoint events; the probe below adds to it through a pointer, as the listener
  // has to be a component's method.
  int redPoints = 0;
  struct RedProbe : engine::Component {
    int* count = nullptr;
    void Seen() { ++*count; }
  };

  void SetUp() override {
    VideoPanelWorld::SetUp();
    engine::Clock::SetIso(kNow);
    engine::Templates::Register("Test/SignInPanel", BuildPanel);
    panelTemplates = {"Test/SignInPanel"};
    StartHome();
    auto* red = engine::Entity::Create("RedProbe")->Add<RedProbe>();
    red->count = &redPoints;
    ComEventCenter::AddListener(ComEventTypeEnum::setRedPoint, CallBack<>(red, &RedProbe::Seen));
    // The evening before kNow, so each test starts with a day open unless it changes this date.
    save().LastSignInDay = At(2027, 3, 9, 18);
  }
  void TearDown() override {
    // The clock is set for the whole process, so without this the fixed time would carry over into
    // tests that run later.
    engine::Clock::SetToSystemTime();
    VideoPanelWorld::TearDown();
  }

  // Seven day items, each with its texts, frame and cover, as the game's template has them.
  static engine::Entity* BuildPanel() {
    // The names of the items' children must stay as they are, because Days looks them up by name.
    // The items themselves all start as "Item"; the panel gives them their own names when it
    // opens.
    engine::Entity* root = Node("SignInPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<SignInPanel>();
    engine::Entity* card = Node("Card", root, {900, 1200});
    panel->btn_Close = Node("btn_Close", card, {130, 130})->Add<engine::ui::Button>();
    panel->btn_SignIn = Node("btn_SignIn", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_Double = Node("btn_Double", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_DoubleGray = Node("btn_DoubleGray", card, {380, 140});
    // Starts hidden, like the welcome text, the frames and the covers, so whatever a test sees
    // shown was switched on by the panel.
    panel->btn_DoubleGray->SetActive(false);
    panel->text_Welcome = Label("text_Welcome", card);
    panel->text_Welcome->entity().SetActive(false);
    engine::Entity* pool = Node("SignInPool", card, {840, 600});
    for (int k = 0; k < 7; ++k) {
      engine::Entity* item = Node("Item", pool, {190, 290});
      Label("DayText", item);
      Label("DiamondText", item);
      Node("Kuang", item, {210, 310})->SetActive(false);
      Node("Mask", item, {190, 290})->SetActive(false);
    }
    panel->SignInPool = pool;
    return root;
  }

  // One frame is stepped after the push. The result is null if the push gives no sign-in panel, so
  // the tests assert it after their first opening.
  SignInPanel* OpenPanel() {
    auto* panel = dynamic_cast<SignInPanel*>(panels->PushPanel(ComPanelType::SignInPanel));
    rt.StepFrames(1);
    return panel;
  }
  // The days shown, each as "text|text|K|M" with K and M set when the frame and cover show.
  static std::vector<std::string> Days(const SignInPanel& panel) {
    std::vector<std::string> out;
    for (engine::Transform* item : panel.SignInPool->transform().children()) {
      // Hidden items are left out, so an index into the result is the day less one only as long as
      // the hidden days come last, as they do with a short pool.
      if (!item->entity().activeSelf()) continue;
      auto text = [item](const char* c) { return item->Child(c)->entity().Get<engine::ui::Text>()->text(); };
      auto on = [item](const char* c) { return item->Child(c)->entity().activeSelf(); };
      out.push_back(text("DayText") + "|" + text("DiamondText") + "|" + (on("Kuang") ? "K" : "") +
                    (on("Mask") ? "M" : ""));
    }
    return out;
  }
  static bool Shown(const engine::Ref<engine::ui::Button>& b) { return b->entity().activeSelf(); }
  // The whole day settled: the reward panel's event, the cycle, the date and the buttons.
  void ExpectTaken(SignInPanel& panel, const Paid& rewards, int next) {
    EXPECT_EQ(probe->paid, rewards);
    EXPECT_EQ(save().SignInTimes, next);
    EXPECT_EQ(save().LastSignInDay.day(), 10);
    EXPECT_FALSE(panel.CanSignIn);
    EXPECT_TRUE(panel.text_Welcome->entity().activeSelf());
    EXPECT_FALSE(Shown(panel.btn_SignIn));
    EXPECT_FALSE(Shown(panel.btn_Double));
    EXPECT_FALSE(panel.btn_DoubleGray->activeSelf());
  }
};

TEST_F(SignInPanelTest, TheDaysShowTheirDiamondsTheDayToTakeAndThoseTaken) {
  // SignInTimes is the position counted from 0: 2 means days 1 and 2 are taken and covered, and
  // day 3 carries the frame.
  save().SignInTimes = 2;
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Days(*panel), (std::vector<std::string>{"Day 1|x10|M", "Day 2|x15|M", "Day 3|x20|K", "Day 4|x30|",
                                                    "Day 5|x40|", "Day 6|x50|", "Day 7|x100|"}));
  EXPECT_EQ(panel->SignInPool->transform().children().back()->entity().name(), "Day7") << "each day named apart";
  EXPECT_TRUE(panel->CanSignIn);
  EXPECT_TRUE(Shown(panel->btn_SignIn));
  EXPECT_TRUE(Shown(panel->btn_Double));
  EXPECT_FALSE(panel->btn_DoubleGray->activeSelf());
  EXPECT_FALSE(panel->text_Welcome->entity().activeSelf());
}

TEST_F(SignInPanelTest, ADayIsPaidOnceHoweverOftenItsButtonsAreTapped) {
  Videos(true);
  save().SignInTimes = 2;
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // Three plain taps, the video button and the video's bus event all reach for the same day; just
  // the first may pay, day 3's 20, and move the cycle from 2 to 3.
  for (int i = 0; i < 3; ++i) Press(panel->btn_SignIn.Get());
  Press(panel->btn_Double.Get());
  rt.StepFrames(30);
  ComEventCenter::Broadcast(ComEventTypeEnum::SignInAdCallBack);
  ExpectTaken(*panel, Paid{{20, 0}}, 3);
  EXPECT_FALSE(ads->HasPendingReward()) << "no video was started for a day already taken";
  EXPECT_EQ(redPoints, 1) << "the home screen looks at its red points again";
  EXPECT_EQ(Days(*panel)[2], "Day 3|x20|KM");
  // Opened again the same day: still taken, the frame on tomorrow's day.
  panels->ClosePanel(panel);
  // The return value is not taken: the checks go on through the first pointer, which relies on the
  // closed panel being kept and shown again.
  OpenPanel();
  EXPECT_FALSE(panel->CanSignIn);
  EXPECT_FALSE(Shown(panel->btn_SignIn));
  // The frame follows the position in the cycle, now 3, even though day 4 cannot be taken before
  // the date changes. CanSignIn tells the two situations apart, not the frame.
  EXPECT_EQ(Days(*panel)[3], "Day 4|x30|K");
  Press(panel->btn_SignIn.Get());
  EXPECT_EQ(probe->paid, (Paid{{20, 0}}));
}

TEST_F(SignInPanelTest, TheVideoPaysTwiceTheDayOnceAndThePlainButtonNothingMore) {
  Videos(true);
  // Position 4 is day 5, worth 40, so the video pays 80 in a single payment and the cycle moves to
  // 5.
  save().SignInTimes = 4;
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Double.Get());
  EXPECT_TRUE(ads->HasPendingReward());
  EXPECT_TRUE(probe->paid.empty()) << "nothing before the reward";
  rt.StepFrames(30);
  ExpectTaken(*panel, Paid{{80, 0}}, 5);
  // The bus event that nothing sends, a second video and the plain button: nothing more today.
  ComEventCenter::Broadcast(ComEventTypeEnum::SignInAdCallBack);
  Press(panel->btn_Double.Get());
  Press(panel->btn_SignIn.Get());
  rt.StepFrames(30);
  EXPECT_EQ(probe->paid, (Paid{{80, 0}}));
}

// The video is started while the day is open, but its reward arrives after the plain button has
// settled it. The day therefore has to be checked again when the reward comes, or 20 would be paid
// on top of the 10.
TEST_F(SignInPanelTest, AVideoRewardAfterThePlainSignInPaysNothing) {
  Videos(true);
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Double.Get());
  // The button is hidden only when the day is taken; a press reaching the plain button first
  // settles the day while the video plays.
  Press(panel->btn_SignIn.Get());
  rt.StepFrames(30);
  EXPECT_EQ(probe->paid, (Paid{{10, 0}}));
  EXPECT_EQ(save().SignInTimes, 1);
}

TEST_F(SignInPanelTest, TheSeventhDayWrapsToTheFirstAndTheNextDayPaysIt) {
  // Position 6 is the last of seven days: it pays 100, and the next position, 7, wraps to 0.
  save().SignInTimes = 6;
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_SignIn.Get());
  ExpectTaken(*panel, Paid{{100, 0}}, 0);
  panels->ClosePanel(panel);
  // Only 20 hours after the sign-in at noon, yet on a later date, so the day is open.
  engine::Clock::SetIso("2027-03-11T08:00:00+01:00");
  OpenPanel();
  EXPECT_TRUE(panel->CanSignIn);
  EXPECT_EQ(Days(*panel)[0], "Day 1|x10|K") << "a new cycle: nothing covered";
  EXPECT_EQ(Days(*panel)[6], "Day 7|x100|");
  Press(panel->btn_SignIn.Get());
  EXPECT_EQ(probe->paid, (Paid{{100, 0}, {10, 0}}));
  EXPECT_EQ(save().SignInTimes, 1);
}

TEST_F(SignInPanelTest, TheCycleIsAsLongAsThePoolAndAPositionOutsideItReadsAsTheFirstDay) {
  auto pool = std::make_shared<CompoundInterface::SignInPool>();
  // The amounts 5, 6 and 7 run in step with the days, so an amount less 5 is the index of its day;
  // the frame check below uses that.
  pool->signInDatas = {{1, 5}, {2, 6}, {3, 7}};
  controller->SignInPool = pool;
  struct Case {
    int times;
    Paid paid;
    int next;
  };
  // In a pool of three, position 2 pays the last day, 7, and wraps to 0. Positions 3, -1 and 100
  // lie outside, so each reads as 0, pays 5 and leaves 1, just as a real 0 does.
  const Case cases[] = {{2, {{7, 0}}, 0}, {3, {{5, 0}}, 1}, {-1, {{5, 0}}, 1}, {100, {{5, 0}}, 1}, {0, {{5, 0}}, 1}};
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Days(*panel), (std::vector<std::string>{"Day 1|x5|K", "Day 2|x6|", "Day 3|x7|"}))
      << "the days past the pool are hidden";
  panels->ClosePanel(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.times);
    probe->paid.clear();
    save().SignInTimes = c.times;
    // Each case signs in, which stores today's date; without setting it back, the next case would
    // find its day already taken.
    save().LastSignInDay = At(2027, 3, 9);
    OpenPanel();
    EXPECT_EQ(Days(*panel)[static_cast<size_t>(c.paid[0].first - 5)].back(), 'K') << "the frame on the day paid";
    Press(panel->btn_SignIn.Get());
    EXPECT_EQ(probe->paid, c.paid);
    EXPECT_EQ(save().SignInTimes, c.next);
    panels->ClosePanel(panel);
  }
}

// The tap is not lost when no video is loaded: the panel shows the toast, swaps the button for the
// grey one and keeps checking until a video can play.
TEST_F(SignInPanelTest, WithNoVideoTheButtonGreysWaitsAndPlaysOnceOneLoads) {
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Double.Get());
  EXPECT_EQ(Toasts(), std::vector<std::string>{panels->GetStrLanguage("NoAd")});
  EXPECT_FALSE(Shown(panel->btn_Double));
  EXPECT_TRUE(panel->btn_DoubleGray->activeSelf());
  EXPECT_TRUE(panel->VideoWaiting());
  rt.StepSeconds(2.5);
  EXPECT_TRUE(panel->VideoWaiting());
  Videos(true);
  // The next check finds the video and plays the tap: the doubled day is paid.
  rt.StepSeconds(1);
  EXPECT_FALSE(panel->VideoWaiting());
  // The first day's 10, doubled by the video.
  ExpectTaken(*panel, Paid{{20, 0}}, 1);
}

TEST_F(SignInPanelTest, ClosingStopsTheWaitAndTheDayStaysOpen) {
  SignInPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Double.Get());
  ASSERT_TRUE(panel->VideoWaiting());
  Press(panel->btn_Close.Get());
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_FALSE(panel->VideoWaiting());
  Videos(true);
  // Far longer than the wait needs to notice a loaded video, about a second in the test above, so
  // a check still running after the close would have started one.
  rt.StepSeconds(12);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_TRUE(probe->paid.empty());
  // A closed panel takes no taps; opened again, the day is still there with the button usable.
  Press(panel->btn_SignIn.Get());
  EXPECT_TRUE(probe->paid.empty());
  OpenPanel();
  EXPECT_TRUE(panel->CanSignIn);
  EXPECT_TRUE(Shown(panel->btn_Double));
  EXPECT_FALSE(panel->btn_DoubleGray->activeSelf());
}

}  // namespace
