/*
 * Gathers a barrier's pieces and movers once on creation, then rescales their motion times on
 * request. Collect fills lists of references along with lists of the times found, and ApplySpeed
 * divides those stored times, so repeated calls do not add up. Collect has to run before
 * ApplySpeed changes the times, or it would store divided ones.
 */
#include "shooting/levels/LevelBarrierRenderCollection.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

void LevelBarrierRenderCollection::OnCreate() { Collect(); }

void LevelBarrierRenderCollection::Collect() {
  barrierShatter.clear();
  diamondShatter.clear();
  allBroken.clear();
  moves.clear();
  rotates.clear();
  authoredRotateTimes.clear();
  authoredMoveTimes.clear();
  for (ShatterTool* tool : entity().GetAllInChildren<ShatterTool>(true)) {
    // A piece with neither tag is listed here only.
    allBroken.emplace_back(tool);
    if (tool->entity().CompareTag("Diamond"))
      diamondShatter.emplace_back(tool);
    else if (tool->entity().CompareTag("Barrier"))
      barrierShatter.emplace_back(tool);
  }
  for (ObjectRotate* rotator : entity().GetAllInChildren<ObjectRotate>(false)) {
    rotates.emplace_back(rotator);
    authoredRotateTimes.push_back(rotator->RotateTime);
  }
  for (WaveMoveScript* mover : entity().GetAllInChildren<WaveMoveScript>(false)) {
    moves.emplace_back(mover);
    std::vector<float> times;
    for (const WaveMoveScript::moveData& point : mover->movePos) times.push_back(point.moveTime);
    authoredMoveTimes.push_back(std::move(times));
  }
}

void LevelBarrierRenderCollection::ApplySpeed(float speed) {
  // Written as a negation so that NaN is caught too.
  if (!(speed > 0)) {
    engine::Log::Error("barrier " + entity().name() + ": wave speed " + std::to_string(speed) + " read as 1");
    speed = 1;
  }
  // Both lists share an index. A stored 4 s becomes 2 s at speed 2, and 4 s again at speed 1.
  for (size_t r = 0; r < rotates.size(); ++r)
    if (ObjectRotate* rotator = rotates[r].Get()) rotator->RotateTime = authoredRotateTimes[r] / speed;
  for (size_t m = 0; m < moves.size(); ++m) {
    WaveMoveScript* mover = moves[m].Get();
    if (!mover) continue;
    const std::vector<float>& times = authoredMoveTimes[m];
    for (size_t p = 0; p < mover->movePos.size() && p < times.size(); ++p)
      mover->movePos[p].moveTime = times[p] / speed;
  }
}
