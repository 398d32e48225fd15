// The shot-event framework: reactions registered and found by name, pieces tagged, the reactions
// when opened, animation events, score dots, and the companions' motions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "shooting/levels/LevelManangr.h"
#include "shooting/levels/NameData.h"
#include "shooting/levels/PvpShotDotSen.h"
#include "shooting/levels/RotateOne.h"
#include "shooting/levels/ShakeCrack.h"
#include "shooting/levels/ShootingFollow.h"
#include "shooting/levels/ShotAction.h"
#include "shooting/levels/ShotBroken.h"
#include "shooting/levels/ShotEventAniBasic.h"
#include "shooting/levels/ShotExplode.h"
#include "shooting/levels/TargetAnimaTion.h"
#include "shooting/levels/TargetSwing.h"
#include "shooting/levels/XiGuaShotBroken.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using motion_test::AngleGap;
using motion_test::kStep;

// A reaction that counts its openings.
class CountingReaction : public ShootingFollow {
 public:
  int opened = 0;
  void SetArrowParentOrPalyEffects(const Data& data) override {
    // Counted before the base class reacts, so the ordinary reaction still runs in full and the
    // test sees how often it was asked for.
    ++opened;
    ShootingFollow::SetArrowParentOrPalyEffects(data);
  }
};

class ShotEvents : public ::testing::Test {
 protected:
  LevelManangr* Registry() { return LevelManangr::_instance(); }
  // Fills in the name and grade alone and leaves the rest of the shot at its defaults; tests that
  // need a projectile write out the whole `Data`.
  Data Shot(const std::string& name, int grade = 0) {
    Data d;
    d.name = name;
    d.grade = grade;
    return d;
  }
  motion_test::Clock clock;
};

TEST_F(ShotEvents, TheFirstReactionUnderANameIsTheOneOpened) {
  const ExpectFaults declared{"事件未注册 Name=Bottle"};
  CountingReaction* first = engine::Entity::Create("Bottle")->Add<CountingReaction>();
  CountingReaction* second = engine::Entity::Create("Bottle")->Add<CountingReaction>();
  // One step lets the new components start and register before anything is opened. Both bottles
  // are there by then, and the first one made keeps the name.
  clock.For(kStep);
  Registry()->OpenEvent(Shot("Bottle"));
  Registry()->OpenEvent(Shot("Bottle"));
  EXPECT_EQ(first->opened, 2);
  EXPECT_EQ(second->opened, 0);
  EXPECT_EQ(LevelManangr::instance->entity().name(), "M_LevelManangr");
  // The ignored one going does not take the first one's name with it.
  engine::DestroyNow(&second->entity());
  // The entry belongs to the component that registered it and not to whoever shares its name, so
  // removing the ignored bottle must leave it in place.
  Registry()->OpenEvent(Shot("Bottle"));
  EXPECT_EQ(first->opened, 3);
  // The registered one going does.
  engine::LogCapture log;
  engine::DestroyNow(&first->entity());
  Registry()->OpenEvent(Shot("Bottle"));
  EXPECT_TRUE(log.ContainsError("事件未注册 Name=Bottle"));
}

TEST_F(ShotEvents, AnUnknownNameIsLoggedAndNothingElse) {
  const ExpectFaults declared{"事件未注册 Name=Nothing"};
  engine::LogCapture log;
  Registry()->OpenEvent(Shot("Nothing"));
  // Compares the whole list of errors, so a second error or a repeated one would fail as well.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"事件未注册 Name=Nothing"});
}

