#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/PanelBase.h"

// The side menu's board: an empty card with its close button.
class ChartsPanel : public PanelBase {
 public:
  void ListWiring(engine::Wiring& wiring) const override;

  engine::Ref<engine::ui::Button> btn_Close;

  ChartsPanel() = default;
  ChartsPanel(const ChartsPanel& other) : PanelBase(other), btn_Close(other.btn_Close) {}

  void OnFirstFrame() override;
  void OnEnter() override;
  void Close();

 private:
  void Init();
  bool inited_ = false;
};
