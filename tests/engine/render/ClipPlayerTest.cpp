/*
 * Checks that a clip player poses an entity and its children from curves and reports the clip's
 * events to the entity's components. The fixture's child names match the curve paths, which is how
 * a curve finds its target. Tests start a clip, step the runtime by seconds, then read transforms,
 * active flags and the logged events.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ClipPlayer.h"

using namespace engine;

namespace {

// Collects the clip events sent to its entity.
class EventLog : public Component {
 public:
  std::vector<std::string> seen;
  // The pointer form of any_cast gives null for another type instead of throwing, so an event
  // without text is logged by name alone, while one with text becomes "Top:half".
  bool OnMessage(std::string_view name, const std::any& arg) override {
    const std::string* text = std::any_cast<std::string>(&arg);
    seen.push_back(std::string(name) + (text && !text->empty() ? ":" + *text : ""));
    return true;
  }
};

// The empty path is the player's own entity, the others are children by name. The keys span one
// second, and Glow's curve steps, so it switches on at 0.5 with nothing in between.
std::shared_ptr<AnimationClip> Bounce() {
  auto clip = std::make_shared<AnimationClip>("Bounce");
  clip->AddCurve("", ClipProperty::PositionY, {{0, 0}, {0.5f, 2}, {1, 0}});
  clip->AddCurve("Lid", ClipProperty::RotationX, {{0, 0}, {1, 90}});
  clip->AddCurve("Glow", ClipProperty::Active, {{0, 0}, {0.5f, 1}}).step = true;
  clip->AddEvent(0.5f, "Top", "half");
  return clip;
}

struct ClipFixture : ::testing::Test {
  Runtime rt;
  Entity* box = Entity::Create("Box");
  Entity* lid = Entity::Create("Lid", &box->transform());
  Entity* glow = Entity::Create("Glow", &box->transform());
  ClipPlayer* player = nullptr;
  EventLog* log = nullptr;
  void SetUp() override {
    log = box->Add<EventLog>();
    player = box->Add<ClipPlayer>();
    // Off before the clip is added, so each test begins with a stopped player.
    player->playAutomatically = false;
    player->AddClip(Bounce());
  }
};

TEST_F(ClipFixture, PlaysANamedClipToItsEndAndStops) {
  EXPECT_FALSE(player->isPlaying());
  ASSERT_TRUE(player->Play("Bounce"));
  EXPECT_TRUE(player->IsPlaying("Bounce"));
  EXPECT_FALSE(glow->activeSelf());  // posed at 0 at once
  rt.StepSeconds(0.25);
  // A quarter second is halfway to the key of 2 at 0.5, hence 1.
  EXPECT_NEAR(box->transform().localPosition().y, 1.0f, 0.05f);
  EXPECT_FALSE(glow->activeSelf());
  rt.StepSeconds(0.3);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(log->seen, std::vector<std::string>{"Top:half"});
  // Runs well past the end: the last keys stay applied and the event is not sent again.
  rt.StepSeconds(1.0);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(box->transform().localPosition().y, 0);
  EXPECT_NEAR(lid->transform().localEulerAngles().x, 90, 1e-3f);
  EXPECT_EQ(log->seen.size(), 1u);
}

TEST_F(ClipFixture, LoopingClipsWrapAndFireTheirEventsEachCycle) {
  auto clip = Bounce();
  clip->SetName("Loop");
  clip->SetLoop(true);
  player->AddClip(clip);
  player->Play("Loop");
  // The event sits at 0.5 in a one second cycle, so 3.2 s passes it at 0.5, 1.5 and 2.5.
  rt.StepSeconds(3.2);
  EXPECT_TRUE(player->IsPlaying("Loop"));
  EXPECT_EQ(log->seen.size(), 3u);
  EXPECT_FALSE(player->IsPlaying("Bounce"));
}

TEST_F(ClipFixture, UnknownClipIsRefusedAndGameTimeScaleApplies) {
  EXPECT_FALSE(player->Play("Nope"));
  player->Play("Bounce");
  // Game time stands still at scale 0, so the clip cannot advance until the player is moved to
  // unscaled time.
  Time::SetTimeScale(0);
  rt.StepSeconds(2.0);
  EXPECT_TRUE(player->isPlaying());
  player->useUnscaledTime = true;
  rt.StepSeconds(2.0);
  EXPECT_FALSE(player->isPlaying());
  Time::SetTimeScale(1);
}

TEST_F(ClipFixture, PlaysTheDefaultClipWhenEnabledIfAskedTo) {
  player->playAutomatically = true;
  // Setting the flag does not start anything by itself; the player has to go through being enabled
  // again.
  box->SetActive(false);
  EXPECT_FALSE(player->isPlaying());
  box->SetActive(true);
  EXPECT_TRUE(player->IsPlaying("Bounce"));
}

TEST(ClipCurves, HoldOutsideTheKeysAndInterpolateBetween) {
  // Keys are time and value: time 2 is halfway from (1, 2) to (3, 6), which gives 4. With step on,
  // 2.9 still holds the earlier key's 2.
  ClipCurve c{"", ClipProperty::ScaleX, {{1, 2}, {3, 6}}, false};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 4);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 6);
  c.step = true;
  EXPECT_FLOAT_EQ(c.Evaluate(2.9f), 2);
  EXPECT_EQ(AnimationClip::ParseProperty("localScale.y"), ClipProperty::ScaleY);
  EXPECT_FALSE(AnimationClip::ParseProperty("colour"));
}

}  // namespace
