#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/TipsType.h"

// The video offer window: says what is missing and offers a rewarded video for it. The reward
// is the merge-bus event of the offer shown last when the reward arrives.
class TipsAd : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  TipsAd() = default;
  TipsAd(const TipsAd& other);

  engine::Ref<engine::Entity> GrayBtn;
  engine::Ref<engine::ui::Text> Title;
  engine::Ref<engine::ui::Text> Reward;
  engine::Ref<engine::ui::Image> RewardImage;
  engine::Ref<engine::ui::Button> Adbtn;
  engine::Ref<engine::ui::Button> closeBtn;
  std::shared_ptr<engine::Sprite> Coin;
  std::shared_ptr<engine::Sprite> Diamond;
  std::shared_ptr<engine::Sprite> RallyTicket;
  std::shared_ptr<engine::Sprite> ArenaTicket;
  TipsType _tipType = TipsType::NoCoins;

  void OnFirstFrame() override;

  void InitTip(TipsType tp);
  void PlayAd();
  void CloseTip();
  void WaitEnd();
  // The reward: broadcasts the offer's event.
  void zhongjie();

  // The video wait started by PlayAd, while it runs.
  const engine::RoutineHandle& videoWait() const { return videoWait_; }

 private:
  engine::RoutineHandle videoWait_;
};
