/*
 * Builds small roadside props out of primitive shapes and attaches the components that animate
 * them or make them react. Each builder creates a holder under the given parent, hangs its parts
 * from it in local coordinates, then hands the pieces to a component and returns the holder.
 * Pieces must therefore exist before the component that refers to them is filled in, and those
 * references stay inside the prop's own tree. Loose pieces share one resting-body setup and
 * effects share one burst setup, while the bottles reuse the flag builder for their follow-up
 * event.
 */
#include "content/templates/MotionTemplatesProps.h"

#include <memory>
#include <string>

#include "content/models/ModelKit.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderCapsule.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "shooting/levels/AnimationMananger.h"
#include "shooting/levels/Broken.h"
#include "shooting/levels/Move.h"
#include "shooting/levels/PhysicsDiaup.h"
#include "shooting/levels/PvpShotDotSen.h"
#include "shooting/levels/SetObjsOutline.h"
#include "shooting/levels/ShootingDestroyObj.h"
#include "shooting/levels/ShotAction.h"
#include "shooting/levels/ShotBroken.h"
#include "shooting/levels/ShotEventAniBasic.h"
#include "shooting/levels/ShotExplode.h"
#include "shooting/levels/SwingBox.h"
#include "shooting/levels/XiGuaShotBroken.h"

