#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GunPropertyData.h"
#include "merge/BoardPopup.h"

// The free upgrade offer after a gun is bought: keep the bought gun, pay 3 diamonds for the
// upgrade, or watch a video for it. The offer (guns, reserved space, where the gun came from) is
// the economy controller's; every offer ends in exactly one gun on the reserved space.
class LevelUpPanel : public BoardPopup {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr int kUpgradeDiamonds = 3;

  LevelUpPanel() = default;
  LevelUpPanel(const LevelUpPanel& other);

  engine::Ref<engine::ui::Button> btn_Close;
  engine::Ref<engine::ui::Button> btn_Get;
  engine::Ref<engine::ui::Button> btn_Free;
  engine::Ref<engine::Entity> btn_FreeGray;
  engine::Ref<engine::ui::Text> text_Diamond;
  engine::Ref<engine::ui::Image> LeftImage;
  engine::Ref<engine::ui::Image> RightImage;
  engine::Ref<engine::ui::Text> text_LeftName;
  engine::Ref<engine::ui::Text> text_RightName;
  engine::Ref<engine::ui::Text> text_LeftLv;
  engine::Ref<engine::ui::Text> text_RightLv;
  std::vector<GunPropertyData> gunPropertyDatas;

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;

  void Close();
  void ClickGet();
  void ClickAd();
  void CallBack();

 protected:
  engine::Entity* VideoButton() const override { return btn_Free ? &btn_Free->entity() : nullptr; }
  engine::Entity* VideoGray() const override { return btn_FreeGray.Get(); }
  void VideoReward() override { CallBack(); }

 private:
  // The gun on the reserved space, directly; the offer is settled.
  void PlaceUpgrade();
  void ShowSide(int id, engine::ui::Image* image, engine::ui::Text* name, engine::ui::Text* lv) const;
  void Listen(bool add);
  bool listening_ = false;
};
