#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

// The settings: one sound switch for effects and music together, the vibration switch of the
// shots, the game's version, and a hidden button whose 20th tap (and every one after it, while
// this panel lives) opens the developer back door.
class SettingPanel : public PanelBase {
 public:
  static constexpr const char* kBackDoorName = "BackDoorPanel";

  void ListWiring(engine::Wiring& wiring) const override;

  engine::Ref<engine::ui::Button> fpsOpen, btn_Close, btn_Sound;
  engine::Ref<engine::ui::Text> text_Status;  // not used
  engine::Ref<engine::ui::Text> versonText;
  engine::Color Color_Green{86.0f / 255.0f, 189.0f / 255.0f, 73.0f / 255.0f, 1.0f};   // not used
  engine::Color Color_Grey{178.0f / 255.0f, 178.0f / 255.0f, 178.0f / 255.0f, 1.0f};  // not used
  bool isMove = false;                                                                 // not used
  engine::Ref<engine::Entity> onObj, offObj;
  // The vibration switch (SaveDataCom.VibrateState) and its two pictures.
  engine::Ref<engine::ui::Button> btn_Vibrate;
  engine::Ref<engine::Entity> vibrateOnObj, vibrateOffObj;
  int i = 0;
  int end = 20;

  SettingPanel() = default;
  // A copy holds the template's references; its tap count starts at 0.
  SettingPanel(const SettingPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void Close();
  void ClickSound();
  void ChangeSound(bool open);
  void SetInitPos();
  // The music as the sound switch says: silent, or the home music from its beginning.
  static void ChangeBgm();
  void ClickVibrate();
  void ChangeVibrate(bool open);
  // A tap on the hidden button.
  void CountTap();
  // "Version:1.2.0" in the player's language.
  static std::string VersionLine();

 private:
  void Init();
  bool inited_ = false;
};
