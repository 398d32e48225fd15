#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/BoardPopup.h"

// A merge reached a new highest gun level: the new gun with its diamond reward, paid for a
// rewarded video through the reward panel.
class UnlockPanel : public BoardPopup {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  UnlockPanel() = default;
  UnlockPanel(const UnlockPanel& other);

  engine::Ref<engine::ui::Button> btn_Close;
  engine::Ref<engine::ui::Button> btn_Get;
  engine::Ref<engine::ui::Button> btn_Ad;
  engine::Ref<engine::Entity> btn_AdGray;
  engine::Ref<engine::ui::Text> text_Name;
  engine::Ref<engine::ui::Text> text_Level;
  engine::Ref<engine::ui::Text> text_Diamond;
  engine::Ref<engine::ui::Image> Icon;
  std::vector<engine::Ref<engine::Entity>> particleObjs;
  int gunLevel = 0;
  int diamondNum = 0;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnExit() override;

  void ClickClose();
  void ClickGet();
  void ClickAd();
  void CallBack();

 protected:
  engine::Entity* VideoButton() const override { return btn_Ad ? &btn_Ad->entity() : nullptr; }
  engine::Entity* VideoGray() const override { return btn_AdGray.Get(); }
  void VideoReward() override { CallBack(); }

 private:
  void ShowParticles(bool on);
  void Listen(bool add);
  bool listening_ = false;
  bool paid_ = true;  // the reward of this opening was sent
};
