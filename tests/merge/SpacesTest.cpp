// The board's spaces: how many for a player level, the board width, added spaces, the free list
// and the tile layout.
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

// Starts the demo scene at chosen saved player levels and checks the tiles that the spaces manager
// lays out: their number, the board's width, their places and which are free. The save is filled
// before StartDemo, because the tiles are built from it at the start. Later growth comes from
// raising the saved level and then broadcasting AddSpace, in that order. The resets counter
// records the ResetSpacePos events sent in answer, which make the guns move back onto their tiles.
class SpacesTest : public BoardWorld {
 protected:
  float Width() const { return spaces->entity().transformAs<engine::ui::UiTransform>().rect().width; }
  int resets = 0;
  // The listener is a lambda without captures, turned into a plain function pointer by the unary
  // plus, so it reaches the fixture through a static pointer. The pointer is set again on each
  // call, or a later test would count into a destroyed fixture. Call it after StartDemo to count
  // only what the test itself causes.
  void CountResets() {
    static SpacesTest* self;
    self = this;
    ComEventCenter::AddListener(ComEventTypeEnum::ResetSpacePos, CallBack<>(+[] { ++self->resets; }));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (engine::Transform* child : spaces->transform().children()) names.push_back(child->entity().name());
    return names;
  }
};

TEST_F(SpacesTest, SpacesAndWidthFollowThePlayerLevel) {
  struct Case {
    int level, spaces;
    float width;
  };
  // The count is the level plus 3, held at 12: level 7 gives 10, level 9 gives 12 and level 25
  // still 12. The width steps with the count: 650 up to 6 spaces, 750 up to 9, 1080 beyond.
  for (Case c : {Case{1, 4, 650}, Case{3, 6, 650}, Case{4, 7, 750}, Case{6, 9, 750}, Case{7, 10, 1080},
                 Case{9, 12, 1080}, Case{25, 12, 1080}, Case{0, 3, 650}}) {
    SCOPED_TRACE(c.level);
    FreshSave().PlayerLevel = c.level;
    StartDemo();
    ASSERT_EQ(spaces->transform().children().size(), static_cast<size_t>(c.spaces));
    EXPECT_EQ(spaces->NowNum, c.spaces);
    EXPECT_EQ(Width(), c.width);
    for (int i = 0; i < c.spaces; ++i) {
      engine::Entity& space = spaces->transform().GetChild(static_cast<size_t>(i))->entity();
      // A tile's name is its child index, so names and positions in the save's list agree.
      EXPECT_EQ(space.name(), std::to_string(i));
      EXPECT_EQ(space.tag(), "Space");
      EXPECT_NE(space.Get<DroppableSpace>(), nullptr);
    }
  }
}

