#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

class BowsManager;

// A gun on the board. The finger drags a see-through copy of its picture; released over a free
// space it moves, over an equal gun the two merge (one stamina point, 0.3 s), over another gun
// they swap, over the sell button it is sold, over the gun display it becomes the shooting gun.
class Draggable : public engine::Component,
                  public engine::ui::BeginDragHandler,
                  public engine::ui::DragHandler,
                  public engine::ui::EndDragHandler {
 public:
  void ListWiring(engine::Wiring& wiring) const override;
  Draggable() = default;
  Draggable(const Draggable&) = default;

  int ID = 0;
  // The space the gun stands on (the gun layer reads it under this name).
  engine::Ref<engine::Transform> spaceTrans;
  engine::Ref<engine::ui::Image> dragedImage;
  engine::Ref<engine::Entity> effectImage;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> incomeText;
  engine::Ref<engine::ui::Image> image_Left, image_Right;
  engine::Ref<engine::ui::Image> image_Gun;
  engine::Vector3 initIncomcePos{0, 0, 0};
  engine::Ref<engine::Entity> recyleButtonImage;
  engine::Ref<BowsManager> bowsManager;
  double FlyTime = 0;
  double money = 0;
  engine::Tween bigger;
  engine::Ref<engine::Entity> NeedDes;
  bool isLevelUp = false;
  engine::Ref<engine::ui::Image> drag;

  static constexpr int kTopId = 39;
  static constexpr const char* kIncomeRoutine = "IncomeText";

  void OnFirstFrame() override;

  // Called by the gun layer when the gun is made: id, table figures, picture, save entry, texts.
  void Initialization(int id, engine::Transform* space);
  void OnBeginDrag(engine::ui::PointerData& data) override;
  void OnDrag(engine::ui::PointerData& data) override;
  void OnEndDrag(engine::ui::PointerData& data) override;
  // The drop rules, for the object the gun was released over (also the auto-merge).
  void CheckAndExecute(engine::Entity* target);
  // Frees the space's save entry and the space (the gun leaves it).
  void LeaveSpace();

  // The target side of a merge: the two halves fly apart and back.
  void StartMergeAnimation();
  // The drag picture hidden, highlights off, the sell button back to rest.
  static void ResetDragState(BowsManager* bows);
  // The tutorial gate: step 1 of the first-run guide, or this gun is being merged into.
  bool Gated() const;

 private:
  void Bind();
  void MoveTo(engine::Entity& space);
  void Swap(Draggable& other);
  void Merge(Draggable& target);
  void Sell();
  void StartIncomeLoop();
  bool bound_ = false;
  bool dragShown_ = false;
};
