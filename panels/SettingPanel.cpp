/*
 * Shows the settings and writes its two switches straight into the save. Init binds the buttons,
 * draws both switches from the save and starts the music; after that a click flips the saved flag
 * first and then redraws the pictures from it. A separate tap counter leads to the back door
 * panel.
 */
#include "panels/SettingPanel.h"

#include "engine/core/Wiring.h"
#include "engine/platform/Platform.h"
#include "foundation/ComAudio.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "panels/PanelClick.h"
#include "panels/PanelText.h"

namespace {
void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}
}  // namespace

// `inited_` is not in the list and stays false, so a copy binds its own buttons in its own Init;
// taken over as true, it would make Init return at once.
SettingPanel::SettingPanel(const SettingPanel& other)
    : PanelBase(other),
      fpsOpen(other.fpsOpen),
      btn_Close(other.btn_Close),
      btn_Sound(other.btn_Sound),
      text_Status(other.text_Status),
      versonText(other.versonText),
      Color_Green(other.Color_Green),
      Color_Grey(other.Color_Grey),
      onObj(other.onObj),
      offObj(other.offObj),
      btn_Vibrate(other.btn_Vibrate),
      vibrateOnObj(other.vibrateOnObj),
      vibrateOffObj(other.vibrateOffObj),
      end(other.end) {}

void SettingPanel::OnFirstFrame() { Init(); }

void SettingPanel::Init() {
  // OnEnter and OnFirstFrame both come here; whichever is first does the work, and the flag keeps
  // the buttons from being bound twice.
  if (inited_) return;
  inited_ = true;
  PanelClick::Bind(*this, fpsOpen, &SettingPanel::CountTap);
  PressWhileOpen(btn_Close, &SettingPanel::Close);
  PanelClick::Bind(*this, btn_Sound, &SettingPanel::ClickSound);
  PanelClick::Bind(*this, btn_Vibrate, &SettingPanel::ClickVibrate);
  SetInitPos();
  if (engine::ui::Text* version = versonText.Get()) version->SetText(VersionLine());
  ChangeBgm();
}

void SettingPanel::OnEnter() {
  // Set up once, on the first opening: its music restart is the first opening's only.
  Init();
  PanelBase::OnEnter();
}

void SettingPanel::OnPause() { PanelBase::OnPause(); }

void SettingPanel::OnResume() { PanelBase::OnResume(); }

void SettingPanel::OnExit() { PanelBase::OnExit(); }

std::string SettingPanel::VersionLine() {
  const std::string version = engine::Platform::Started() ? engine::Platform::Get().device().appVersion() : "";
  return Help::Format(PanelText::Of("Version") + ":{0}", version);
}

void SettingPanel::SetInitPos() {
  const SaveDataCom& save = SaveDataCom::Instance();
  // The save stores "muted" while the pictures show "on", hence the negation: MuteEffect true
  // shows offObj. VibrateState needs none.
  ChangeSound(!save.MuteEffect);
  ChangeVibrate(save.VibrateState);
}

void SettingPanel::ChangeSound(bool open) {
  Show(onObj, open);
  Show(offObj, !open);
}

void SettingPanel::ChangeVibrate(bool open) {
  Show(vibrateOnObj, open);
  Show(vibrateOffObj, !open);
}

void SettingPanel::ChangeBgm() {
  ComAudio* audio = ComAudio::Instance();
  if (!audio) return;
  // MuteEffect governs the music as well as the effects, so this has to run after each change of
  // the flag.
  if (SaveDataCom::Instance().MuteEffect)
    audio->ReduceBGM();
  else
    audio->AddBGM();
  audio->ChangeBgm(AudioType::GameBgm, true);
}

void SettingPanel::ClickSound() {
  SaveDataCom& save = SaveDataCom::Instance();
  // ChangeBgm reads the flag from the save, so the flip must come before it.
  save.MuteEffect = !save.MuteEffect;
  ChangeSound(!save.MuteEffect);
  ChangeBgm();
  ComAudio::Play(AudioType::Click);
}

void SettingPanel::ClickVibrate() {
  SaveDataCom& save = SaveDataCom::Instance();
  save.VibrateState = !save.VibrateState;
  ChangeVibrate(save.VibrateState);
  ComAudio::Play(AudioType::Click);
}

void SettingPanel::CountTap() {
  ++i;
  PanelManager* panels = PanelManager::instance.Get();
  // `i` is not reset: with `end` at 20, tap 19 returns here while taps 20 and 21 both go on.
  if (i < end || !panels) return;
  const PanelBase* top = panels->GetPopPeek();
  // The name is searched, not compared whole, so a name with something added around kBackDoorName
  // still counts. This keeps quick further taps from stacking a second back door on the first.
  if (top && top->entity().name().find(kBackDoorName) != std::string::npos) return;
  panels->PushPanel(ComPanelType::BackDoorPanel, false);
}

void SettingPanel::Close() {
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void SettingPanel::ListWiring(engine::Wiring& wiring) const {
  // The fields marked as not used are left out, since the panel works without them.
  wiring.Need("fpsOpen", fpsOpen);
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Sound", btn_Sound);
  wiring.Need("versonText", versonText);
  wiring.Need("onObj", onObj);
  wiring.Need("offObj", offObj);
  wiring.Need("btn_Vibrate", btn_Vibrate);
  wiring.Need("vibrateOnObj", vibrateOnObj);
  wiring.Need("vibrateOffObj", vibrateOffObj);
}
