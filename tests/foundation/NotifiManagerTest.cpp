// The notice banner: its slide down with the sound, the return 3 s later, the early return on a
// tap on its background, and the one banner kept for the app's life.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/NotifiManager.h"
#include "tests/foundation/TiliWorld.h"

using engine::Time;
using tili_test::DataFolder;
using tili_test::UiChild;
using tili_test::World;

namespace {

// Every step has this fixed length, so the positions checked below do not depend on the machine's
// speed.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRest = 800.0f;

// Plain pointers into the running world: they are valid only while that world lives and the banner
// has not been destroyed.
struct Banner {
  engine::Entity* root = nullptr;
  engine::Transform* notifi = nullptr;
  NotifiManager* manager = nullptr;
  float y() const { return notifi->localPosition().y; }
};

// A canvas holding the banner "notifi" (resting at y 800 above the canvas centre) with its
// background "notifibg_img" of 600x200.
Banner MakeBanner(const engine::EaseCurve& curve = {}) {
  Banner b;
  b.root = engine::Entity::CreateWith<engine::ui::UiTransform>("NoticeCanvas");
  b.root->Add<engine::ui::Canvas>();
  auto* source = b.root->Add<engine::AudioSource>();
  source->SetClip(std::make_shared<engine::AudioClip>("ding", std::vector<float>(4410, 0.1f)));
  auto& banner = UiChild(b.root->transform(), "notifi");
  banner.SetLocalPosition({0, kRest, 0});
  auto& bg = UiChild(banner, "notifibg_img");
  bg.SetSizeDelta({600, 200});
  bg.entity().Add<engine::ui::Image>();
  b.notifi = &banner;
  // The manager is added before its fields are filled in, so no frame may run in between. Each
  // test steps once after this, and by then sPos holds the resting height.
  b.manager = b.root->Add<NotifiManager>();
  b.manager->notifi = &banner;
  b.manager->curve = curve;
  return b;
}

// Adding 0.5 before the cut rounds to the nearest frame: 1.1 s gives 66.5, hence 66 frames, and a
// product just under a whole number loses none.
void Seconds(engine::Runtime& rt, double s) { rt.StepFrames(static_cast<int>(s * 60.0 + 0.5), kFrame); }

// Press and release go into separate frames, so a tap takes two frames of game time.
void Tap(engine::Runtime& rt, const engine::Vector2& at) {
  engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at});
  rt.Step(kFrame);
  engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at});
  rt.Step(kFrame);
}

engine::Vector2 ScreenPointOf(const engine::Transform& t) {
  const engine::Vector3 p = t.position();
  return {p.x, p.y};
}

}  // namespace

TEST(NotifiBanner, SlidesDownWithItsSoundAndBackThreeSecondsLater) {
  struct Case {
    const char* name;
    engine::EaseCurve curve;
    // A share of the 237 units: linear gives 800 - 118.5 = 681.5, while the front-loaded curve is
    // already at 563.
    float halfway;  // the drop reached after half the slide
  };
  const Case cases[] = {
      {"linear", {}, 0.5f},
      {"front-loaded curve", engine::EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 1}}), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    World w(folder.path());
    Banner b = MakeBanner(c.curve);
    w.rt.Step(kFrame);
    EXPECT_EQ(b.manager->sPos, kRest);
    EXPECT_EQ(NotifiManager::instance.Get(), b.manager);

    b.manager->ShowNotice();
    EXPECT_TRUE(b.root->Get<engine::AudioSource>()->isPlaying());
    Seconds(w.rt, 0.5);
    // The slide takes one second, so a linear one moves 237 / 60 = 3.95 units a frame; the
    // tolerance allows for about one frame.
    EXPECT_NEAR(b.y(), kRest - 237.0f * c.halfway, 5.0f);
    Seconds(w.rt, 0.6);
    EXPECT_FLOAT_EQ(b.y(), kRest - 237.0f);
    Seconds(w.rt, 1.8);  // 2.9 s after the show: still down
    EXPECT_FLOAT_EQ(b.y(), kRest - 237.0f);
    // Now 3.5 s after the show, halfway through the return.
    Seconds(w.rt, 0.6);  // the return has begun
    EXPECT_GT(b.y(), kRest - 237.0f);
    Seconds(w.rt, 1.0);
    EXPECT_FLOAT_EQ(b.y(), kRest);
  }
}

