// The small scene motions and utilities: the keyboard stepper, outline parameters, the rolling
// push, the bow spinner, the clip starter, and the one delay a flipper's wave cannot pause.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/AnimationMananger.h"
#include "shooting/levels/Move.h"
#include "shooting/levels/ObjectRoll.h"
#include "shooting/levels/RotateBow.h"
#include "shooting/levels/SetObjsOutline.h"
#include "shooting/levels/ShootingDestroyObj.h"
#include "shooting/levels/TweenMananger.h"
#include "shooting/levels/VerticalSwitch.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using engine::Vector3;
using motion_test::kStep;

class SceneMotions : public ::testing::Test {
 protected:
  // One frame down, one frame up.
  void Press(const char* key) {
    engine::Input::SetKey(key, true);
    clock.For(kStep);
    engine::Input::SetKey(key, false);
    clock.For(kStep);
  }
  motion_test::Clock clock;
};

TEST_F(SceneMotions, MoveStepsItsGoalByKeyAndWalksThereAtItsSpeed) {
  engine::Entity* e = engine::Entity::Create("Walker");
  e->transform().SetPosition({1, 0, 0});
  Move* m = e->Add<Move>();
  m->speed = 2;
  m->spacing = 1;
  clock.For(kStep);
  Press("a");
  Press("a");  // two presses add up: the goal is x 3
  EXPECT_EQ(m->pos, Vector3(3, 0, 0));
  clock.For(0.5);
  // Walking since the first press: its frame, three more of the presses, 25 of the half second.
  EXPECT_NEAR(e->transform().position().x, 1 + 2 * kStep * 29, 1e-4f);
  clock.For(1);
  EXPECT_EQ(e->transform().position(), Vector3(3, 0, 0));
  Press("d");
  EXPECT_EQ(m->pos, Vector3(2, 0, 0));
  clock.For(1);
  EXPECT_EQ(e->transform().position(), Vector3(2, 0, 0));
}

