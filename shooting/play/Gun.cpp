/*
 * Turns named animation events into handling sounds, the signal that the scope is up, and spent
 * shells. OnMessage picks the operation by name and returns false for a name it does not know.
 * Ready also sets isZoomed on the scene's GunBehaviour, the flag its Aim routine waits for, so
 * OnFirstFrame must have found that component before the event arrives.
 */
#include "shooting/play/Gun.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/SaveDataCom.h"
#include "shooting/play/GunBehaviour.h"

void Gun::OnFirstFrame() {
  gunBehaviour_ = engine::FindFirst<GunBehaviour>();
  audioSource_ = entity().Get<engine::AudioSource>();
  animator_ = entity().Get<engine::Animator>();
}

bool Gun::OnMessage(std::string_view name, const std::any& /*arg*/) {
  if (name == "TakeOut")
    TakeOut();
  else if (name == "PullPlug")
    PullPlug();
  else if (name == "Unload")
    Unload();
  else if (name == "Load")
    Load();
  else if (name == "Ready")
    Ready();
  else if (name == "ThrowShell")
    ThrowShell();
  else
    return false;
  return true;
}

void Gun::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = audioSource_.Get();
  if (!source || !clip || SaveDataCom::Instance().MuteEffect) return;
  source->PlayOneShot(clip);
}

void Gun::TakeOut() { PlayClip(takeOut); }
void Gun::PullPlug() { PlayClip(pullPlug); }
void Gun::Unload() { PlayClip(unload); }
void Gun::Load() { PlayClip(load); }

void Gun::Ready() {
  if (GunBehaviour* behaviour = gunBehaviour_.Get())
    behaviour->isZoomed = true;
  else
    engine::Log::Error("Gun: no gun behaviour to tell the scope is up");
  PlayClip(ready);
}

void Gun::ThrowShell() {
  if (!shell) return;
  engine::Entity* copy = engine::Clone(*shell, &transform());
  copy->transform().SetPosition(engine::Vector3(0, 0, 0.18f));
  // The shell hangs under the gun and may go with it, so the delayed call looks it up again and
  // destroys it only if it is still there.
  engine::Ref<engine::Entity> gone(copy);
  After(kShellSeconds, [gone] {
    if (engine::Entity* g = gone.Get()) engine::Destroy(g);
  });
}
