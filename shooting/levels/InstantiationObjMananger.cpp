/*
 * Runs the inherited spawner either on its own timer or from the turn ends of an ObjectRotate on
 * the same object.
 */
#include "shooting/levels/InstantiationObjMananger.h"

#include "engine/core/Log.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/TweenMananger.h"

void InstantiationObjMananger::OnFirstFrame() {
  if (inversionMananger) {
    if (ObjectRotate* rotator = entity().Get<ObjectRotate>()) {
      // The rotator keeps this callback, so it holds a Ref that reads null once the spawner is
      // gone.
      engine::Ref<InstantiationObjMananger> self(this);
      rotator->TurnEndAction.push_back([self] {
        if (InstantiationObjMananger* s = self.Get()) s->StartInstance();
      });
    } else {
      engine::Log::Error("InstantiationObjMananger: " + entity().Path() + " has no barrier rotator to follow");
    }
  } else {
    StartInstance();
  }
  dateTimeNoet = Now();
  TweenMananger::AddTwensEvent(this);
}

void InstantiationObjMananger::StartInstance() {
  m_Tween = SpawnDelay().WhenDone([this] {
    isStart = false;
    time = 0;
    Spawn();
    // When following the rotator, the next delay waits for the next turn end.
    if (!inversionMananger) StartInstance();
  });
}
