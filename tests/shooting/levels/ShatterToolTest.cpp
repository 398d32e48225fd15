// The pre-cut: parameters by tag, pieces made ahead of time (hidden, closed, with their own
// collider, out of the rays' way), the target's two-stage fan cut, and the cases that cut nothing.
#include <gtest/gtest.h>

#include <any>
#include <glm/geometric.hpp>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/RigidBody.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/BreakWorld.h"

namespace {

using break_test::Breakable;
using break_test::Live;
using engine::Vector3;
using engine::physics::ForceMode;

// gtest builds a new fixture for each test, so `w` starts fresh in each one. Within a test,
// repeated `w.Make` calls add objects to the same world, which is why tests that loop over rows
// work on the object just made and not on whatever the world holds.
class ShatterToolTest : public ::testing::Test {
 protected:
  break_test::World w;
};

TEST_F(ShatterToolTest, InitSetsTheParametersOfItsTag) {
  // `tag` and `arena` are the inputs of a row; the other fields are what the tool must hold once
  // `Init` has run.
  struct Case {
    const char* tag;
    bool arena;
    int cuts;
    float force, up;
    Vector3 offset;
    ForceMode mode;
    bool target;
  };
  // The two "Target" rows differ in the level type alone: the arena raises the blast offset from
  // 0.7 to 0.9 and leaves the rest as it was.
  const Case cases[] = {
      {"Target", false, 5, 3, 1, {0, 0.7f, 0}, ForceMode::Impulse, true},
      {"Target", true, 5, 3, 1, {0, 0.9f, 0}, ForceMode::Impulse, true},
      {"Boss", false, 5, 5.5f, 0.1f, {0, 0.5f, 0}, ForceMode::Impulse, false},
      {"Barrier", false, 4, 3, 0.1f, {0, 0, 0}, ForceMode::Impulse, false},
      {"Diamond", false, 4, 200, 0, {0, 0, 0}, ForceMode::Force, false},
      // Any other tag keeps what the template stored.
      {"Bullet", false, 2, 250, 3, {0, 0, 0}, ForceMode::Impulse, false},
  };
  GameManager* manager = GameManager::Instance();
  for (const Case& c : cases) {
    // The level type lives on a shared manager, so it is set on every row, before `Init` reads it.
    // Without this the arena row would carry over into the "Boss" row after it.
    manager->LevelType = c.arena ? GamEnum::eLevelType::Arena : GamEnum::eLevelType::Normal;
    ShatterTool* tool = w.Make(c.tag).tool;
    tool->_isTarget = true;  // cleared by Init unless the tag says so
    tool->Init();
    EXPECT_EQ(tool->Cuts(), c.cuts) << c.tag;
    EXPECT_EQ(tool->force, c.force) << c.tag;
    EXPECT_EQ(tool->upwardsModifier, c.up) << c.tag;
    EXPECT_EQ(tool->explosionOffset, c.offset) << c.tag << " arena " << c.arena;
    EXPECT_EQ(tool->_forceMode, c.mode) << c.tag;
    EXPECT_EQ(tool->_isTarget, c.target) << c.tag;
    EXPECT_TRUE(tool->isInit);
    EXPECT_TRUE(tool->hull && !tool->hull->IsEmpty()) << c.tag;
    EXPECT_LT(glm::distance(tool->center, Vector3(0, 1, 10)), 1e-4f) << "the renderer's world centre";
  }
}

// The lower bound is 1 for all three setters: 0, -4 and 0 each read back as 1. With generation and
// limit both at 1, the tool counts as first and last generation at the same time.
TEST_F(ShatterToolTest, SettersHoldCountsAtOne) {
  ShatterTool* tool = w.Make("Barrier").tool;
  tool->SetCuts(0);
  tool->SetGeneration(-4);
  tool->SetGenerationLimit(0);
  EXPECT_EQ(tool->Cuts(), 1);
  EXPECT_EQ(tool->Generation(), 1);
  EXPECT_EQ(tool->GenerationLimit(), 1);
  EXPECT_TRUE(tool->IsFirstGeneration());
  EXPECT_TRUE(tool->IsLastGeneration());
  // A value above the bound goes through unchanged, so the setters clamp and do not simply reset
  // to 1.
  tool->SetCuts(7);
  EXPECT_EQ(tool->Cuts(), 7);
}

TEST_F(ShatterToolTest, APreCutOfAnyOtherTagIsOneCutByItsCountOfRandomPlanes) {
  Breakable b = w.Make("Barrier");
  // The journal learns of a cut through the message sent before it, so this flag has to be on
  // before `Shatter` is called.
  b.tool->sendPreSplitMessage = true;
  auto* journal = b.mesh->Add<break_test::SplitJournal>();
  b.tool->Shatter(Vector3(0, 1, 10));
  ASSERT_EQ(journal->cuts->size(), 1u) << "one cut, the pieces are not cut again";
  EXPECT_EQ(journal->cuts->front().second, 4u) << "a barrier's cut has 4 planes";
  EXPECT_EQ(b.tool->generation, -10) << "set to -10, raised by the cut, lowered after it";
  // The upper bound below counts slots, the lower one here counts pieces that exist. Four planes
  // give at most 2^4 = 16 sides to be on, and a slot may stay empty when its piece is too small,
  // so the two counts need not agree.
  EXPECT_GE(Live(b.tool->allSmallObjs).size(), 5u) << "four planes through the middle";
  EXPECT_LE(b.tool->allSmallObjs.size(), 16u);
}

TEST_F(ShatterToolTest, PiecesAreHiddenClosedCollidableAndTheObjectStaysWhole) {
  Breakable b = w.Make("Barrier");
  const auto whole = b.mesh->Get<engine::MeshFilter>()->sharedMesh();
  const double volume = break_test::Volume(*whole);
  // `Init` has to come first: the planes below are built from `center`, and the cut works on
  // `hull`, both of which it fills in.
  b.tool->Init();
  // Three planes, no two of them parallel, that all meet inside the solid divide it into 2^3 = 8
  // pieces. The third is moved 0.1 along z, so the pieces are not all alike.
  b.tool->Split({Plane(glm::normalize(Vector3(1, 0.3f, 0.2f)), b.tool->center),
                 Plane(glm::normalize(Vector3(-0.2f, 1, 0.5f)), b.tool->center),
                 Plane(glm::normalize(Vector3(0.1f, 0.2f, 1)), b.tool->center + Vector3(0, 0, 0.1f))},
                false);
  EXPECT_TRUE(b.mesh->activeInHierarchy());
  EXPECT_TRUE(b.mesh->Get<engine::MeshRenderer>()->enabled());
  // The same mesh pointer as before the cut: the pieces get meshes of their own and the object's
  // shared mesh is not replaced.
  EXPECT_EQ(b.mesh->Get<engine::MeshFilter>()->sharedMesh(), whole);

  const auto pieces = Live(b.tool->allSmallObjs);
  ASSERT_EQ(pieces.size(), 8u);
  double sum = 0;
  for (engine::Entity* p : pieces) {
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(p->layer(), engine::Layers::kIgnoreRaycast);
    EXPECT_EQ(p->transform().parent(), nullptr) << "pieces stand apart from the object they leave";
    // A piece starts as a copy of the object, so a mesh pointer equal to `whole` would mean that
    // the copy never got its own geometry.
    const auto mesh = p->Get<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, whole);
    EXPECT_GT(mesh->vertices().size(), ShatterTool::kMinPieceVertices);
    EXPECT_TRUE(break_test::IsClosed(*mesh)) << p->name();
    EXPECT_TRUE(mesh->Validate().empty()) << mesh->Validate();
    // The piece collides as itself, not as the whole object.
    const auto* collider = p->Get<engine::physics::ColliderMesh>();
    ASSERT_NE(collider, nullptr);
    // The render mesh repeats a corner for each face that meets there, while the collider holds it
    // once. The set reduces the render vertices to distinct positions, so its size is the vertex
    // count the collider must have. A collider still holding the whole object's mesh would fail on
    // the count or on the positions below.
    std::set<std::tuple<float, float, float>> corners;
    for (const Vector3& v : mesh->vertices()) corners.insert({v.x, v.y, v.z});
    EXPECT_EQ(collider->mesh()->vertices().size(), corners.size());
    for (const Vector3& v : collider->mesh()->vertices()) EXPECT_TRUE(corners.count({v.x, v.y, v.z}));
    const ShatterTool* own = p->Get<ShatterTool>();
    ASSERT_NE(own, nullptr);
    // The copied tool must not list its maker's pieces as its own.
    EXPECT_TRUE(own->allSmallObjs.empty());
    EXPECT_NE(own->hull, b.tool->hull) << "each piece can be cut again as itself";
    sum += break_test::Volume(*mesh);
  }
  // The tolerance is a thousandth of the whole. A missing piece would bring the sum below it and
  // overlapping pieces would push it above, so this checks both in one go.
  EXPECT_NEAR(sum, volume, 1e-3 * volume) << "nothing lost, nothing doubled";
}