TEST_F(SpacesTest, ALevelUpBelowTenAddsOneSpaceAndWidensWhenNeeded) {
  FreshSave().PlayerLevel = 3;  // 6 spaces, 650 wide
  StartDemo();
  CountResets();
  save().PlayerLevel = 4;
  // The saved level is already 4 here, so 6 spaces become 7 and the width goes from 650 to 750.
  ComEventCenter::Broadcast(ComEventTypeEnum::AddSpace);
  EXPECT_EQ(Names(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Width(), 750);
  EXPECT_EQ(resets, 1);
  save().PlayerLevel = 5;
  ComEventCenter::Broadcast(ComEventTypeEnum::AddSpace);
  EXPECT_EQ(spaces->NowNum, 8);
  // The message carries the count before and after the addition.
  EXPECT_TRUE(log.ContainsError("加格子生成了7  8"));
  save().PlayerLevel = 10;
  // At level 10 the event adds nothing, even though this board holds only 8 spaces.
  ComEventCenter::Broadcast(ComEventTypeEnum::AddSpace);
  EXPECT_EQ(spaces->NowNum, 8);
}

// Every level-up from 1 to 9 adds a space; the last row is centred again as it fills, so tiles
// move also when the width stays. Whenever a tile moved the guns are told, and a gun on the last
// space of the row ends on its space again, not over the new one.
TEST_F(SpacesTest, GunsFollowTheirSpacesAtEveryLevelUp) {
  // The index is the space and the value the gun on it; -1 is an empty space.
  std::vector<int> board(12, -1);
  board[3] = 5;  // alone in the second row at level 1
  FreshSave().PlayerLevel = 1;
  save().SpaceUseList = board;
  StartDemo();
  CountResets();
  ASSERT_EQ(GunNames(), std::vector<std::string>{"5"});
  Draggable* gun = bows->Guns().front();
  for (int level = 2; level <= 9; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::vector<engine::Vector2> before;
    for (engine::Transform* child : spaces->transform().children())
      before.push_back(static_cast<engine::ui::UiTransform&>(*child).anchoredPosition());
    const float width = Width();
    const int sent = resets;
    save().PlayerLevel = level;
    ComEventCenter::Broadcast(ComEventTypeEnum::AddSpace);
    // One space per level on top of the first four: level 2 gives 5, level 9 gives 12.
    ASSERT_EQ(spaces->NowNum, level + 3);
    bool moved = false;
    // Only the tiles that existed before the event are compared; the new tile has no earlier
    // position.
    for (size_t i = 0; i < before.size(); ++i)
      moved |= static_cast<engine::ui::UiTransform&>(*spaces->transform().GetChild(i)).anchoredPosition() != before[i];
    const bool wider = Width() != width;
    EXPECT_TRUE(moved || wider) << "the new space re-centres its row, or the board widened";
    // Exactly one event per level-up, also when the board widens and tiles move at the same time.
    EXPECT_EQ(resets, sent + 1) << (wider ? "wider" : "same width");
    rt.StepFrames(6, 0.02f);  // the re-placing waits 0.04 s and a frame
    // The tile's position is read after the frames have run, so the gun is compared with where the
    // tile ended up.
    const engine::Vector3 home = spaces->transform().GetChild(3)->position();
    EXPECT_NEAR(gun->transform().position().x, home.x, 0.01f);
    EXPECT_NEAR(gun->transform().position().y, home.y, 0.01f);
  }
}

TEST_F(SpacesTest, TheBoardNeverGrowsPastTwelve) {
  FreshSave().PlayerLevel = 9;
  StartDemo();
  // Level 9 is still a level at which AddSpace adds a tile, so here it is the limit of 12 that has
  // to stop it, by the event and by the direct call alike.
  spaces->originalSpaceCount = 12;
  save().PlayerLevel = 9;
  ComEventCenter::Broadcast(ComEventTypeEnum::AddSpace);
  EXPECT_EQ(spaces->transform().children().size(), 12u);
  spaces->CheckAndAddSpace();
  EXPECT_EQ(spaces->transform().children().size(), 12u);
  EXPECT_TRUE(log.Contains("空间已到数量上限"));
}

TEST_F(SpacesTest, FreeSpacesInChildOrderAndAFullBoardGivesNone) {
  const ExpectFaults declared{"Stray不包含DroppableSpace组件"};
  // Spaces 1 and 3 hold guns. The entries from index 4 on are also -1 but have no tile yet, so
  // they must not appear in the free list.
  FreshSave().SpaceUseList = std::vector<int>{-1, 2, -1, 2, -1, -1, -1, -1, -1, -1, -1, -1};
  StartDemo();
  std::vector<std::string> free;
  for (engine::Transform* t : spaces->GetUnoccupied()) free.push_back(t->entity().name());
  EXPECT_EQ(free, (std::vector<std::string>{"0", "2"}));

  // A stray child without a space is skipped and reported.
  engine::Entity* stray = engine::Entity::CreateWith<engine::ui::UiTransform>("Stray", &spaces->transform());
  EXPECT_EQ(spaces->GetUnoccupied().size(), 2u);
  EXPECT_TRUE(log.ContainsError("Stray不包含DroppableSpace组件"));
  engine::Destroy(stray);
  rt.StepFrames(1);

  // Only the tiles' own flags are set; no gun is added, which is why the gun count below stays at
  // the two from the save.
  for (engine::Transform* t : spaces->GetUnoccupied()) t->entity().Get<DroppableSpace>()->isOccupied = true;
  EXPECT_TRUE(spaces->GetUnoccupied().empty());
  bows->AddBow(0, 2);
  bows->AddBow(0, true);
  bows->AddBow();
  EXPECT_EQ(GunNames().size(), 2u);
  EXPECT_TRUE(log.Contains("没有空闲的位置了"));
}

TEST_F(SpacesTest, TilesSitInRowsInsideTheBoardWithoutOverlap) {
  for (int level : {1, 4, 9}) {
    SCOPED_TRACE(level);
    FreshSave().PlayerLevel = level;
    StartDemo();
    const float half = Width() * 0.5f;
    const int columns = SpacesManager::ColumnsFor(Width());
    EXPECT_LE(columns, 4);
    std::vector<engine::Vector2> centres;
    for (engine::Transform* child : spaces->transform().children()) {
      auto& tile = static_cast<engine::ui::UiTransform&>(*child);
      const engine::Vector2 p = tile.anchoredPosition();
      EXPECT_LE(std::abs(p.x) + SpacesManager::kTile * 0.5f, half + 0.01f);
      // Two squares of side kTile overlap only when their centres are closer than kTile on both
      // axes, so enough distance on one axis will do.
      for (const engine::Vector2& other : centres)
        EXPECT_TRUE(std::abs(other.x - p.x) >= SpacesManager::kTile || std::abs(other.y - p.y) >= SpacesManager::kTile);
      centres.push_back(p);
    }
    // Row by row from the top: the first row is full.
    int firstRow = 0;
    for (const engine::Vector2& c : centres) firstRow += c.y == centres.front().y ? 1 : 0;
    // The minimum covers a board with fewer tiles than columns, whose only row cannot be full.
    EXPECT_EQ(firstRow, std::min(columns, static_cast<int>(centres.size())));
  }
}

}  // namespace
