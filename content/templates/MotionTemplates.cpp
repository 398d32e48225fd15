/*
 * Gives shooting barriers their motion and registers the templates of the moving families.
 * AddBarrierMotion picks by folder and number, then attaches a component through Turn, Slide or
 * Spin. RegisterMoving pairs each name in a list with its builder, and the position in the list
 * becomes the variant number.
 */
#include "content/templates/MotionTemplates.h"

#include <string>
#include <vector>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/Rotate.h"
#include "shooting/levels/WaveMoveScript.h"

namespace content {

namespace {
using engine::Vector3;
using GamEnum::LoopMode;
using GamEnum::RotateType;

// A turn to `angle` and back (or round and round when `full`).
void Turn(engine::Entity& root, RotateType axis, float angle, float seconds, float stop, float wait, bool full,
          float factor = 1) {
  ObjectRotate* r = root.Add<ObjectRotate>();
  r->M_Rotate = axis;
  r->IsRotation = full ? LoopMode::Clockwise : LoopMode::ClockwiseOrAnticlockwise;
  r->RoatateAngle = angle;
  r->RotateTime = seconds;
  r->StopTime = stop;
  r->WaitTime = wait;
  r->AngelBeiShu = factor;
  r->Ease = engine::Easing::InOutSine;
}

// A slide across the lane between x = -half and x = +half, resting at each end.
void Slide(engine::Entity& root, float half, float seconds, float stop) {
  WaveMoveScript* m = root.Add<WaveMoveScript>();
  // The stops are child entities at local positions, listed from left to right, and each carries
  // its own rest and travel time. A half of 1.5 gives stops at x = -1.5 and x = 1.5.
  for (float x : {-half, half}) {
    engine::Entity* dot = engine::Entity::Create("MoveDot", &root.transform());
    dot->transform().SetLocalPosition(Vector3(x, 0, 0));
    WaveMoveScript::moveData d;
    d.pos = &dot->transform();
    d.StopTime = stop;
    d.moveTime = seconds;
    d.Ease = engine::Easing::InOutSine;
    m->movePos.push_back(d);
  }
}

// Gems turn on the spot.
void Spin(engine::Entity& root) {
  // Only direct children with exactly this name are turned, so a gem nested deeper or named
  // otherwise stays still.
  for (engine::Transform* child : root.transform().children())
    if (child->entity().name() == "DiamondPiece") child->entity().Add<::Rotate>();
}
}  // namespace

// Expects a number counted from 1. A folder that matches no branch leaves the root unchanged.
void AddBarrierMotion(engine::Entity& root, std::string_view folder, int v) {
  const bool odd = v % 2 == 1;
  if (folder == kEasy1Folder) {
    // Level 1 eases in: three still barriers, three slow swings, three slow slides.
    if (v >= 4 && v <= 6) Turn(root, RotateType::Y, 20, 2, 0.5f, 0, false);
    if (v >= 7) Slide(root, 1, 2.5f, 0.4f);
  } else if (folder == kEasy2Folder) {
    if (odd)
      Turn(root, RotateType::Y, 30, 1.6f, 0.4f, 0, false);
    else
      Slide(root, 1.5f, 2, 0.3f);
  } else if (folder == kCubeFolder) {
    // Integer division groups the variants in pairs: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give
    // 2, and 7 upwards reaches the default.
    switch ((v - 1) / 2) {
      case 0:
        // The first pair shares one full turn; variant 2 differs only in its factor of -1.
        Turn(root, RotateType::Y, 360, 3, 0.3f, 0.6f, true, v == 2 ? -1 : 1);
        break;
      case 1:
        Slide(root, 1.5f, 1.8f, 0.2f);
        break;
      case 2:
        Turn(root, RotateType::Y, 45, 1.2f, 0.3f, 0, false);
        break;
      default:
        Slide(root, 1.2f, 1.4f, 0.6f);
        break;
    }
  } else if (folder == kNotCubeFolder) {
    // Frames rock from side to side, or tip toward the player and back.
    if (odd)
      Turn(root, RotateType::Z, 12, 1.2f, 0.2f, 0, false);
    else
      Turn(root, RotateType::X, 25, 1.5f, 0.6f, 0.3f, false);
  } else if (folder == kRallyFolder) {
    // Multiples of three are tested before odd numbers, so variant 3 makes full turns instead of
    // sliding. Variants 1, 5 and 7 slide, and 2, 4 and 8 rock.
    if (v % 3 == 0)
      Turn(root, RotateType::Y, 360, 2.4f, 0.2f, 0.4f, true);
    else if (odd)
      Slide(root, 1.2f, 1.5f, 0.2f);
    else
      Turn(root, RotateType::Z, 15, 1, 0.2f, 0, false);
  } else if (folder == kDiamondFolder) {
    Spin(root);
  }
}

namespace {
using Builder = engine::Entity* (*)(const std::string&, int);

void RegisterMoving(const char* folder, const std::vector<std::string>& names, Builder build) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    // Reordering the names changes which barrier each one builds, since the first name gets
    // variant 1.
    const int variant = static_cast<int>(i) + 1;
    // The lambda holds its own copies of the name and number, so it does not depend on the list
    // after this function returns. The folder is part of the registered key, but the builder
    // receives the bare name.
    engine::Templates::Register(std::string(folder) + "/" + name,
                                [name, variant, build] { return build(name, variant); });
  }
}
}  // namespace

void RegisterMovingBarriers() {
  RegisterMoving(kSwingFolder, SwingBarrierNames(), BuildSwingBarrier);
  RegisterMoving(kPathFolder, PathBarrierNames(), BuildPathBarrier);
  RegisterMoving(kFairFolder, FairBarrierNames(), BuildFairBarrier);
}

void RegisterPickUps() { RegisterMoving(kPickUpFolder, PickUpNames(), BuildPickUp); }

}  // namespace content