TEST_F(ShatterToolTest, PlanesAreConvertedToTheObjectsSpaceWithItsScaleAndTurn) {
  Breakable b = w.Make("Barrier", Vector3(3, 2, 5));
  // A scale of 4 on one axis together with a turn is the hard case for a plane: its normal does
  // not convert the way a point or a direction does. With an even scale or no turn, a wrong
  // conversion could still pass.
  b.mesh->transform().SetLocalScale(Vector3(4, 1, 1));
  b.mesh->transform().SetLocalEulerAngles(Vector3(0, 0, 30));
  b.tool->Init();
  // A world plane x = 3.5: the piece on its positive side lies wholly past it in the world.
  b.tool->Split({Plane(Vector3(1, 0, 0), Vector3(3.5f, 2, 5))}, false);
  const auto pieces = Live(b.tool->allSmallObjs);
  ASSERT_EQ(pieces.size(), 2u);
  int above = 0;
  for (engine::Entity* p : pieces) {
    // The start values lie far outside the scene, so the first vertex replaces both.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector3& v : p->Get<engine::MeshFilter>()->sharedMesh()->vertices()) {
      // Mesh vertices are in the piece's own space, so they go through the piece's transform
      // before they are compared with the world plane. This also checks that the piece was placed,
      // turned and scaled like the object it came from.
      const float x = p->transform().TransformPoint(v).x;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
    // The order of the two pieces is not assumed. A piece either starts at the plane or must end
    // at it, within a millimetre-sized tolerance of 1e-3, and the count of exactly one above then
    // means there is one piece on each side.
    if (minX > 3.5f - 1e-3f)
      ++above;
    else
      EXPECT_LT(maxX, 3.5f + 1e-3f);
  }
  EXPECT_EQ(above, 1);
}