TEST_F(ShotEvents, PiecesAreTaggedWithTheReactionsName) {
  engine::Entity* target = engine::Entity::Create("Can");
  engine::Entity* lid = engine::Entity::Create("Lid", &target->transform());
  // This piece already has a name. The reaction must overwrite it in place, since a second
  // `NameData` would leave two answers to what was hit.
  lid->Add<NameData>()->NAME("Old");
  engine::Entity* inner = engine::Entity::Create("Inner", &lid->transform());
  engine::Entity* smoke = engine::Entity::Create("Smoke", &target->transform());
  smoke->Add<engine::ParticleSystem>();
  engine::Entity* twin = engine::Entity::Create("Can", &target->transform());
  engine::Entity* hidden = engine::Entity::Create("Hidden", &target->transform());
  hidden->SetActive(false);
  ShootingFollow* r = target->Add<ShootingFollow>();
  clock.For(kStep);
  for (engine::Entity* piece : {lid, inner}) {
    ASSERT_EQ(piece->GetAll<NameData>().size(), 1u) << piece->name();
    EXPECT_EQ(piece->Get<NameData>()->NAME(), "Can");
  }
  // Skipped for four different reasons: one is a particle system, one has the target's own name,
  // one is inactive, and the last is the target itself.
  for (engine::Entity* skipped : {smoke, twin, hidden, target})
    EXPECT_FALSE(skipped->Get<NameData>()) << skipped->name();
  EXPECT_EQ(r->transforms.size(), 2u);
  // The target, the lid, the inner piece, the smoke and the twin make 5. `transforms` holds the
  // tagged pieces, so it stops at 2.
  EXPECT_EQ(r->m_transforms.size(), 5u);  // itself and every active piece
}

TEST_F(ShotEvents, AMelonRegistersUnderItsParentsNameAndOne) {
  engine::Entity* parent = engine::Entity::Create("Melon");
  engine::Entity* whole = engine::Entity::Create("Whole", &parent->transform());
  whole->Add<engine::physics::ColliderMesh>();
  engine::Entity* e = engine::Entity::Create("Pieces", &parent->transform());
  // Kept inactive while its children and `ExitDesObj` are set up, so that the reaction finds them
  // in place when it is activated below.
  e->SetActive(false);
  for (int i = 0; i < 3; ++i) engine::Entity::Create("Piece", &e->transform())->SetActive(false);
  XiGuaShotBroken* x = e->Add<XiGuaShotBroken>();
  x->ExitDesObj = whole;
  e->SetActive(true);
  clock.For(kStep);
  EXPECT_EQ(e->name(), "Melon1");
  EXPECT_EQ(Registry()->Registered("Melon1"), x);
  EXPECT_TRUE(x->haveGet);
  ASSERT_TRUE(whole->Get<NameData>());
  // The whole melon carries the reaction's name, so a hit on it leads to the pieces' reaction.
  EXPECT_EQ(whole->Get<NameData>()->NAME(), "Melon1");
  EXPECT_EQ(x->obj.size(), 3u);
  // Opened: the whole one goes, the pieces come out, and the name is freed.
  Registry()->OpenEvent(Shot("Melon1"));
  EXPECT_FALSE(whole->activeSelf());
  for (const auto& piece : x->obj) {
    EXPECT_TRUE(piece.PieceObj->activeSelf());
    EXPECT_EQ(piece.PieceObj->tag(), "Far");
  }
  EXPECT_FALSE(Registry()->Registered("Melon1"));
}

struct HintCase {
  int grade;
  bool shakes;
  int flashes;  // 0 none, 10 the grade-10 renderer, 5 the grade-12 one
};

class ShootingFollowHints : public ::testing::TestWithParam<HintCase> {};

