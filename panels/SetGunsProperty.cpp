/*
 * Fills three bars and a percentage text from one row of the gun table. SetProperty gets the row
 * from GetData, which loads the table on its first call, then parses the row's texts and scales
 * the numbers for the bars.
 */
#include "panels/SetGunsProperty.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/TableAsset.h"
#include "shooting/play/WaveTarget.h"

namespace {
float Parse(const std::string& text, const char* what) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // Text after a number is ignored: "12kg" gives 12, while "kg" is logged and gives 0.
  if (text.empty() || end == text.c_str()) {
    engine::Log::Error(std::string("SetGunsProperty: ") + what + " is not a number: \"" + text + "\"");
    return 0;
  }
  return v;
}
}  // namespace

const GunPropertyData& SetGunsProperty::GetData(int i) {
  if (!isInit) {
    // Set before the read, so a failed read is logged once and not repeated on each call.
    isInit = true;
    std::string error;
    if (!TableAsset::ReadTable<GunPropertyData>(gunPropertyDatas, error)) engine::Log::Error(error);
  }
  if (i >= 0 && i < static_cast<int>(gunPropertyDatas.size()))
    gunsPropertydata = gunPropertyDatas[static_cast<size_t>(i)];
  else
    engine::Log::Error("SetGunsProperty: no gun table row " + std::to_string(i));
  return gunsPropertydata;
}

float SetGunsProperty::PowerBar(float power, int maxPower) {
  // With maxPower 200, a power of 50 gives 0.25, while 0.6 and 250 are returned unchanged.
  if (power > 1 && power <= static_cast<float>(maxPower)) return power / static_cast<float>(maxPower);
  return power;
}

float SetGunsProperty::HundredBar(float value) { return value > 1 && value <= 100 ? value / 100 : value; }

void SetGunsProperty::SetProperty(int index) {
  const GunPropertyData& row = GetData(index);
  powerValue = Parse(row.power, "power");
  speedValue = Parse(row.speed, "speed");
  weightValue = Parse(row.weight, "weight");
  if (engine::ui::Text* t = lightingText.Get()) t->SetText(Help::Format("+{0}%", row.percent));
  // Stays 0 without a game manager or its WaveTargetInfo; PowerBar's range test then fails for
  // every power, so it never divides by zero.
  int maxPower = 0;
  if (GameManager* gm = GameManager::instance.Get())
    if (gm->WaveTargetInfo) maxPower = gm->WaveTargetInfo->maxPower;
  if (engine::ui::Slider* s = powerSlider.Get()) s->SetValue(PowerBar(powerValue, maxPower));
  if (engine::ui::Slider* s = speedSlider.Get()) s->SetValue(HundredBar(speedValue));
  if (engine::ui::Slider* s = weightSlider.Get()) s->SetValue(HundredBar(weightValue));
}