TEST_F(ShatterToolTest, ATargetIsCutInTwoStagesIntoFanShardsNamedBySize) {
  Breakable b = w.Make("Target");
  b.tool->sendPreSplitMessage = true;
  auto* journal = b.mesh->Add<break_test::SplitJournal>();
  b.tool->Init();
  // Two planes through the centre at right angles across the sphere: four equal quarters.
  b.tool->Split({Plane(glm::normalize(Vector3(1, 0.1f, 0.2f)), b.tool->center),
                 Plane(glm::normalize(Vector3(-0.1f, 1, 0.1f)), b.tool->center)},
                true);
  // The cuts of the slices land in the same list as the object's own, so one journal shows both
  // stages in the order they were made.
  const auto& cuts = *journal->cuts;
  // One cut for the first stage and one for each of the four slices.
  ASSERT_EQ(cuts.size(), 5u);
  EXPECT_EQ(cuts[0], std::make_pair(std::string("Mesh"), size_t{2}));
  // The slices, smallest first, are named 0 to 3 and cut by 3, 3, 4 and 4 planes.
  const std::pair<std::string, size_t> slices[] = {{"0", 3}, {"1", 3}, {"2", 4}, {"3", 4}};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cuts[i + 1], slices[i]) << i;
  // The slices themselves are gone; the object keeps the shards of all four.
  for (size_t i = 1; i < journal->cutters->size(); ++i) EXPECT_EQ((*journal->cutters)[i].Get(), nullptr) << i;
  for (engine::Entity* p : Live(b.tool->allSmallObjs)) {
    EXPECT_FALSE(p->activeSelf());
    EXPECT_TRUE(break_test::IsClosed(*p->Get<engine::MeshFilter>()->sharedMesh()));
  }
  // The bounds are loose because the shards depend on random planes. A slice cut by 4 planes fills
  // at most 2^4 = 16 slots, so four slices give at most 64, and slots without a piece count
  // towards that limit but not towards the 12.
  EXPECT_GE(Live(b.tool->allSmallObjs).size(), 12u);
  EXPECT_LE(b.tool->allSmallObjs.size(), 4u * 16u);
}

