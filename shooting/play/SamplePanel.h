#pragma once

#include <optional>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GunPropertyData.h"
#include "foundation/PanelBase.h"

// The trial-gun offer at the start of some normal levels: the gun's picture, level, power and
// name, and either equips it for this level (not saved) or is dismissed. It reads the gun from
// the table the player's guns are built from and shows that gun's board picture, so the gun
// shown is the gun equipped.
class SamplePanel : public PanelBase {
 public:
  static constexpr const char* kGunPictures = "ComResources/Gun/";

  engine::Ref<engine::Entity> btn_Close;
  engine::Ref<engine::Entity> btn_Get;
  engine::Ref<engine::ui::Text> text_GunName;
  engine::Ref<engine::ui::Text> text_GunLv;
  engine::Ref<engine::ui::Text> text_GunPower;
  engine::Ref<engine::ui::Image> GunSprite;
  bool isInit = false;
  std::vector<GunPropertyData> gunPropertyDatas;

  SamplePanel() = default;
  SamplePanel(const SamplePanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override { PanelBase::OnPause(); }
  void OnResume() override { PanelBase::OnResume(); }
  void OnExit() override { PanelBase::OnExit(); }

  void ConfigGun(int resourceId);
  void Get();
  void Close();
  // The gun table's row i, or none.
  std::optional<GunPropertyData> GetData(int i);

 private:
  bool buttonsBound_ = false;
};
