#pragma once

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"
#include "merge/BowsPool.h"
#include "panels/SetGunsProperty.h"

// The gun selection inside a shooting level: the home carousel's geometry, names and levels from
// the player's gun rows, the property box shown, and a choice that equips the gun at once.
class SelectPanel_InFight : public PanelBase {
 public:
  engine::Ref<engine::Entity> btn_Close, btn_Select;
  engine::Ref<engine::ui::Text> HaveSelectTips, LockedTips, text_Name, text_Level;
  engine::Ref<engine::Entity> Item, Content, scroll;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  engine::Ref<engine::Entity> selectParticle;
  engine::Ref<SetGunsProperty> setGunsProperty;
  std::shared_ptr<CompoundInterface::BowsPool> bowsPool;
  std::vector<engine::Ref<engine::Transform>> gunPool;
  int num_Select = 0;
  float curNum = 0;
  int getIndex = 0;
  bool a = false;
  engine::Tween moveTween;

  SelectPanel_InFight() = default;
  SelectPanel_InFight(const SelectPanel_InFight& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // The shooting screen's change button: covers the level and opens the carousel under the
  // level's canvas (false when the level has no player or no carousel template).
  static bool Open();

  void SetPos(float x, float time);
  void ChangeValue(float value);
  void SetContent(int num, bool first);
  void Select();
  void Close();
  void GetEndDragPos();
  void Fresh();
  float ContentX() const;

 private:
  void Build();
  void ShowText(const engine::Ref<engine::ui::Text>& text, bool on) const;
  void SetButtonColor(const engine::Color& c) const;
  engine::Color ButtonColor() const;
  bool built_ = false;
  bool closing_ = false;
};
