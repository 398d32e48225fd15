#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GunPropertyData.h"

// The property box beside a gun carousel: power, speed and weight bars and the bonus percentage
// of one gun level, from its own copy of the base gun table.
class SetGunsProperty : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> lightingText;
  engine::Ref<engine::ui::Slider> powerSlider, speedSlider, weightSlider;
  GunPropertyData gunsPropertydata;
  float powerValue = 0, speedValue = 0, weightValue = 0;
  std::vector<GunPropertyData> gunPropertyDatas;
  bool isInit = false;

  SetGunsProperty() = default;
  SetGunsProperty(const SetGunsProperty&) = default;

  void SetProperty(int index);
  // Row i of the table; any other i gives the row of the last valid call.
  const GunPropertyData& GetData(int i);

  // What a bar shows for a value: the power bar against the tuning's full power, the other two
  // against 100; values of at most 1 are taken as they are.
  static float PowerBar(float power, int maxPower);
  static float HundredBar(float value);
};