namespace content::props {

namespace {
using engine::Entity;
using engine::Vector3;
using models::Shape;

// A body that rests until a reaction lets it go: no gravity, and its collider a trigger (the
// reaction makes it solid), so it neither falls nor pushes its neighbours before then.
void RestingBody(Entity* e, const Vector3& size) {
  models::BoxCollider(e, size, Vector3(0), true);
  auto* body = e->Add<engine::physics::RigidBody>();
  body->SetMass(0.3f);
  body->SetUseGravity(false);
}

// A one-shot burst under `parent`: hidden until shown when it plays on showing, else shown and
// waiting to be played.
engine::ParticleSystem* Burst(Entity* parent, const char* name, unsigned colour, const Vector3& at, bool onShow) {
  Entity* burst = models::BurstOf(name, {colour, 0.16f, 2.5f, 0.6f, 24, 0.2f, 0.6f, onShow, false, 2});
  // Parenting comes first so that the position set next is read relative to the parent.
  burst->transform().SetParent(&parent->transform(), false);
  burst->transform().SetLocalPosition(at);
  // The keg passes true and gets an inactive burst, started by activating it; the sign passes
  // false and gets an active one that needs an explicit play.
  burst->SetActive(!onShow);
  return burst->Get<engine::ParticleSystem>();
}
}  // namespace

Entity* Melon(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Melon", at);
  models::Part(root, "Stand", Shape::Cylinder, Hex(0x8A5A36), Vector3(0, 0.3f, 0), Vector3(0.12f, 0.3f, 0.12f));
  Entity* whole = models::Part(root, "Whole", Shape::Sphere, Hex(0x2F9E44), Vector3(0, 0.82f, 0), Vector3(0.45f));
  // A height of twice the radius leaves no straight section, so this capsule is really a sphere
  // around the unit-sized mesh, in the part's own scale.
  auto* capsule = whole->Add<engine::physics::ColliderCapsule>();
  capsule->SetRadius(0.5f);
  capsule->SetHeight(1.0f);
  // The slices, hidden until the melon bursts: red flesh, each with its body.
  Entity* slices = models::Holder(root, "Slices", Vector3(0, 0.82f, 0));
  for (int s = 0; s < 4; ++s) {
    // The low bit of s picks the side and s < 2 picks the upper row: s = 1 gives (0.11, 0.11), s =
    // 2 gives (-0.11, -0.11). Centres are 0.22 apart, the slice's own width, so neighbours just
    // touch.
    const float x = s % 2 ? 0.11f : -0.11f, y = s < 2 ? 0.11f : -0.11f;
    Entity* slice = models::Part(slices, "Slice", Shape::Sphere, Hex(0xE8434B), Vector3(x, y, 0), Vector3(0.22f));
    RestingBody(slice, Vector3(0.2f));
    slice->SetActive(false);
  }
  // The reaction sits on the slices' holder, which stays active while its children are hidden; the
  // whole melon and the root are passed in separately.
  auto* burst = slices->Add<XiGuaShotBroken>();
  burst->ExitDesObj = whole;
  burst->Tran = &root->transform();
  return root;
}

Entity* Keg(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Keg", at);
  Entity* body =
      models::Part(root, "Body", Shape::Cylinder, Hex(0xB0412E), Vector3(0, 0.35f, 0), Vector3(0.5f, 0.35f, 0.5f));
  // The band is a child of the body and inherits its scale: 1.04 x 0.5 makes it 0.52 wide, just
  // proud of the 0.5 body, and its centre lies at 0.35 + 0.55 x 0.35, about 0.54 up.
  models::Part(body, "Band", Shape::Cylinder, Hex(0x3C4150), Vector3(0, 0.55f, 0), Vector3(1.04f, 0.12f, 1.04f));
  auto* explode = root->Add<ShotExplode>();
  explode->obj = body;
  // The burst hangs from the root, not from the body, so it does not depend on the body the
  // reaction is given as its object to destroy.
  explode->ExplodeEffect = &Burst(root, "Explode", 0xFFB43C, Vector3(0, 0.4f, 0), true)->entity();
  explode->DesTime = 1.2f;
  explode->DesObj = body;
  explode->Tran = &root->transform();
  return root;
}

Entity* Bottles(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Bottles", at);
  models::Part(root, "Shelf", Shape::Cube, Hex(0x8A5A36), Vector3(0, 0.45f, 0), Vector3(0.7f, 0.08f, 0.3f));
  models::Part(root, "Leg", Shape::Cube, Hex(0x6B4427), Vector3(0, 0.22f, 0), Vector3(0.08f, 0.44f, 0.08f));
  static const unsigned kGlass[] = {0x3FA34D, 0x2E86C1, 0xD9A621};
  for (int b = 0; b < 3; ++b) {
    // A cylinder reaches one unit either side of its centre before scaling, so the bottle's foot
    // is at 0.62 - 0.13 = 0.49, exactly the shelf's top (0.45 + 0.04). Change these heights
    // together.
    Entity* bottle =
        models::Part(root, "Bottle", Shape::Cylinder, Hex(kGlass[b]),
                     Vector3(-0.22f + 0.22f * static_cast<float>(b), 0.62f, 0), Vector3(0.12f, 0.13f, 0.12f));
    models::Part(bottle, "Neck", Shape::Cylinder, Hex(kGlass[b]), Vector3(0, 1.3f, 0), Vector3(0.45f, 0.5f, 0.45f));
    // The size is in the bottle's own scaled units: 1 x 2 x 1 encloses the unscaled cylinder.
    RestingBody(bottle, Vector3(1, 2, 1));
  }
  auto* tumble = root->Add<PhysicsDiaup>();
  // Flag returns the entity that carries its ShotEventAniBasic, so the pennant's root itself is
  // the event object.
  tumble->EventObj = Flag(root, Vector3(0, 0, 0.35f));
  tumble->Tran = &root->transform();
  return root;
}

// Two nested holders keep the motions apart: Drop carries post and board down together, while
// Board turns alone about the post's top at 1.0. Merging them would make one transform serve both
// movements.
Entity* Sign(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Sign", at);
  Entity* drop = models::Holder(root, "Drop", Vector3(0));
  models::Part(drop, "Post", Shape::Cube, Hex(0x6B6F7A), Vector3(0, 0.5f, 0), Vector3(0.08f, 1.0f, 0.08f));
  Entity* board = models::Holder(drop, "Board", Vector3(0, 1.0f, 0));
  for (int b = 0; b < 2; ++b) {
    Entity* plank = models::Part(board, "Plank", Shape::Cube, Hex(b ? 0xFFC200 : 0x26262B),
                                 Vector3(0, 0.11f * static_cast<float>(b) - 0.05f, -0.05f), Vector3(0.6f, 0.1f, 0.04f));
    RestingBody(plank, Vector3(1));
  }
  auto* broken = root->Add<ShotBroken>();
  broken->isMove = true;
  broken->moveobj = &drop->transform();
  broken->RotateObj = &board->transform();
  broken->movetime = 0.3f;
  // Hung from the root, the splinters stay at board height while Drop moves away below.
  broken->BrokenEffect = Burst(root, "Splinters", 0xFFC200, Vector3(0, 1.0f, 0), false);
  broken->Tran = &board->transform();
  // The scene may take the sign away.
  root->Add<ShootingDestroyObj>();
  return root;
}

// Here the given point is the plate's centre, not a spot on the road, so the caller supplies the
// height.
Entity* ScoreBoard(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "ScoreBoard", at);
  Entity* plate = models::Part(root, "Plate", Shape::Cube, Hex(0x1B1F4B), Vector3(0, 0, 0), Vector3(0.9f, 0.4f, 0.05f));
  auto* outline = plate->Add<SetObjsOutline>();
  outline->outLineColor = Hex(0xFFC200);
  outline->outLineX = outline->outLineY = outline->outLineZ = 1.06f;
  // Dots named by their scores, lit gold, cyan and red.
  Entity* dots = models::Holder(root, "Dots", Vector3(0, 0, -0.04f));
  // The score text becomes the dot's object name, so renaming a dot changes data, not just a
  // label.
  static const struct {
    const char* score;
    unsigned colour;
  } kDots[] = {{"10", 0xFFC200}, {"20", 0x3ED6FF}, {"50", 0xFF4D4D}};
  for (int d = 0; d < 3; ++d)
    models::Part(dots, kDots[d].score, Shape::Sphere, Hex(kDots[d].colour),
                 Vector3(-0.28f + 0.28f * static_cast<float>(d), 0, 0), Vector3(0.14f));
  root->Add<PvpShotDotSen>()->ShotDot = &dots->transform();
  return root;
}