TEST_P(ShootingFollowHints, GradeChoosesTheHintAndTheShake) {
  // This suite does not share the `ShotEvents` fixture, so each grade builds its own clock.
  motion_test::Clock clock;
  const HintCase& c = GetParam();
  engine::Entity* holder = engine::Entity::Create("Holder");
  // The crack is a sibling of the target under the same holder, so the shake has to be found
  // through the parent and not among the target's children.
  engine::Entity* crack = engine::Entity::Create("Crack", &holder->transform());
  engine::Entity* bit = engine::Entity::Create("Bit", &crack->transform());
  ShakeCrack* shake = crack->Add<ShakeCrack>();
  engine::Entity* target = engine::Entity::Create("Target", &holder->transform());
  ShootingFollow* f = target->Add<ShootingFollow>();
  f->RedHint = true;
  engine::MeshRenderer* ten = engine::Entity::Create("Flash10", &target->transform())->Add<engine::MeshRenderer>();
  engine::MeshRenderer* five = engine::Entity::Create("Flash5", &target->transform())->Add<engine::MeshRenderer>();
  // Both flashes start switched off, so one that is on later was switched on by the hint.
  ten->SetEnabled(false);
  five->SetEnabled(false);
  f->FlashRenderer10 = ten;
  f->FlashRenderer5 = five;
  clock.For(kStep);
  ASSERT_EQ(shake->transforms.size(), 1u);
  LevelManangr::_instance()->OpenEvent({"Target", nullptr, c.grade, false, 0, 0});
  // Checked before the clock moves, so the shake must displace the bit during the opening itself.
  EXPECT_EQ(bit->transform().localPosition() != engine::Vector3(0, 0, 0), c.shakes);
  engine::MeshRenderer* lit = c.flashes == 10 ? ten : c.flashes == 5 ? five : nullptr;
  // Red at 0.1 s, then white and red by turns every 0.1 s, hidden at 0.9 s.
  const std::vector<std::pair<double, int>> table = {{0.05, -1}, {0.15, 1}, {0.25, 0}, {0.35, 1}, {0.45, 0},
                                                     {0.55, 1},  {0.65, 0}, {0.75, 1}, {0.85, 0}, {0.95, -1}};
  const double opened = clock.now();
  // Times count from the opening and fall midway between two changes, so a step of rounding cannot
  // tip a sample. For example, 0.15 s lies between red at 0.1 s and white at 0.2 s. In the table,
  // 1 is red, 0 is white and -1 is hidden.
  for (auto [at, red] : table) {
    clock.To(opened + at);
    for (engine::MeshRenderer* r : {ten, five}) {
      // The renderer that was not chosen must stay off at every sample. For grades 11, 9 and 0
      // `lit` is null, so this holds for both.
      if (r != lit) {
        EXPECT_FALSE(r->enabled()) << at;
        continue;
      }
      EXPECT_EQ(r->enabled(), red >= 0) << at;
      if (red >= 0) {
        EXPECT_EQ(r->ResolvedColor(engine::Material::kColor), red ? engine::Color(1, 0, 0, 1) : engine::Color::White())
            << at;
      }
    }
  }
}

// Grade 11 shows that the shake does not depend on a flash. Grades 9 and 0 must do neither, even
// though `RedHint` is on.
INSTANTIATE_TEST_SUITE_P(Grades, ShootingFollowHints,
                         ::testing::Values(HintCase{11, true, 0}, HintCase{10, true, 10}, HintCase{12, true, 5},
                                           HintCase{9, false, 0}, HintCase{0, false, 0}));

TEST_F(ShotEvents, TheProjectileIsParentedWhenTheShotAsks) {
  engine::Entity* target = engine::Entity::Create("Plate");
  engine::Entity* socket = engine::Entity::Create("Socket", &target->transform());
  ShotExplode* x = target->Add<ShotExplode>();
  x->Tran = &socket->transform();
  engine::Entity* intact = engine::Entity::Create("Intact");
  engine::Entity* boom = engine::Entity::Create("Boom");
  boom->SetActive(false);
  engine::Entity* rest = engine::Entity::Create("Rest");
  x->obj = intact;
  x->ExplodeEffect = boom;
  x->DesObj = rest;
  x->DesTime = 0.5f;
  engine::Entity* arrow = engine::Entity::Create("Arrow");
  clock.For(kStep);
  // The fourth value asks for the projectile to be attached. The arrow then goes under `Tran`,
  // here the socket, and not under the target itself.
  Registry()->OpenEvent({"Plate", &arrow->transform(), 0, true, 0, 0});
  EXPECT_EQ(arrow->transform().parent(), &socket->transform());
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(boom->activeSelf());
  // With a `DesTime` of 0.5 s, the check at 0.4 s still finds the object and the name, and the one
  // at 0.6 s finds both gone.
  clock.For(0.4);
  EXPECT_TRUE(rest->activeSelf());
  EXPECT_TRUE(Registry()->Registered("Plate"));
  clock.For(0.2);
  EXPECT_FALSE(rest->activeSelf());
  EXPECT_FALSE(Registry()->Registered("Plate"));
}

TEST_F(ShotEvents, AShotBrokenFreesItsNameAndThrowsItsPiecesLoose) {
  engine::Entity* target = engine::Entity::Create("Vase");
  engine::Entity* piece = engine::Entity::Create("Shard", &target->transform());
  target->Add<ShotBroken>();
  clock.For(kStep);
  Registry()->OpenEvent(Shot("Vase"));
  // No step runs after the opening, so the name is freed within the call.
  EXPECT_FALSE(Registry()->Registered("Vase"));
  EXPECT_EQ(piece->tag(), "Far");
}

