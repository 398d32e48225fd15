#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"
#include "panels/SetGunsProperty.h"

class GunsPlayAnimator;

// What both gun selection panels are: a strip of 40 slots, slot k standing for gun level k + 1 and
// centred at content x = -500 k, the centred gun twice the size of its neighbours; a select
// button whose colour tells the centred gun's state; a choice that writes the 1-based level to
// SaveDataCom.SelectGun and closes after half a second. The home and in-fight panels differ in
// their models, their information area, their snaps and what a choice sets off.
class GunCarousel : public PanelBase {
 public:
  static constexpr int kSlots = 40;
  static constexpr float kSpacing = 500;
  // The slots' models rest barrel to the right; the centred one turns at kTurnSpeed degrees a
  // second.
  static constexpr float kRestingYaw = 90;
  static constexpr float kTurnSpeed = 45;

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
  // Lets the slot's model fire and turn, and its button take the pointer.
  static void SetTappable(const std::vector<engine::Ref<engine::Transform>>& slots, int k, bool on);
  // A slot's model to black (locked) or its own colours; the slot's picture of it follows.
  static void SetLocked(engine::Transform* slot, bool locked);

  engine::Ref<engine::Entity> btn_Close, btn_Select;
  engine::Ref<engine::ui::Text> HaveSelectTips, LockedTips, text_Name, text_Level;
  engine::Ref<engine::Entity> Item, Content, scroll;
  engine::Ref<engine::Entity> selectParticle;
  engine::Ref<SetGunsProperty> setGunsProperty;
  std::vector<engine::Ref<engine::Transform>> gunPool;
  int num_Select = 0;
  float curNum = 0;
  engine::Tween moveTween;

  GunCarousel() = default;
  // A copy holds the template's references and builds its own strip.
  GunCarousel(const GunCarousel& other);

  // Every content move.
  virtual void ChangeValue(float value) = 0;
  virtual void Close() = 0;
  // The select button: refused while grey; otherwise the centred gun, when it is another
  // unlocked one, becomes the gun in use, and the panel closes after 0.5 s.
  void Select();
  // The content strip's x.
  float ContentX() const;

 protected:
  enum class GunState { Selected, Locked, Available };

  // The model template of slot k, and its uniform scale.
  virtual engine::Entity* ModelTemplate(int k) const = 0;
  virtual float ModelScale(int k) const = 0;
  // Whatever else a slot needs once its model is in.
  virtual void DressSlot(engine::Entity& /*slot*/) {}
  // What choosing slot `num` sets off besides writing SelectGun.
  virtual void Choose(int num) = 0;

  // Hides the property box, binds the close and select buttons, colours the select button orange
  // and hands every move of the view's content to ChangeValue.
  void BindCarousel(engine::ui::ScrollView* view);
  // The 40 slots, those above the highest gun locked, the strip placed on the gun in use.
  void BuildSlots();
  // Moves the strip onto the gun in use and scales the slots for where it rests.
  void PlaceOnSelected();
  // Unlocks the slots of guns reached since; `reshow` also deactivates and reactivates each.
  void UnlockReached(bool reshow);
  // Kills the running snap and starts one to the slot nearest x over `time`; gives that slot.
  int StartSnap(float x, float time);
  // The model in slot k, if there is one.
  GunsPlayAnimator* ModelAt(int k) const;
  // The select button and the two captions for slot num's state.
  GunState ShowState(int num);
  void ShowText(const engine::Ref<engine::ui::Text>& text, bool on) const;
  void SetButtonColor(const engine::Color& c) const;
  engine::Color ButtonColor() const;
  static std::string Localised(const std::string& key);

  bool closing_ = false;
};
