#pragma once

#include <string>

#include "engine/core/Component.h"

// A tester's gun switch on a text field: the typed 0-based gun index is equipped on the shooting
// player when editing ends. Text that is not a whole number, or no such gun, changes nothing.
class ChangeGun : public engine::Component {
 public:
  ChangeGun() = default;
  ChangeGun(const ChangeGun&) = default;
  void OnFirstFrame() override;
  void ChengeGun(const std::string& input);

 private:
  int listener_ = -1;
};
