#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// What a shot hands to the reaction it opens.
struct Data {
  // The registered name of the reaction.
  std::string name;
  // The projectile that hit.
  engine::Ref<engine::Transform> arrow;
  // The hit's grade: above 9 shakes a crack; 10 and 12 pick a flash hint.
  int grade = 0;
  // Parent the projectile to the reaction's `Tran`.
  bool IsSetParent = false;
  int count = 0;
  int score = 0;
};