TEST_F(ShatterToolTest, TheTargetsPreCutIsTheTwoStageCut) {
  Breakable b = w.Make("Target");
  b.tool->sendPreSplitMessage = true;
  auto* journal = b.mesh->Add<break_test::SplitJournal>();
  b.tool->Shatter(Vector3(0, 1, 10));
  // This is an assertion and not an expectation because `front()` needs an entry, and the loop
  // below would prove nothing without at least one slice.
  ASSERT_GE(journal->cuts->size(), 2u);
  EXPECT_EQ(journal->cuts->front().second, 2u) << "the first stage has two planes, whatever `cuts` says";
  for (size_t i = 1; i < journal->cuts->size(); ++i) {
    // Here the tool picks its own planes, so the number of slices is not fixed. What holds is that
    // the slices are cut in the order of their names: entry 1 is slice "0", entry 2 is slice "1"
    // and so on.
    EXPECT_EQ((*journal->cuts)[i].first, std::to_string(i - 1));
    EXPECT_TRUE((*journal->cuts)[i].second == 3u || (*journal->cuts)[i].second == 4u);
  }
  EXPECT_FALSE(Live(b.tool->allSmallObjs).empty());
}

TEST_F(ShatterToolTest, NothingIsCutWithoutPlanesHullOrLeave) {
  // The last block logs this error on purpose, so it is declared up front as expected.
  const ExpectFaults declared{"ShatterTool: Mesh has no mesh to cut"};
  engine::LogCapture log;
  log.SetQuiet(true);
  {
    Breakable b = w.Make("Barrier");
    b.tool->isIntact = false;
    b.tool->Shatter(Vector3(0, 1, 10));
    EXPECT_TRUE(b.tool->allSmallObjs.empty()) << "not intact";
  }
  {
    Breakable b = w.Make("Barrier");
    // The tool is prepared first, so the empty plane list is the one thing that can stop the cut
    // here.
    b.tool->Init();
    b.tool->Split({}, false);
    EXPECT_TRUE(b.tool->allSmallObjs.empty()) << "no planes";
  }
  {
    Breakable b = w.Make("Barrier");
    // The filter stays and loses its mesh, so the cut ends with a logged error and an empty list
    // and does not crash on the null mesh.
    b.mesh->Get<engine::MeshFilter>()->SetSharedMesh(nullptr);
    b.tool->Shatter(Vector3(0, 1, 10));
    EXPECT_TRUE(b.tool->allSmallObjs.empty()) << "no mesh";
    EXPECT_TRUE(log.ContainsError("has no mesh to cut"));
  }
}

TEST_F(ShatterToolTest, SmallPiecesLeaveEmptySlots) {
  // A corner cut off a plain cube is a piece of a dozen vertices: its slot stays empty.
  Breakable b = w.Make("Barrier", Vector3(0, 1, 10), engine::Primitives::Cube());
  b.tool->Init();
  // Seen from the cube's centre at (0, 1, 10), the plane passes through (0.4, 0.4, 0.4) and faces
  // the corner. The piece on its positive side is the small corner, and it belongs in slot 0.
  b.tool->Split({Plane(glm::normalize(Vector3(1, 1, 1)), Vector3(0.4f, 1.4f, 10.4f))}, false);
  // The list keeps one slot for each side of the plane, filled or not. Code that walks it has to
  // test each reference before use, as `Shapes` further down does.
  ASSERT_EQ(b.tool->allSmallObjs.size(), 2u);
  EXPECT_EQ(b.tool->allSmallObjs[0].Get(), nullptr);
}

TEST_F(ShatterToolTest, BoxCollidersAreFittedToThePiece) {
  Breakable b = w.Make("Barrier");
  // Removed at once, before the cut, so that the pieces are copied from an object whose collider
  // is the box added next.
  engine::DestroyNow(b.mesh->Get<engine::physics::ColliderMesh>());
  auto* box = b.mesh->Add<engine::physics::ColliderBox>();
  box->SetSize(Vector3(1));
  b.tool->Init();
  // The plane lies 0.25 above the object's centre. For a mesh 1 high that gives pieces 0.25 and
  // 0.75 high, both under the 0.8 checked below, while an unfitted copy of the box, 1 high, would
  // fail.
  b.tool->Split({Plane(Vector3(0, 1, 0), Vector3(0, 1.25f, 10))}, false);
  const auto pieces = Live(b.tool->allSmallObjs);
  ASSERT_EQ(pieces.size(), 2u);
  for (engine::Entity* p : pieces) {
    const auto& bounds = p->Get<engine::MeshFilter>()->sharedMesh()->bounds();
    const auto* fitted = p->Get<engine::physics::ColliderBox>();
    EXPECT_LT(glm::distance(fitted->center(), bounds.center), 1e-5f);
    EXPECT_LT(glm::distance(fitted->size(), bounds.size()), 1e-5f);
    EXPECT_LT(fitted->size().y, 0.8f);
  }
}