TEST_F(ShotEvents, ShotActionFlipsItsObjectsInTurn) {
  engine::Entity* e = engine::Entity::Create("Flips");
  std::vector<engine::Entity*> objs;
  ShotAction* a = e->Add<ShotAction>();
  for (int i = 0; i < 3; ++i) {
    objs.push_back(engine::Entity::Create("Flip", &e->transform()));
    a->RoObj.emplace_back(objs.back());
  }
  auto flipped = [](engine::Entity* o) {
    const engine::Quaternion up = engine::math::FromEuler({0, -90, 90});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. A value near 1 means the two rotations agree.
    return std::fabs(glm::dot(up, o->transform().localRotation())) > 1 - 1e-4f;
  };
  clock.For(kStep + 0.6);  // the start flips object 0
  EXPECT_TRUE(flipped(objs[0]));
  EXPECT_EQ(a->object.Get(), objs[0]);
  // The start has already flipped object 0, so the first call takes 1, and the call after object 2
  // wraps round to 0.
  for (int expected : {1, 2, 0, 1}) {
    a->RotateObj();
    clock.For(0.6);
    // Checks all three objects, so the one flipped before must also have turned back within the
    // 0.6 s.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flipped(objs[static_cast<size_t>(i)]), i == expected) << expected;
  }
}

TEST_F(ShotEvents, ScoreDotsAreRegisteredWithTheirScores) {
  engine::LogCapture log;
  engine::Entity* dots = engine::Entity::Create("Dots");
  for (const char* name : {"10", "20", "50", "Big", "7x"}) engine::Entity::Create(name, &dots->transform());
  engine::Entity* sen = engine::Entity::Create("Sen");
  // Inactive until `ShotDot` is set, because the dots are registered on activation, with no step
  // of the clock in between.
  sen->SetActive(false);
  sen->Add<PvpShotDotSen>()->ShotDot = &dots->transform();
  sen->SetActive(true);
  std::vector<int> scores;
  for (const ScoreGameObj& d : Registry()->ScoreList) scores.push_back(d.Score);
  // The two children whose names are not whole numbers are logged and left out. "7x" shows that a
  // leading digit is not enough.
  EXPECT_EQ(scores, (std::vector<int>{10, 20, 50}));
  EXPECT_TRUE(log.Contains("'Big' is not a whole number"));
  EXPECT_TRUE(log.Contains("'7x' is not a whole number"));
  // The same dot again is not listed twice.
  Registry()->AddShotDot(Registry()->ScoreList[0]);
  EXPECT_EQ(Registry()->ScoreList.size(), 3u);
  EXPECT_NE(Registry()->GetShotDot(0, 0), nullptr);
}

TEST_F(ShotEvents, AnAnimationEventPlaysItsTurnsOnce) {
  engine::Entity* e = engine::Entity::Create("Door");
  ShotEventAniBasic* a = e->Add<ShotEventAniBasic>();
  a->rotateType = GamEnum::RotateType::Y;
  // The angles are targets and not amounts to add: the door turns to 60 in 1 s, then back to 20 in
  // 0.5 s.
  a->Ani = {{60, 1, engine::Easing::Linear}, {20, 0.5f, engine::Easing::Linear}};
  clock.For(kStep);
  Registry()->PlayAniEvent(e);
  const double opened = clock.now();
  for (auto [at, y] : std::vector<std::pair<double, float>>{{0.5, 30}, {1.0, 60}, {1.26, 40}}) {
    clock.To(opened + kStep + at);
    // The turn starts a step after the opening, hence the extra `kStep` above. At 1.26 s the
    // second turn is 0.26 / 0.5 = 52% done, so the angle is 60 - 0.52 * 40 = 39.2, within 1.3 of
    // the 40 in the table.
    EXPECT_LT(AngleGap(e->transform().localEulerAngles().y, y), 1.3f) << at;
  }
  clock.To(opened + 2);
  EXPECT_TRUE(a->isPlayFinish);
  // Once the last turn is done the index is back at the start and the door stays at its last
  // angle.
  EXPECT_EQ(a->index, 0);
  EXPECT_LT(AngleGap(e->transform().localEulerAngles().y, 20), 1e-3f);
}

