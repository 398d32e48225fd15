#pragma once

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "foundation/GunPropertyData.h"
#include "panels/GunCarousel.h"
#include "panels/ScrollCanStop.h"

// The home screen's gun selection: names, levels, class icons and power from the gun table, the
// information filled whenever the nearest slot changes, the centred gun's fire demo, snaps from
// the stoppable scroll view's stop. Choosing announces the new gun with Set3DItem.
class SelectPanel : public GunCarousel {
 public:
  engine::Ref<engine::ui::Text> SelectBtnText, text_GunPower;
  engine::Ref<engine::ui::Image> image_Guntype;
  std::shared_ptr<engine::Sprite> sprite_Pistol, sprite_Shot, sprite_Submachine, sprite_Sniper;
  engine::Ref<ScrollCanStop> scrollRect;
  std::vector<GunPropertyData> gunPropertyDatas;
  int lastInfoIndex = 0;
  bool _IsDraging = false, _IsMoving = false;
  float _x = 0;

  SelectPanel() = default;
  // A copy builds its own carousel.
  SelectPanel(const SelectPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void SetPos(float x, float time);
  void ChangeValue(float value) override;
  void SetContent(int num, bool first);
  void Close() override;
  void GetEndDragPos(engine::Entity* scrollObject);
  void DragStart(const engine::ui::PointerData& data);
  void DragEnd(const engine::ui::PointerData& data);
  void Fresh();
  void PlayFire(int num);

  bool built() const { return built_; }

 protected:
  engine::Entity* ModelTemplate(int k) const override;
  float ModelScale(int k) const override;
  void Choose(int num) override;

 private:
  void Build();
  bool built_ = false;
};