TEST_F(ShatterToolTest, PiecesDieWithTheObjectThatMadeThem) {
  Breakable b = w.Make("Barrier");
  b.tool->Shatter(Vector3(0, 1, 10));
  // The references are copied out first, because the list itself goes away with the tool. They do
  // not keep the pieces alive, so they can be asked afterwards whether the pieces still exist.
  const auto refs = b.tool->allSmallObjs;
  ASSERT_FALSE(Live(refs).empty());
  // Pieces have no parent, so destroying the root does not reach them through the hierarchy; the
  // tool has to take them along. `Destroy` takes effect later, hence the frame that follows.
  engine::Destroy(b.root);
  w.Frames(1);
  EXPECT_TRUE(Live(refs).empty());
}

}  // namespace

namespace {

using break_test::Live;
using engine::Vector3;

// The game's own target templates, cut as a wave is built: every shard closed and dense enough,
// with its own collider, most of the board kept. Flat discs cut again and again are where an
// open edge once showed.
TEST_F(ShatterToolTest, TheGamesTargetsCutIntoClosedShards) {
  // The templates must be registered before `Templates::Get` can find them by path.
  content::RegisterTargets();
  for (const std::string& path : {std::string(content::kTargetFolder) + "/" + content::TargetNames()[0],
                                  std::string(content::kBossTargetFolder) + "/" + content::BossTargetNames()[0]}) {
    engine::Entity* target =
        engine::Clone(*engine::Templates::Get(path), Vector3(0, 0, 20), engine::Quaternion(1, 0, 0, 0));
    // The tool may sit on a child of the template's root, so the mesh, tag and position below are
    // read from the tool's own entity and not from `target`.
    ShatterTool* tool = target->GetInChildren<ShatterTool>();
    ASSERT_NE(tool, nullptr) << path;
    EXPECT_TRUE(break_test::IsClosed(*tool->entity().Get<engine::MeshFilter>()->sharedMesh())) << "whole " << path;
    // The volume is signed by the winding of the triangles, so a positive value shows that they
    // face outwards. It also keeps the comparison with `whole` at the end meaningful.
    EXPECT_GT(break_test::Volume(*tool->entity().Get<engine::MeshFilter>()->sharedMesh()), 0) << "wound outwards";
    tool->Shatter(tool->transform().position());
    const auto shards = Live(tool->allSmallObjs);
    EXPECT_GE(shards.size(), 12u) << path;
    double sum = 0;
    for (engine::Entity* s : shards) {
      const auto mesh = s->Get<engine::MeshFilter>()->sharedMesh();
      EXPECT_GT(mesh->vertices().size(), ShatterTool::kMinPieceVertices);
      EXPECT_TRUE(break_test::IsClosed(*mesh)) << path << " shard " << s->name();
      EXPECT_NE(s->Get<engine::physics::ColliderMesh>()->mesh(), nullptr);
      EXPECT_EQ(s->tag(), tool->entity().tag());
      sum += break_test::Volume(*mesh);
    }
    const double whole = break_test::Volume(*tool->entity().Get<engine::MeshFilter>()->sharedMesh());
    // Shards of 40 vertices or fewer are dropped: most of the board is still there.
    EXPECT_GT(sum, 0.8 * whole) << path;
    // Dropped shards can only lower the sum, so the upper limit leaves room for rounding alone.
    // Anything beyond it would mean that shards overlap.
    EXPECT_LE(sum, whole * (1 + 1e-4)) << path;
  }
}

}  // namespace