TEST(NotifiBanner, SlidesOnGameTime) {
  DataFolder folder;
  World w(folder.path());
  Banner b = MakeBanner();
  w.rt.Step(kFrame);
  b.manager->ShowNotice();
  Seconds(w.rt, 0.5);
  const float y = b.y();
  Time::SetTimeScale(0);
  // Longer than the whole show and return, so a banner running on real time would be back at rest
  // by now.
  Seconds(w.rt, 5);
  EXPECT_EQ(b.y(), y);
  Time::SetTimeScale(1);
  Seconds(w.rt, 0.6);
  EXPECT_FLOAT_EQ(b.y(), kRest - 237.0f);
}

TEST(NotifiBanner, ATapOnItsBackgroundSendsItBackEarly) {
  // Only the topmost element under the finger counts: a cover over the background, or a tap
  // beside the banner, leaves it down.
  enum class Where { Background, Covered, Beside };
  for (Where where : {Where::Background, Where::Covered, Where::Beside}) {
    SCOPED_TRACE(static_cast<int>(where));
    DataFolder folder;
    World w(folder.path());
    Banner b = MakeBanner();
    // The cover is a child of the banner, so it slides along and still lies over the background
    // when the tap comes.
    if (where == Where::Covered) {
      auto& cover = UiChild(*b.notifi, "cover");
      cover.SetSizeDelta({600, 200});
      cover.entity().Add<engine::ui::Image>();
    }
    w.rt.Step(kFrame);
    b.manager->ShowNotice();
    Seconds(w.rt, 1.1);
    ASSERT_FLOAT_EQ(b.y(), kRest - 237.0f);
    engine::Vector2 at = ScreenPointOf(*b.notifi);
    // The background reaches 300 to each side of its centre, so 400 lands 100 past its edge.
    if (where == Where::Beside) at.x += 400;
    Tap(w.rt, at);
    Seconds(w.rt, 1.0);
    if (where == Where::Background) {
      // About 2.1 s after the show, so only the tap can have brought it back.
      EXPECT_FLOAT_EQ(b.y(), kRest) << "back well before its 3 s";
      Seconds(w.rt, 2.0);  // the later return slides to where it already is
      EXPECT_FLOAT_EQ(b.y(), kRest);
    } else {
      EXPECT_FLOAT_EQ(b.y(), kRest - 237.0f);
    }
  }
}

TEST(NotifiBanner, OnlyTheFirstBannerIsKeptAcrossScenes) {
  DataFolder folder;
  World w(folder.path());
  engine::Scenes::Register("NoticeA", [] {});
  engine::Scenes::Register("NoticeB", [] {});
  engine::Scenes::Load("NoticeA");
  w.rt.Step(kFrame);
  Banner first = MakeBanner();
  // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
  engine::Ref<NotifiManager> kept = first.manager;
  w.rt.Step(kFrame);
  EXPECT_TRUE(NotifiManager::setup);

  engine::Scenes::Load("NoticeB");
  w.rt.Step(kFrame);
  ASSERT_TRUE(kept) << "the first banner survives the scene change";
  Banner second = MakeBanner();
  engine::Ref<NotifiManager> later = second.manager;
  // For a moment the instance is the newcomer; it goes back to the kept banner once the later one
  // has removed itself.
  EXPECT_EQ(NotifiManager::instance.Get(), later.Get()) << "the last one created";
  w.rt.Step(kFrame);
  w.rt.Step(kFrame);
  EXPECT_FALSE(later) << "a later banner removes itself";
  ASSERT_TRUE(kept);
  EXPECT_EQ(NotifiManager::instance.Get(), kept.Get()) << "notices keep reaching the kept banner";
  NotifiManager::instance->ShowNotice();
  Seconds(w.rt, 1.1);
  EXPECT_FLOAT_EQ(first.y(), kRest - 237.0f);
}
