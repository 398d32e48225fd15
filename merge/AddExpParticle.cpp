/*
 * Sends one merge's experience orb on a tween to its end point, then swaps the flying effect for
 * the burst, pays the experience, plays the sound and schedules the orb's own removal. Payment
 * happens in the tween's completion callback, so an orb that is gone before landing pays nothing.
 */
#include "merge/AddExpParticle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComAudio.h"
#include "merge/ComposeGameController.h"

void AddExpParticle::AddExpAnimation(const engine::Vector3& endPosition, int combinedID) {
  if (engine::Entity* fly = movePar.Get()) fly->SetActive(true);
  if (engine::Entity* boom = boomPar.Get()) boom->SetActive(false);
  // Both delayed callbacks go through this Ref because the orb can be destroyed while they wait.
  engine::Ref<AddExpParticle> self(this);
  engine::tween::Move(transform(), endPosition, kFlySeconds).WhenDone([self, combinedID] {
    AddExpParticle* orb = self.Get();
    if (!orb) return;
    if (engine::Entity* fly = orb->movePar.Get()) fly->SetActive(false);
    if (engine::Entity* boom = orb->boomPar.Get()) boom->SetActive(true);
    ComposeGameController* controller = ComposeGameController::Instance();
    if (controller && combinedID >= 0 && combinedID < static_cast<int>(controller->gunPropertyDatas.size())) {
      // mergeExp is text, and std::stoi throws on empty, non-numeric or oversized values; catching
      // here lets the sound and removal still run.
      try {
        controller->AddExp(std::stoi(controller->gunPropertyDatas[static_cast<size_t>(combinedID)].mergeExp));
      } catch (const std::exception&) {
        engine::Log::Error("合成经验不是整数: " + std::to_string(combinedID));
      }
    }
    if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::ExpFly);
    orb->After(kLingerSeconds, [self] {
      if (AddExpParticle* done = self.Get()) engine::Destroy(&done->entity());
    });
  });
}
