#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/CardBuffInfo.h"
#include "foundation/PanelBase.h"
#include "merge/BuffCardPool.h"
#include "merge/QuickBuyPool.h"

// The store: the weapons tab lists the 40 guns, each bought for coins, for diamonds, taken for a
// video or locked by the highest gun level; the privileges tab sells the income and discount
// cards one level after the other. A bought gun lands on the board in a box; a card works at once.
class StorePanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  static constexpr int kGunRows = 40;
  static constexpr int kWeapons = 1;
  static constexpr int kPrivileges = 2;
  static constexpr float kRowPitch = 230;
  static constexpr float kShownRows = 1380;
  static constexpr float kPageDelay = 0.22f;

  enum class RowKind { Free, Coins, Diamond, Locked };

  engine::Ref<engine::ui::Button> btn_Close, btn_Weapon, btn_Privilege;
  engine::Ref<engine::Entity> WeaponPanel, PrivilegePanel;
  engine::Ref<engine::Entity> WeaponItem, PrivilegeItem;
  std::shared_ptr<engine::Sprite> Card1Sprite, Card2Sprite;
  engine::Ref<engine::Transform> weaponContent, privilegeContent;
  std::shared_ptr<CompoundInterface::BuffCardPool> buffCardPool;  // not read
  std::shared_ptr<CompoundInterface::QuickBuyPool> quickBuyPool;
  std::vector<CardBuffInfo> buff1CardPool, buff2CardPool;
  std::vector<engine::Ref<engine::Entity>> weaponList;
  int LastOpenLevel = 0;  // kept, not read
  int WhitchPanel = kWeapons;
  std::shared_ptr<engine::Sprite> yellowImage, grewImage;
  std::shared_ptr<engine::Sprite> yellowBtnImage, grewBtnImage, blueBtnImage;
  engine::Ref<engine::Transform> NeedSetto2;
  engine::Ref<engine::ui::Button> _Buff1Btn, _Buff2Btn;
  std::vector<engine::Ref<engine::Transform>> NeedSetToLast1, NeedSetToLast2;
  std::vector<engine::Ref<engine::Transform>> CantBuy1, CantBuy2;
  int adNum = 0;

  StorePanel() = default;
  // A copy holds the template's references and pictures, none of the original's rows.
  StorePanel(const StorePanel& other);

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Tabs and close.
  void ShowPage(int which);
  void Close();
  // A gun row's button (gun id `id`) and the free row's video reward.
  void BuyGun(int id);
  void CallBack();
  // The buy button of the next card of a series (1 income, 2 discount) for card `index`.
  void BuyCard(int series, int index);

  void RefreshWeapons();
  void RefreshCardButtons();

  // What row `id` offers with the quick-buy row of the highest gun level (none: locked).
  static RowKind KindOf(int id, const CompoundInterface::QuickBuyData* row);
  // Where the weapons list opens: the rows around the highest level in view.
  static float WeaponScroll(int maxGunLevel);
  // The first card whose name holds `level` written in decimal, or null.
  static const CardBuffInfo* CardNamed(const std::vector<CardBuffInfo>& cards, int level);

  // A free gun's video is playing for this panel.
  bool FreeVideoPending() const { return freePending_; }

 private:
  void Init();
  void BuildWeapons();
  void BuildPrivileges();
  void BuildCardRow(int series, int index);
  void MakeNextCardBuyable(int series);
  void BindCardButton(int series, int index, engine::Transform& row);
  void RefreshRow(int id);
  void SetRowIcon(engine::Transform& row, int id) const;
  void SetDiscountBadge(engine::Transform& row) const;
  bool Open() const { return OnPanelStack(); }
  bool HasFreeSpace() const;
  void AfterGunBought(int id);
  engine::Routine OpenPage();
  engine::Routine FreeVideoWait(int id);
  std::vector<CardBuffInfo>& Cards(int series) { return series == 1 ? buff1CardPool : buff2CardPool; }
  static int& Level(int series);
  // A table price text as a number; a text that is not one sells nothing (logged).
  static bool PriceOf(const std::string& text, double& out);

  bool inited_ = false;
  bool listening_ = false;
  bool freePending_ = false;
  // The card rows of each series by card index.
  std::vector<engine::Ref<engine::Transform>> cardRows1_, cardRows2_;
};
