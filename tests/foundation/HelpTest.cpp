/*
 * Exercises the Help functions: switching between two buttons, the once-a-second wait for a video,
 * filling a grid from its first cell, picking a direction away from the last one, and parsing and
 * formatting strings. The wait runs as a routine on a small panel in a world stepped by hand, and
 * its callbacks are noted in game time. Table rows that need a world build a new one each, so no
 * row sees another's entities. GetNormal keeps its previous x in the static Help::_lastX, which
 * its test reads around each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/Help.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/TipsWorld.h"

namespace {

// A panel running the video wait on itself, recording when its callback came.
class VideoPanel : public engine::Component {
 public:
  std::vector<float> calls;
  void Wait() {
    // Run on the panel itself, so the routine ends with the panel and the captured this is not
    // used after it.
    StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([this] { calls.push_back(engine::Time::time()); }));
  }
};

TEST(Help, SetBtnStateShowsOneOfTheTwoButtons) {
  engine::Runtime rt;
  engine::Entity* btn = engine::Entity::Create("btn");
  engine::Entity* gray = engine::Entity::Create("gray");
  for (bool active : {false, true, false}) {
    Help::SetBtnState(active, btn, gray);
    EXPECT_EQ(btn->activeSelf(), active);
    EXPECT_EQ(gray->activeSelf(), !active);
  }
  Help::SetBtnState(true, btn, nullptr);  // a missing twin is skipped
  EXPECT_TRUE(btn->activeSelf());
}

struct WaitCase {
  const char* name;
  float readyAt;  // seconds after the tap when a video becomes ready; < 0 never; 0 ready at once
  float callbackAt;
};

TEST(Help, WaitToShowVideoChecksOnceASecondAtMostTenTimes) {
  const PartialWorldFaults partialWorld;
  // With a video ready at 3.5 s, the checks at 1, 2 and 3 s find nothing and the one at 4 s calls
  // back. With none at all, the check at 10 s calls back anyway.
  const WaitCase cases[] = {
      {"ready at once: still after the first check", 0, 1},
      {"ready before the fourth check", 3.5f, 4},
      {"never ready: the tenth check restores", -1, 10},
  };
  for (const WaitCase& c : cases) {
    TipsWorld world(c.readyAt == 0);
    VideoPanel* panel = engine::Entity::Create("panel")->Add<VideoPanel>();
    ASSERT_EQ(world.ads->GetVideo, c.readyAt == 0) << c.name;
    const float start = engine::Time::time();
    panel->Wait();
    EXPECT_EQ(world.Toasts().size(), 1u) << c.name;  // the NotLoadAD notice, shown in every case
    EXPECT_TRUE(panel->calls.empty()) << c.name;
    // Two seconds past the latest expected callback, so a second call would be counted too.
    while (engine::Time::time() - start < 12) {
      // The fill is switched on in mid-wait, and no longer once the ads object reports a video.
      if (c.readyAt > 0 && !world.ads->GetVideo && engine::Time::time() - start >= c.readyAt)
        world.sdk.SetVideoFill(true);
      world.rt.Step(1 / 60.0f);
    }
    ASSERT_EQ(panel->calls.size(), 1u) << c.name;
    // The leeway of 0.05 s is three frames, as a wait can only end on a frame.
    EXPECT_NEAR(panel->calls[0] - start, c.callbackAt, 0.05f) << c.name;
  }
}

TEST(Help, WaitToShowVideoEndsWithItsPanel) {
  const PartialWorldFaults partialWorld;
  for (bool destroy : {false, true}) {
    TipsWorld world(false);
    VideoPanel* panel = engine::Entity::Create("panel")->Add<VideoPanel>();
    // Counted in a local, not in the panel, because the panel may be gone when the count is read.
    int calls = 0;
    const engine::RoutineHandle wait =
        panel->StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([&calls] { ++calls; }));
    world.rt.StepSeconds(5);
    EXPECT_TRUE(wait.running());
    if (destroy)
      engine::DestroyNow(&panel->entity());
    else
      panel->entity().SetActive(false);  // the panel closed
    EXPECT_FALSE(wait.running());
    // Brings the total to 13 s, past the tenth check at which a live wait would have called back.
    world.rt.StepSeconds(8);
    EXPECT_EQ(calls, 0) << (destroy ? "destroyed" : "closed");
  }
}

struct GridCase {
  int children;
  int count;
  bool withInit;
  int visible;
  int made;  // new copies
};

TEST(Help, FillGridShowsExactlyCountCells) {
  // Surplus cells are hidden (5 cells, count 3), and missing ones are copied only when a callback
  // is given: 2 cells with count 4 become 4 with it and stay 2 without. An empty grid has no first
  // cell to copy, so it stays empty.
  const GridCase cases[] = {
      {5, 3, true, 3, 0}, {2, 4, true, 4, 2}, {2, 4, false, 2, 0}, {3, 3, true, 3, 0},
      {3, 0, true, 0, 0}, {0, 4, true, 0, 0}, {1, 3, true, 3, 2},
  };
  for (const GridCase& c : cases) {
    engine::Runtime rt;
    engine::Entity* parent = engine::Entity::Create("grid");
    for (int i = 0; i < c.children; ++i) {
      engine::Entity* cell = engine::Entity::Create("cell", &parent->transform());
      // Each cell gets its own x, so a copy placed like the first cell (x 0) can be told from one
      // placed like a later cell.
      cell->transform().SetLocalPosition({10.0f * i, 5, 0});
      cell->SetActive(i % 2 == 0);  // some start hidden
    }
    struct Seen {
      int index;
      bool isNew;
      int count;
    };
    std::vector<Seen> seen;
    Help::OnInitCompleted init;
    if (c.withInit)
      init = [&](engine::Entity* cell, int count, int index, bool isNew, const std::any& data) {
        EXPECT_EQ(std::any_cast<int>(data), 7);
        EXPECT_TRUE(cell->activeSelf());
        seen.push_back({index, isNew, count});
      };
    Help::FillGrid(&parent->transform(), c.count, init, 7);
    int visible = 0;
    for (engine::Transform* child : parent->transform().children()) visible += child->entity().activeSelf() ? 1 : 0;
    EXPECT_EQ(visible, c.visible) << c.children << " cells, count " << c.count;
    // Hidden cells stay children: 5 cells filled to 3 still count 5.
    EXPECT_EQ(static_cast<int>(parent->transform().children().size()),
              std::max(c.children, c.children ? c.visible : 0));
    if (!c.withInit) continue;
    ASSERT_EQ(static_cast<int>(seen.size()), c.visible);
    for (int i = 0; i < c.visible; ++i) {
      EXPECT_EQ(seen[static_cast<size_t>(i)].index, i);
      EXPECT_EQ(seen[static_cast<size_t>(i)].isNew, i >= c.children);
      EXPECT_EQ(seen[static_cast<size_t>(i)].count, c.count);
    }
    // Copies keep the first cell's local placement.
    if (c.made > 0) {
      const auto& kids = parent->transform().children();
      EXPECT_EQ(kids.back()->localPosition(), kids.front()->localPosition());
    }
  }
}

TEST(Help, GetNormalKeepsAwayFromThePreviousDirection) {
  engine::Runtime rt;
  engine::Random::SetSeed(7);
  for (int i = 0; i < 2000; ++i) {
    // Read before the call, which overwrites it with the new x.
    const float last = Help::_lastX;
    const bool child = i % 2 == 0;
    const engine::Vector3 n = Help::GetNormal(child);
    // After a last x of 0.5 the new x must be at most -0.1: (-0.1 + 0.5) / 2 - 0.5 is -0.3. The
    // other solution, 1.1 or more, lies outside the unit range.
    EXPECT_GE(std::fabs((n.x + last) * 0.5f - std::fabs(last)), 0.3f);
    EXPECT_EQ(Help::_lastX, n.x);
    EXPECT_LE(std::fabs(n.x), 1.0f);
    if (child) {
      EXPECT_NEAR(n.x * n.x + n.y * n.y, 1.0f, 1e-4f);
      EXPECT_LE(std::fabs(n.z), 0.15f);
    } else {
      EXPECT_NEAR(n.x * n.x + n.z * n.z, 1.0f, 1e-4f);
      EXPECT_LE(std::fabs(n.y), 0.3f);
    }
  }
}

TEST(Help, ToEnemyParsesExactMemberNames) {
  EXPECT_EQ(Help::ToEnemy<AudioType>("Click"), AudioType::Click);
  EXPECT_EQ(Help::ToEnemy<AudioType>("target_broken3"), AudioType::target_broken3);
  EXPECT_EQ(Help::ToEnemy<TipsType>("CheckNetwork"), TipsType::CheckNetwork);
  EXPECT_EQ(Help::ToEnemy<ComEventTypeEnum>("FreshVIP"), ComEventTypeEnum::FreshVIP);
  // Wrong case, a trailing space and digits are all refused; a number is not taken as an enum
  // value.
  for (const char* bad : {"click", "", "Click ", "3", "48", "Nothing"})
    EXPECT_THROW(Help::ToEnemy<AudioType>(bad), std::invalid_argument) << bad;
  EXPECT_THROW(Help::ToEnemy<ComEventTypeEnum>("48"), std::invalid_argument);  // a gap in the numbers
}

TEST(Help, FormatFillsEveryPlaceholder) {
  EXPECT_EQ(Help::Format("Watch a video to get {0} coins", "36.00K"), "Watch a video to get 36.00K coins");
  EXPECT_EQ(Help::Format("{0}/{0}", "1"), "1/1");
  EXPECT_EQ(Help::Format("no marker", "x"), "no marker");
  // An index without an argument and an unclosed brace stay as written.
  EXPECT_EQ(Help::Format("{1} {0", "x"), "{1} {0");
}

}  // namespace
