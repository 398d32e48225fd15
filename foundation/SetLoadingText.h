#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The loading scene's tip: one key of the list, chosen at random, shown localised on the Text of
// its own entity.
class SetLoadingText : public engine::Component {
 public:
  std::optional<std::vector<std::string>> _Guntp =
      std::vector<std::string>{"Prop_Pistol", "Prop_Shot", "Prop_Auto", "Prop_Snipe", "Prop_Diamond"};

  void OnFirstFrame() override;
};