TEST_F(ShotEvents, ASecondAnimationEventForAnObjectKeepsTheFirst) {
  engine::Entity* e = engine::Entity::Create("Door");
  int first = 0, second = 0;
  engine::LogCapture log;
  Registry()->AddAniamtionEvent(e, [&] { ++first; });
  Registry()->AddAniamtionEvent(e, [&] { ++second; });
  // Animation events are looked up by the object itself and not by a name, and one object holds
  // one event.
  Registry()->PlayAniEvent(e);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(log.Contains("already has an animation event"));
}

TEST_F(ShotEvents, TargetSwingWobblesByStyle) {
  // The style picks the axis: the first one tilts about x, the other two about z. The rows at 1.5
  // and 1.7 s check that the wobble ends at rest.
  struct Row {
    TargetSwing::RoType style;
    double at;
    engine::Vector3 pose;
  };
  const std::vector<Row> table = {
      {TargetSwing::RoType::摇晃靶子, 0.3, {-3, 0, 0}}, {TargetSwing::RoType::摇晃靶子, 0.6, {3, 0, 0}},
      {TargetSwing::RoType::摇晃靶子, 1.5, {0, 0, 0}},  {TargetSwing::RoType::圆形靶子, 0.3, {0, 0, -8.84f}},
      {TargetSwing::RoType::圆形靶子, 0.7, {0, 0, 4}},  {TargetSwing::RoType::人形靶子, 1.1, {0, 0, -3}},
      {TargetSwing::RoType::人形靶子, 1.7, {0, 0, 0}}};
  for (const Row& r : table) {
    // Each row gets a new object, so its wobble starts from rest and its times count from its own
    // `OnPlayer` call.
    engine::Entity* e = engine::Entity::Create("Target");
    TargetSwing* s = e->Add<TargetSwing>();
    s->roType = r.style;
    const double start = clock.now();
    s->OnPlayer();
    clock.To(start + r.at + kStep);
    const engine::Quaternion want = engine::math::FromEuler(r.pose);
    EXPECT_GT(std::fabs(glm::dot(want, e->transform().localRotation())), 1 - 1e-4f) << r.at;
  }
}

TEST_F(ShotEvents, RotateOneKnocksOverOneTransformPerCall) {
  engine::Entity* e = engine::Entity::Create("Pins");
  RotateOne* r = e->Add<RotateOne>();
  engine::Entity* a = engine::Entity::Create("A");
  engine::Entity* b = engine::Entity::Create("B");
  r->transforms = {&a->transform(), &b->transform()};
  r->RotateType = GamEnum::RotateType::X;
  for (engine::Entity* pin : {a, b}) {
    // One call knocks over one transform and moves `index` on by one, so two calls bring it to 2,
    // the size of the list.
    r->Ro();
    clock.For(0.4);
    EXPECT_LT(AngleGap(pin->transform().localEulerAngles().x, -90), 1e-3f);
  }
  EXPECT_EQ(r->index, 2);
  r->Ro();  // past the end: nothing
  clock.For(0.4);
  EXPECT_EQ(r->index, 2);
}

TEST_F(ShotEvents, TargetAnimaTionRemovesItsObjectAfterItsDelay) {
  engine::Entity* target = engine::Entity::Create("Dummy");
  TargetAnimaTion* t = target->Add<TargetAnimaTion>();
  engine::Entity* leftover = engine::Entity::Create("Leftover");
  t->ExitDesObj = leftover;
  t->m_DesTime = 0.5f;
  TargetSwing* swing = target->Add<TargetSwing>();
  // Links the wobble to the reaction, so that opening the event starts it; the test does not call
  // `OnPlayer` itself.
  t->M_Transform = swing;
  // The reference reads as empty once the object is destroyed, which the plain pointer could not
  // show.
  engine::Ref<engine::Entity> alive(leftover);
  clock.For(kStep);
  Registry()->OpenEvent(Shot("Dummy"));
  // At 0.3 s the delay of 0.5 s is still running, so the object must be there while the wobble
  // already shows. The second wait brings the time to 0.6 s, past the delay.
  clock.For(0.3);
  EXPECT_TRUE(alive);
  EXPECT_GT(AngleGap(target->transform().localEulerAngles().x, 0), 0.5f) << "the wobble runs";
  clock.For(0.3);
  EXPECT_FALSE(alive);
}

}  // namespace
