#pragma once

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "foundation/GunPropertyData.h"
#include "foundation/PanelBase.h"
#include "panels/ScrollCanStop.h"
#include "panels/SetGunsProperty.h"

// The home screen's gun selection: a carousel of the 40 gun levels, slot k centred at content
// x = -500 k, the centred gun twice the size of its neighbours. Choosing writes the 1-based level
// to SaveDataCom.SelectGun and announces it with Set3DItem. The in-fight carousel shares the
// geometry below.
class SelectPanel : public PanelBase {
 public:
  static constexpr int kSlots = 40;
  static constexpr float kSpacing = 500;

  // Where a content x stands: c = |x| / 500, its integer part i, the rest f and the nearest slot n.
  struct SlotAt {
    float c = 0;
    int i = 0;
    float f = 0;
    int n = 0;
  };
  static SlotAt Geometry(float x);
  // A slot index inside the carousel: one past the last is logged and gives the last.
  static int CheckedSlot(int n);
  // SelectGun read as a level of 1..40 (anything else reads as 1).
  static int SelectedLevel();
  // The slot scales for a content x: slot i at 2 - f, slot i + 1 at 1 + f, slots i - 1 and i + 2
  // at 1; only slot i may be tapped.
  static void ApplyScales(const std::vector<engine::Ref<engine::Transform>>& slots, float x);
  // Lets the slot's model fire, and its button take the pointer.
  static void SetTappable(const std::vector<engine::Ref<engine::Transform>>& slots, int k, bool on);
  // A slot's model to black (locked) or its own colours; the slot's picture follows.
  static void SetLocked(engine::Transform* slot, bool locked);
  // The picture of gun slot k (0-based).
  static std::shared_ptr<engine::Sprite> GunPicture(int k);

  engine::Ref<engine::Entity> btn_Close, btn_Select;
  engine::Ref<engine::ui::Text> HaveSelectTips, SelectBtnText, LockedTips;
  engine::Ref<engine::ui::Text> text_Name, text_Level, text_GunPower;
  engine::Ref<engine::ui::Image> image_Guntype;
  std::shared_ptr<engine::Sprite> sprite_Pistol, sprite_Shot, sprite_Submachine, sprite_Sniper;
  engine::Ref<engine::Entity> Item, Content, scroll;
  engine::Ref<ScrollCanStop> scrollRect;
  engine::Ref<engine::Entity> selectParticle;
  engine::Ref<SetGunsProperty> setGunsProperty;
  std::vector<GunPropertyData> gunPropertyDatas;
  std::vector<engine::Ref<engine::Transform>> gunPool;
  int num_Select = 0;
  int lastInfoIndex = 0;
  float curNum = 0;
  bool _IsDraging = false, _IsMoving = false;
  float _x = 0;
  engine::Tween moveTween;

  SelectPanel() = default;
  // A copy builds its own carousel.
  SelectPanel(const SelectPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void SetPos(float x, float time);
  void ChangeValue(float value);
  void SetContent(int num, bool first);
  void Select();
  void Close();
  void GetEndDragPos(engine::Entity* scrollObject);
  void DragStart(const engine::ui::PointerData& data);
  void DragEnd(const engine::ui::PointerData& data);
  void Fresh();
  void PlayFire(int num);

  // The content strip's x.
  float ContentX() const;
  bool built() const { return built_; }

 private:
  void Build();
  void ShowText(const engine::Ref<engine::ui::Text>& text, bool on) const;
  void SetButtonColor(const engine::Color& c) const;
  engine::Color ButtonColor() const;
  bool built_ = false;
  bool closing_ = false;
};
