#pragma once

#include "shooting/play/GunsBasic.h"

// The submachine gun: fires while the press is held, each shot once the fire interval has passed,
// and stops when the finger is lifted or a run begins. Its hits leave the input gate closed; the
// release reopens it.
class SubmachineGuns : public GunsBasic {
 public:
  bool _isShooting = false;

  SubmachineGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr, GamEnum::eGunType tp);

  void InShootState() override;
  void OutShootState() override;
  void OnPlayerMove() override;
  void PutAway() override;

 private:
  // Ends the hold-fire routine, then reopens the gate.
  void StopShooting();
  engine::RoutineHandle holdFire_;
};
