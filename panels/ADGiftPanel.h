#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/DailyAdGift.h"
#include "foundation/PanelBase.h"
#include "panels/eDailyAdRewardType.h"

// The day's row of video gifts, claimed one after the other: the claim pointer of the save
// (`AdGiftIndex`) marks the next row, rows before it read as received and rows after it as
// locked. A video watched for the claimable row pays it (guns for the board, minutes of board
// income, diamonds) and moves the pointer on.
class ADGiftPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  // Where the reward picture of a gun row sits and how big it is.
  static constexpr float kGunPictureY = -20;
  static constexpr float kGunPictureSize = 200;

  engine::Ref<engine::Entity> btn_Close;
  engine::Ref<engine::Transform> _Grid;  // its first child is the row template
  engine::Ref<engine::ui::Text> _freeText;
  std::shared_ptr<engine::Sprite> _SpriteGold, _SpriteDiamond;
  int _AdIndex = 0;  // list position of the row whose video is under way
  engine::Ref<engine::Entity> _btnAd, _btnGray;

  ADGiftPanel() = default;
  // A copy holds the template's references, none of the original's video wait or listener.
  ADGiftPanel(const ADGiftPanel& other);

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Rebuilds the list from the gift table and the claim pointer.
  void InitGrid();
  // A row's video button, `pressed` being the button.
  void OnAdClick(engine::Entity* pressed);
  void TryPlayAd();
  void WaitEnd();
  // Pays the row whose video was watched.
  void DailyGiftReward();
  void Close();

  // The reward kind a table text names; none for any other text.
  static std::optional<GamEnum::eDailyAdRewardType> RewardTypeOf(const std::string& text);
  // The picture of the gun a gun row shows: the air-drop row of the highest gun level gives the
  // gun level; null when a table has no such row or picture.
  static std::shared_ptr<engine::Sprite> GunPicture();

 private:
  // One row of the list (`isNew`: just copied from the first row).
  void InitAdItem(engine::Entity* cell, int index, bool isNew);
  bool Open() const;
  bool listening_ = false;
};
