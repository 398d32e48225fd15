#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "foundation/PanelBase.h"

// The testers' back door, behind a password overlay: diamonds added or taken, the engine's log,
// the automatic-merge button, the frame-rate text, and (once the password is taken) the home
// screen's level set-up button.
class BackDoorPanel : public PanelBase {
 public:
  // The frame-rate text's canvas: the shooting scene's own, else a copy of this template kept
  // across scenes, made on the first press of the frame-rate button.
  static constexpr const char* kFpsCanvas = "SimpleMainCanvas";
  static constexpr const char* kFpsTemplate = "ComResources/SimpleMainCanvas";

  void ListWiring(engine::Wiring& wiring) const override;

  engine::Ref<engine::ui::Button> closeBtn, okBtn;
  engine::Ref<engine::ui::TextField> addDiamondValue;
  engine::Ref<engine::ui::Button> openFpsBtn;
  engine::Ref<engine::Entity> passwPanel;
  engine::Ref<engine::ui::TextField> passwInp;
  engine::Ref<engine::ui::Button> passwInpSureBtn;
  engine::Ref<engine::ui::Toggle> debugToggle, autoComToggle;
  int defaultValue = 0;

  BackDoorPanel() = default;
  // A copy holds the template's references, none of the original's bindings.
  BackDoorPanel(const BackDoorPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void Close();
  void AddDiamond();
  void CheckPassW();
  void OpenFPS();
  void ChangeDebugState(bool open);
  void AutoCompareState(bool open);

  // The typed amount: an integer, 0 for any other text.
  static long long Amount(const std::string& typed);

 private:
  void Init();
  bool inited_ = false;
};
