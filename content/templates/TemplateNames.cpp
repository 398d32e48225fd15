/*
 * Supplies the lists of names by which the shooting templates are known, and one call that
 * registers the template groups. Most lists come from a shared helper that numbers a prefix, while
 * irregular ones are spelled out. Each call builds a fresh vector, so a caller may change its copy
 * without affecting others.
 */
#include <cstdio>

#include "content/templates/ShootingTemplates.h"

namespace content {

namespace {
// Counts from 1 up to and including count, so a count of 0 gives an empty list.
std::vector<std::string> Numbered(const char* prefix, int count) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) {
    char buffer[64];
    // Pads to two digits: "PickUp_" with a count of 4 gives PickUp_01 to PickUp_04. A result of 64
    // characters or more would be cut short.
    std::snprintf(buffer, sizeof buffer, "%s%02d", prefix, n);
    out.emplace_back(buffer);
  }
  return out;
}
}  // namespace

std::vector<std::string> TargetNames() { return {"Target", "Target1", "Target2"}; }
std::vector<std::string> BossTargetNames() { return Numbered("BossTarget_", 3); }
std::vector<std::string> Easy1BarrierNames() { return Numbered("Barrier_Easy1_", 9); }
std::vector<std::string> Easy2BarrierNames() { return Numbered("Barrier_Easy2_", 10); }
std::vector<std::string> CubeBarrierNames() { return Numbered("Barrier_Cube_", 8); }
std::vector<std::string> FrameBarrierNames() { return Numbered("Barrier_Frame_", 8); }
std::vector<std::string> RallyBarrierNames() { return Numbered("Barrier_Rally_", 10); }
std::vector<std::string> DiamondBarrierNames() { return Numbered("Diamond_", 4); }
std::vector<std::string> SwingBarrierNames() { return Numbered("Barrier_Swing_", 6); }
std::vector<std::string> PathBarrierNames() { return Numbered("Barrier_Path_", 5); }
std::vector<std::string> FairBarrierNames() { return Numbered("Barrier_Fair_", 6); }
std::vector<std::string> PickUpNames() { return Numbered("PickUp_", 4); }
// Continues the numbering where BossTargetNames stops at 03, so the two lists share no name.
std::vector<std::string> MovingBossTargetNames() { return {"BossTarget_04", "BossTarget_05", "BossTarget_06"}; }
std::vector<std::string> ParticleNames() { return {"BulletEff", "FinalBullet", "BOSS击中", "Double击中", "BOSS金币"}; }
std::vector<std::string> LevelPiecePaths() { return {"Target/1", "Diamond/1", "Barrier/1", "Boss/1"}; }

void RegisterShootingTemplates() {
  RegisterEnvironments();
  RegisterTargets();
  RegisterBarriers();
  RegisterMovingBarriers();
  RegisterPickUps();
  RegisterMovingBosses();
  RegisterLevelPieces();
  RegisterShootingPanels();
  RegisterParticles();
  RegisterStartPictures();  // the levels' resource lists name the avatars
}

}  // namespace content
