#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "merge/BowsPool.h"
#include "panels/GunCarousel.h"

// The gun selection inside a shooting level: names and levels from the player's gun rows, the
// information filled as a snap starts, the property box shown, and a choice that equips the gun
// at once.
class SelectPanel_InFight : public GunCarousel {
 public:
  engine::Ref<engine::ui::ScrollView> scrollRect;
  std::shared_ptr<CompoundInterface::BowsPool> bowsPool;
  int getIndex = 0;
  bool a = false;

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
  void ChangeValue(float value) override;
  void SetContent(int num, bool first);
  void Close() override;
  void GetEndDragPos();
  void Fresh();

 protected:
  engine::Entity* ModelTemplate(int k) const override;
  float ModelScale(int k) const override;
  void DressSlot(engine::Entity& slot) override;
  void Choose(int num) override;

 private:
  void Build();
  bool built_ = false;
};