Entity* FlipCards(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "FlipCards", at);
  auto* flips = root->Add<ShotAction>();
  static const unsigned kFaces[] = {0xFF4D4D, 0x35C959, 0x3ED6FF};
  for (int c = 0; c < 3; ++c) {
    // The cards stand in a row along z, 0.35 apart; turned by 90 degrees, their 0.3 width lies
    // along that row and leaves gaps of 0.05.
    Entity* hinge = models::Holder(root, "Card", Vector3(0, 0.05f, -0.35f + 0.35f * static_cast<float>(c)));
    hinge->transform().SetLocalEulerAngles(Vector3(0, -90, 0));
    models::Part(hinge, "Face", Shape::Cube, Hex(kFaces[c]), Vector3(0, 0.3f, 0), Vector3(0.3f, 0.5f, 0.04f));
    flips->RoObj.emplace_back(hinge);
  }
  return root;
}

Entity* Crate(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Crate", at);
  Entity* whole = models::Part(root, "Whole", Shape::Cube, Hex(0xB7834C), Vector3(0, 0.3f, 0), Vector3(0.6f));
  for (int b = 0; b < 3; ++b) {
    // The boards fill the same space as the whole crate: centres at 0.1, 0.3 and 0.5 with a height
    // of 0.18 span 0.01 to 0.59 of its 0.6.
    Entity* board = models::Part(root, "Board", Shape::Cube, Hex(0xA0703E),
                                 Vector3(0, 0.1f + 0.2f * static_cast<float>(b), 0), Vector3(0.6f, 0.18f, 0.6f));
    RestingBody(board, Vector3(1));
    board->SetActive(false);
  }
  root->Add<Broken>()->WholeObj = whole;
  // This must run before the SwingBox line, which fetches the rigid body created here.
  RestingBody(whole, Vector3(1));
  root->Add<SwingBox>()->BoxBody = whole->Get<engine::physics::RigidBody>();
  return root;
}

Entity* Flag(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Pennant", at);
  models::Part(root, "Pole", Shape::Cylinder, Hex(0x6B6F7A), Vector3(0, 0.6f, 0), Vector3(0.04f, 0.6f, 0.04f));
  Entity* cloth = models::Holder(root, "Cloth", Vector3(0, 1.1f, 0));
  // Shifting the face by half its width puts its edge on the pole, so turning the holder swings
  // the cloth like a hinge.
  models::Part(cloth, "Face", Shape::Cube, Hex(0xFF4D4D), Vector3(0.18f, 0, 0), Vector3(0.36f, 0.22f, 0.02f));
  // The cloth waves by a clip named after its object, which the animation manager plays.
  auto clip = std::make_shared<engine::AnimationClip>("Cloth", 1.2f, true);
  // The first and last keys are equal and the last falls at the clip's full length of 1.2, so the
  // loop closes without a jump.
  clip->AddCurve("", engine::ClipProperty::RotationY, {{0, -20}, {0.6f, 20}, {1.2f, -20}});
  auto* player = cloth->Add<engine::ClipPlayer>();
  player->AddClip(clip);
  root->Add<AnimationMananger>();
  // A shot reaction may fire this flag's event: a flutter about Z.
  auto* flutter = root->Add<ShotEventAniBasic>();
  flutter->rotateType = GamEnum::RotateType::Z;
  // The final entry returns to 0 so the flutter leaves no lasting tilt.
  flutter->Ani = {{12, 0.15f, engine::Easing::OutQuad}, {-8, 0.2f, engine::Easing::InOutSine}, {0, 0.2f}};
  return root;
}

Entity* Cart(Entity* parent, const Vector3& at) {
  Entity* root = models::Holder(parent, "Cart", at);
  models::Part(root, "Tub", Shape::Cube, Hex(0x3A2E7A), Vector3(0, 0.32f, 0), Vector3(0.5f, 0.3f, 0.4f));
  // The quarter turn about X points the wheels' axes along z. Both sit at the tub's front face (z
  // -0.2), so only the near side has wheels.
  for (float x : {-0.18f, 0.18f})
    models::Part(root, "Wheel", Shape::Cylinder, Hex(0x26262B), Vector3(x, 0.12f, -0.21f), Vector3(0.2f, 0.03f, 0.2f),
                 Vector3(90, 0, 0));
  auto* step = root->Add<Move>();
  // One step equals the tub's width.
  step->spacing = 0.5f;
  return root;
}

}  // namespace content::props
