#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "merge/BoardPopup.h"

// The tapped ad box's panel: shows the gun inside and gives it for a rewarded video; closing it
// frees the space and the gun is gone.
class GiftBoxPanel : public BoardPopup {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  GiftBoxPanel() = default;
  GiftBoxPanel(const GiftBoxPanel& other);

  engine::Ref<engine::ui::Button> btn_Close;
  engine::Ref<engine::ui::Button> btn_Free;
  engine::Ref<engine::Entity> btn_FreeGray;
  engine::Ref<engine::ui::Image> LeftImage;
  engine::Ref<engine::ui::Text> text_LeftName;
  engine::Ref<engine::ui::Text> text_LeftLv;
  engine::Ref<engine::Transform> _targetSpace;
  engine::Ref<engine::Entity> _Box;
  int _getid = 0;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;

  void SetData(int id, engine::Transform* space, engine::Entity* box);
  void Close();
  void ClickAd();
  void GiveBigBoxGun();

 protected:
  engine::Entity* VideoButton() const override { return btn_Free ? &btn_Free->entity() : nullptr; }
  engine::Entity* VideoGray() const override { return btn_FreeGray.Get(); }
  void VideoReward() override { GiveBigBoxGun(); }

 private:
  void Listen(bool add);
  bool listening_ = false;
};
