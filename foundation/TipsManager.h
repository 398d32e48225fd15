#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsType.h"

// Shows toasts (a short localised notice with the error sound) and the video offer window, both
// from templates among its children.
class TipsManager : public MonoSingleton<TipsManager> {
 public:
  engine::Ref<engine::Entity> item;  // the toast template
  engine::Ref<::TipsAd> item_ad;     // the offer window

  void OnFirstFrame() override;

  // The colour is accepted and not used.
  void TipsString(TipsType tipsType, const engine::Color& useColor);
  std::string GetTipsString(TipsType tipsType) const;
  void TipsAd(TipsType Tiptp);

 private:
  void FindTemplates();
};