// A pre-cut planned now and finished later: every draw taken at the plan, none after it, and the
// pieces those draws give, wherever the object stands by then.
namespace {

using break_test::Breakable;
using break_test::CountedDraws;
using break_test::Live;
using engine::Vector3;

// Every plane each "PreSplit" carried, with the name of the object it went to. Copies share it.
class PlaneJournal : public engine::Component {
 public:
  using Cut = std::pair<std::string, std::vector<Vector3>>;
  std::shared_ptr<std::vector<Cut>> cuts = std::make_shared<std::vector<Cut>>();
  bool OnMessage(std::string_view name, const std::any& arg) override {
    // Returning false tells the sender that the message was not handled here.
    if (name != "PreSplit") return false;
    std::vector<Vector3> planes;
    // Each plane is stored as two vectors, normal then point, so a cut with 2 planes gives 4
    // entries and whole lists can be compared with `==`. The cast throws if the message carries
    // any other type than a vector of planes.
    for (const Plane& p : std::any_cast<const std::vector<Plane>&>(arg)) {
      planes.push_back(p.normal);
      planes.push_back(p.point);
    }
    cuts->emplace_back(entity().name(), planes);
    return true;
  }
};

// A piece as its own mesh gives it: name, size and bounds (an empty slot reads empty).
using PieceShape = std::tuple<std::string, size_t, Vector3, Vector3>;
// Slots are kept in order and empty ones are written out too, so comparing two results also
// compares which slots are empty. The bounds come from the mesh and not from the world, so an
// object that has moved since does not change them.
std::vector<PieceShape> Shapes(const ShatterTool& tool) {
  std::vector<PieceShape> out;
  for (const auto& ref : tool.allSmallObjs) {
    const engine::Entity* p = ref.Get();
    if (!p) {
      out.emplace_back("", 0, Vector3(0), Vector3(0));
      continue;
    }
    const auto& mesh = *p->Get<engine::MeshFilter>()->sharedMesh();
    out.emplace_back(p->name(), mesh.vertices().size(), mesh.bounds().center, mesh.bounds().size());
  }
  return out;
}

TEST_F(ShatterToolTest, APlannedPreCutDrawsAtThePlanWhatTheCutDrawsAndLaterMakesTheSamePieces) {
  // Made at once, later in one go, or later a part a frame.
  enum class Made { Now, Later, InParts };
  for (const char* tag : {"Target", "Barrier"}) {
    SCOPED_TRACE(tag);
    // `nextDraw` is the value the generator gives right after the cut or the plan. It matches
    // between two runs only if both have taken the same number of draws by then.
    struct Run {
      std::vector<PlaneJournal::Cut> planes;
      std::vector<PieceShape> pieces;
      uint32_t nextDraw = 0;
      int parts = 0;
    };
    const auto run = [&](Made made) {
      // Both the seed and `Help::_lastX` are put back, because the latter is static and would
      // otherwise carry over from the run before. The runs can be compared exactly only if they
      // start from the same state.
      engine::Random::SetSeed(11);
      Help::_lastX = 0;
      Breakable b = w.Make(tag);
      b.tool->sendPreSplitMessage = true;
      const auto journal = b.mesh->Add<PlaneJournal>()->cuts;
      Run r;
      if (made == Made::Now) {
        b.tool->Shatter(Vector3(0, 1, 10));
        r.nextDraw = engine::Random::Bits();
      } else {
        b.tool->ShatterLater(Vector3(0, 1, 10));
        // Drawn straight after the plan, before the object is moved and frames pass, so nothing
        // else can come between the plan's draws and this one.
        r.nextDraw = engine::Random::Bits();
        EXPECT_TRUE(b.tool->HasPendingCut());
        EXPECT_TRUE(b.tool->allSmallObjs.empty()) << "no piece made at the plan";
        // Moved, turned and hidden, as a new target goes under its wave: nothing finishes it.
        b.root->transform().SetPosition(Vector3(4, 0, 30));
        b.root->transform().SetEulerAngles(Vector3(0, 40, 0));
        b.root->SetActive(false);
        w.Frames(2);
        EXPECT_TRUE(b.tool->HasPendingCut());
        // Created after the plan and after the draw above, so it counts just what finishing the
        // cut takes.
        CountedDraws counted;
        if (made == Made::Later) {
          b.tool->FinishCut();
        } else {
          // The limit of 100 keeps a cut that never ends from hanging the test; the check for a
          // pending cut below then fails instead.
          for (; b.tool->HasPendingCut() && r.parts < 100; ++r.parts) {
            b.tool->ContinueCut();
            w.Frames(1);
          }
        }
        EXPECT_EQ(counted.draws, 0) << "the geometry draws nothing at random";
        EXPECT_FALSE(b.tool->HasPendingCut());
      }
      r.planes = *journal;
      r.pieces = Shapes(*b.tool);
      return r;
    };
    const Run now = run(Made::Now);
    const bool target = std::string(tag) == "Target";
    // A target has its first stage and at least three slices, which makes 4 cuts; any other tag
    // has a single cut.
    EXPECT_GE(now.planes.size(), target ? 4u : 1u);
    EXPECT_GE(now.pieces.size(), 5u);
    for (Made made : {Made::Later, Made::InParts}) {
      SCOPED_TRACE(made == Made::Later ? "later" : "in parts");
      const Run later = run(made);
      EXPECT_EQ(later.nextDraw, now.nextDraw) << "the random sequence goes on as after the cut made at once";
      EXPECT_EQ(later.planes, now.planes) << "the same planes, the slices' ones through the same centres";
      EXPECT_EQ(later.pieces, now.pieces) << "the same pieces, made where the object stood at the plan";
    }
    // A target's cut is a part for each slice (its slices made with the first); any other
    // splits in parts, then makes its pieces in parts.
    const Run parts = run(Made::InParts);
    if (target) {
      // With 5 cuts in the journal, one for the first stage and four for slices, the cut must take
      // 4 calls, since the first stage shares a call with the first slice.
      EXPECT_EQ(parts.parts, static_cast<int>(now.planes.size()) - 1)
          << now.planes.size() << " cuts journalled, the first stage's included";
    } else {
      EXPECT_GE(parts.parts, 2);
    }
  }
}

TEST_F(ShatterToolTest, APendingCutIsMadeWhenItsObjectShowsOrBreaksAndDroppedWithIt) {
  {
    SCOPED_TRACE("shown");
    Breakable b = w.Make("Barrier");
    b.tool->ShatterLater(Vector3(0, 1, 10));
    b.root->SetActive(false);
    w.Frames(1);
    ASSERT_TRUE(b.tool->HasPendingCut());
    // No frame runs between showing the object and the checks, so the pieces have to be made
    // inside this call.
    b.root->SetActive(true);
    EXPECT_FALSE(b.tool->HasPendingCut()) << "it can be hit from now on";
    EXPECT_GE(Live(b.tool->allSmallObjs).size(), 5u);
    for (engine::Entity* p : Live(b.tool->allSmallObjs)) EXPECT_FALSE(p->activeSelf());
  }
  {
    SCOPED_TRACE("broken");
    Breakable b = w.Make("Target");
    b.tool->ShatterLater(Vector3(0, 1, 10));
    ASSERT_TRUE(b.tool->HasPendingCut());
    // The object is never hidden here. `Break` finds the cut still pending, finishes it and uses
    // its pieces in the same call, with no frame in between.
    b.item->Break();
    EXPECT_FALSE(b.tool->HasPendingCut());
    const auto pieces = Live(b.tool->allSmallObjs);
    ASSERT_GE(pieces.size(), 12u);
    for (engine::Entity* p : pieces) {
      EXPECT_TRUE(p->activeSelf()) << "shown and blasted in the same break";
      EXPECT_NE(p->Get<engine::physics::RigidBody>(), nullptr);
    }
  }
  {
    SCOPED_TRACE("destroyed");
    // Each piece and slice carries a `ShatterTool` of its own, so counting the tools in the
    // runtime reveals leftovers that no list points to any more.
    const auto cutters = [this] {
      size_t n = 0;
      for (const engine::Component* c : w.rt.AllComponents())
        if (dynamic_cast<const ShatterTool*>(c)) ++n;
      return n;
    };
    w.Frames(1);  // the slices destroyed above leave the runtime's lists
    // A cut not begun, and one a part short of done (pieces, slices and shards made so far).
    for (const char* tag : {"Barrier", "Target"})
      for (const bool begun : {false, true}) {
        SCOPED_TRACE(std::string(tag) + (begun ? ", a part short" : ", not begun"));
        int parts = 0;
        {
          // A trial run with the same seed finds how many parts this cut takes. It is destroyed
          // and a frame is run before `before` is counted, so it does not disturb the count.
          engine::Random::SetSeed(5);
          Help::_lastX = 0;
          Breakable whole = w.Make(tag);
          whole.tool->ShatterLater(Vector3(0, 1, 10));
          for (; whole.tool->HasPendingCut() && parts < 100; ++parts) whole.tool->ContinueCut();
          engine::DestroyNow(whole.root);
          w.Frames(1);
        }
        // With fewer than 2 parts, stopping one short would mean not starting at all, and the "a
        // part short" case would repeat the "not begun" one.
        ASSERT_GE(parts, 2);
        const size_t before = cutters();
        engine::Random::SetSeed(5);  // the same planes, so the same parts
        Help::_lastX = 0;
        Breakable b = w.Make(tag);
        b.tool->ShatterLater(Vector3(0, 1, 10));
        // If the trial took 4 parts, this makes 3 and leaves the last one pending. With `begun`
        // false the loop does not run.
        for (int i = 0; begun && i < parts - 1; ++i) b.tool->ContinueCut();
        ASSERT_TRUE(b.tool->HasPendingCut());
        engine::DestroyNow(b.root);
        w.Frames(1);
        EXPECT_EQ(cutters(), before) << "gone with what it made, and no piece made on the way out";
      }
  }
}

// A wave's target is outlined as soon as it shows: its shards, made after that from the slices
// taken at the show, look as those made at once at the show.
TEST_F(ShatterToolTest, AShownTargetMakesItsSlicesAtOnceAndItsShardsLaterAsItLookedWhenShown) {
  struct Made {
    std::vector<PieceShape> shapes;
    std::vector<bool> blocks;
  };
  const auto run = [&](bool allAtTheShow) {
    engine::Random::SetSeed(11);
    Help::_lastX = 0;
    Breakable b = w.Make("Target");
    b.tool->ShatterLater(Vector3(0, 1, 10));
    b.root->SetActive(false);
    w.Frames(1);
    b.root->SetActive(true);
    // Unlike the barrier in the test before, a target does not finish its whole cut on being
    // shown.
    EXPECT_TRUE(b.tool->HasPendingCut()) << "the shards of the later slices wait";
    EXPECT_FALSE(Live(b.tool->allSmallObjs).empty()) << "the slices made, and the first one's shards";
    if (allAtTheShow) b.tool->FinishCut();
    engine::PropertyBlock outline;
    outline.SetColor("_OutLineColor", engine::Color(1, 0, 0, 1));
    // Set on the object after the show. A shard copied from the object from now on would take the
    // outline with it, while one made from a slice taken at the show does not.
    b.mesh->Get<engine::MeshRenderer>()->SetPropertyBlock(outline);
    // When everything was finished at the show, nothing is pending and this loop does not run, so
    // both runs go through the same code from here.
    for (int parts = 0; b.tool->HasPendingCut() && parts < 100; ++parts) b.tool->ContinueCut();
    Made m;
    m.shapes = Shapes(*b.tool);
    for (engine::Entity* p : Live(b.tool->allSmallObjs))
      m.blocks.push_back(p->Get<engine::MeshRenderer>()->HasPropertyBlock());
    return m;
  };
  const Made atTheShow = run(true), later = run(false);
  ASSERT_GE(later.shapes.size(), 12u);
  EXPECT_EQ(later.shapes, atTheShow.shapes);
  // One entry per live shard, in slot order, so this compares shard by shard whether a property
  // block is present.
  EXPECT_EQ(later.blocks, atTheShow.blocks);
  for (const bool has : later.blocks) EXPECT_FALSE(has) << "no shard carries the outline given after the show";
}

TEST_F(ShatterToolTest, ASecondCutPlannedOverAPendingOneMakesTheFirstsPiecesFirst) {
  Breakable b = w.Make("Barrier");
  b.tool->ShatterLater(Vector3(0, 1, 10));
  // The list can hold the pieces of one cut, so the pending cut is completed before this one puts
  // its own two pieces there.
  b.tool->Split({Plane(Vector3(0, 1, 0), Vector3(0, 1, 10))}, false);
  EXPECT_FALSE(b.tool->HasPendingCut());
  EXPECT_EQ(Live(b.tool->allSmallObjs).size(), 2u) << "the later cut's pieces replace the first's";
  // The first cut's pieces are no longer in `allSmallObjs`, so they are looked for through their
  // tools in the runtime, leaving out the object's own. The first cut gives at least 5 and the
  // second 2, so at least 7 must be found.
  size_t pieces = 0;
  for (const engine::Component* c : w.rt.AllComponents())
    if (const auto* t = dynamic_cast<const ShatterTool*>(c); t && t != b.tool) ++pieces;
  EXPECT_GE(pieces, 2u + 5u) << "the first cut's pieces were made too, as they were planned";
}

}  // namespace