TEST_F(SceneMotions, OutlineFactorsAreCorrectedForTheScale) {
  engine::Entity* e = engine::Entity::Create("Crate");
  e->transform().SetLocalScale({1, 2, 4});
  engine::MeshRenderer* r = e->Add<engine::MeshRenderer>();
  SetObjsOutline* o = e->Add<SetObjsOutline>();
  o->outLineX = o->outLineY = o->outLineZ = 1.1f;
  o->inLineX = 1.5f;
  o->outLineColor = engine::Color(1, 0, 0, 1);
  o->openRotate = SetObjsOutline::IndexThree::ChangeXZ;
  o->rotateOffset = 3;
  clock.For(kStep);
  EXPECT_NEAR(r->ResolvedFloat("_OutLineRealScaleX"), 1.1f, 1e-5f);
  EXPECT_NEAR(r->ResolvedFloat("_OutLineRealScaleY"), 1.05f, 1e-5f);
  EXPECT_NEAR(r->ResolvedFloat("_OutLineRealScaleZ"), 1.025f, 1e-5f);
  EXPECT_NEAR(r->ResolvedFloat("_InLineRealScaleX"), 1.5f, 1e-5f);
  // A factor of 0 (unset) on a scaled axis: m (0 - 1) / s + 1.
  EXPECT_NEAR(r->ResolvedFloat("_InLineRealScaleZ"), 0.75f, 1e-5f);
  EXPECT_EQ(r->ResolvedColor("_OutLineColor"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(r->ResolvedFloat("_OpenRotate"), 4.0f);
  EXPECT_EQ(r->ResolvedFloat("_RotateOffset"), 3.0f);
  EXPECT_FALSE(r->ResolvedHas("_MainTex") && r->ResolvedTexture("_MainTex") != nullptr);
  EXPECT_FALSE(r->HasInstancedMaterials()) << "the shared material is left alone";
  const auto scall = o->GetScall({1, 2, 4});
  EXPECT_NEAR(scall[1], 0.01f / 2 + 1, 1e-6f);
}

TEST_F(SceneMotions, OutlineOnAZeroScaleSetsNothing) {
  engine::Entity* e = engine::Entity::Create("Flat");
  e->transform().SetLocalScale({1, 0, 1});
  engine::MeshRenderer* r = e->Add<engine::MeshRenderer>();
  e->Add<SetObjsOutline>()->outLineX = 1.1f;
  clock.For(kStep);
  EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(SceneMotions, ObjectRollTiltsAndPushesOnce) {
  engine::Entity* e = engine::Entity::Create("Log");
  auto* body = e->Add<engine::physics::RigidBody>();
  body->SetUseGravity(false);
  ObjectRoll* roll = e->Add<ObjectRoll>();
  roll->RollAngle = 0;
  roll->speed = 50;
  clock.For(3 * kStep);
  EXPECT_GT(body->velocity().z, 0.1f);
  roll->CloseRoll();
  EXPECT_EQ(body->constraints(), engine::physics::kFreezePositionX);
  roll->ResetOpenRoll();
  EXPECT_EQ(body->constraints(), engine::physics::kFreezePositionZ);
}

TEST_F(SceneMotions, RotateBowTurnsAboutItsUpDirection) {
  engine::Entity* e = engine::Entity::Create("Bow");
  RotateBow* b = e->Add<RotateBow>();
  b->speed = 90;
  clock.To(1);
  // Upright, its up is world y: a turn about y of 90 degrees a second.
  EXPECT_NEAR(motion_test::AngleGap(e->transform().localEulerAngles().y, 90), 0, 0.01f);
  EXPECT_NEAR(e->transform().up().y, 1, 1e-4f);
}

TEST_F(SceneMotions, AnimationManangerPlaysTheClipNamedAfterEachObject) {
  engine::Entity* root = engine::Entity::Create("Door");
  auto* own = root->Add<engine::ClipPlayer>();
  auto clip = std::make_shared<engine::AnimationClip>("Door", 1.0f);
  own->playAutomatically = false;
  own->AddClip(clip);
  engine::Entity* child = engine::Entity::Create("Hinge", &root->transform());
  auto* other = child->Add<engine::ClipPlayer>();
  auto wrong = std::make_shared<engine::AnimationClip>("Open", 1.0f);
  other->playAutomatically = false;
  other->AddClip(wrong);
  AnimationMananger* m = root->Add<AnimationMananger>();
  clock.For(kStep);
  EXPECT_EQ(m->animations.size(), 2u);
  m->StartAni();
  EXPECT_TRUE(own->IsPlaying("Door"));
  EXPECT_FALSE(other->isPlaying()) << "no clip of its object's name";
}

TEST_F(SceneMotions, ShootingDestroyObjRemovesItsObject) {
  engine::Entity* e = engine::Entity::Create("Junk");
  engine::Ref<engine::Entity> alive(e);
  e->Add<ShootingDestroyObj>()->DestroyObj();
  clock.For(kStep);
  EXPECT_FALSE(alive);
}

// The random first delay is not the wave's to pause: a flipper paused during it still makes its
// first move on time, and only the move itself waits for the resume.
TEST_F(SceneMotions, VerticalSwitchsFirstDelayRunsThroughAPause) {
  engine::Random::SetSource([] { return 0xFFFFFFFFu; });  // the longest first delay, then +side
  engine::Entity* e = engine::Entity::Create("Flipper");
  VerticalSwitch* v = e->Add<VerticalSwitch>();
  v->SwingAngle = 30;
  v->SwingPeriod = 1;
  v->DeayTime = 1;
  clock.To(kStep + 0.5);
  v->StopTween();  // m_Tween is still empty: nothing to pause
  clock.To(kStep + 1.5);
  EXPECT_TRUE(v->m_Tween) << "the first delay ended and the wait began regardless";
  v->StopTween();
  clock.To(kStep + 4);
  EXPECT_EQ(v->Rotate, 0.0f);
  v->TweenPaly();
  clock.For(2);
  EXPECT_NEAR(v->Rotate, 30, 0.05f);
  engine::Random::SetSource(nullptr);
}

}  // namespace
