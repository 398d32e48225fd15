/*
 * A developer's panel whose password check lifts an overlay and shows the home screen's set-up
 * button. Its controls add diamonds, switch the debug and auto flags, and show the frame rate.
 * Init binds them once, and their handlers write straight to the shared save. The diamond event
 * and the game manager then pass the change on to the rest of the game, so the save has to be
 * written before either is called.
 */
#include "panels/BackDoorPanel.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "merge/ComposeUIManager.h"
#include "panels/PanelClick.h"
#include "panels/PanelText.h"

// `defaultValue` is copied along with the references, but `inited_` is not, so a copy binds its
// own controls.
BackDoorPanel::BackDoorPanel(const BackDoorPanel& other)
    : PanelBase(other),
      closeBtn(other.closeBtn),
      okBtn(other.okBtn),
      addDiamondValue(other.addDiamondValue),
      openFpsBtn(other.openFpsBtn),
      passwPanel(other.passwPanel),
      passwInp(other.passwInp),
      passwInpSureBtn(other.passwInpSureBtn),
      debugToggle(other.debugToggle),
      autoComToggle(other.autoComToggle),
      defaultValue(other.defaultValue) {}

void BackDoorPanel::OnFirstFrame() { Init(); }

void BackDoorPanel::Init() {
  // Called at the first frame and at every opening. Without the guard each opening would add
  // another listener to both toggles, and one switch would run its handler several times.
  if (inited_) return;
  inited_ = true;
  PanelClick::Bind(*this, okBtn, &BackDoorPanel::AddDiamond);
  PanelClick::Bind(*this, closeBtn, &BackDoorPanel::Close);
  PanelClick::Bind(*this, openFpsBtn, &BackDoorPanel::OpenFPS);
  PanelClick::Bind(*this, passwInpSureBtn, &BackDoorPanel::CheckPassW);
  engine::Ref<BackDoorPanel> self(this);
  if (engine::ui::Toggle* t = debugToggle.Get()) t->onValueChanged().Add([self](bool on) {
      // A toggle that changes while the panel is off the stack leaves the save alone.
      if (BackDoorPanel* p = self.Get(); p && p->OnPanelStack()) p->ChangeDebugState(on);
    });
  if (engine::ui::Toggle* t = autoComToggle.Get()) t->onValueChanged().Add([self](bool on) {
      if (BackDoorPanel* p = self.Get(); p && p->OnPanelStack()) p->AutoCompareState(on);
    });
}

void BackDoorPanel::OnEnter() {
  Init();
  PanelBase::OnEnter();
}

void BackDoorPanel::OnPause() { PanelBase::OnPause(); }

void BackDoorPanel::OnResume() { PanelBase::OnResume(); }

void BackDoorPanel::OnExit() { PanelBase::OnExit(); }

void BackDoorPanel::CheckPassW() {
  const engine::ui::TextField* field = passwInp.Get();
  // The password is part of the platform's settings, so before the platform has started there is
  // nothing to compare with and the overlay stays.
  const std::string typed = field ? field->text() : std::string();
  // An empty setting opens nothing: the door has no password then, not an empty one.
  if (!engine::Platform::Started()) return;
  const engine::Secret& password = engine::Platform::Get().settings().developerPassword;
  if (password.empty() || !password.Matches(typed)) {
    // The log records only that the attempt failed, not what was typed.
    engine::Log::Info("BackDoorPanel: the password was not taken");
    return;
  }
  if (engine::Entity* overlay = passwPanel.Get()) overlay->SetActive(false);
  // The developer's level set-up on the home screen is the door's too.
  if (ComposeUIManager* home = ComposeUIManager::Above(entity()))
    if (engine::Entity* config = home->btnConfig.Get()) config->SetActive(true);
}

// An empty field or text that is not an integer counts as 0. AddDiamond then adds nothing but
// still sends its refresh event.
long long BackDoorPanel::Amount(const std::string& typed) { return PanelText::Integer(typed).value_or(0); }

void BackDoorPanel::AddDiamond() {
  const engine::ui::TextField* field = addDiamondValue.Get();
  const long long amount = Amount(field ? field->text() : std::string());
  // Only the remembered value is cut to the range of an int: 3000000000 is kept as 2147483647. The
  // full amount goes to AddDiamonds below, and a negative one is passed on as well.
  defaultValue = static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
  // Written at error level, although nothing has failed at this point.
  engine::GameLog::Error("增加钻石：" + std::to_string(amount));
  SaveDataCom& save = SaveDataCom::Instance();
  save.DiamondNum = SaveDataLimits::AddDiamonds(save.DiamondNum, amount);
  // The event carries no number, so the save must already hold the new total when it is sent.
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshDiamond);
}

void BackDoorPanel::ChangeDebugState(bool open) {
  // ChangeDebugState takes no argument, so the flag is stored first.
  SaveDataCom::Instance().OpenMobleDebug = open;
  if (GameManager* gm = GameManager::Instance()) gm->ChangeDebugState();
}

void BackDoorPanel::AutoCompareState(bool open) { SaveDataCom::Instance().OpenAuto = open; }

void BackDoorPanel::OpenFPS() {
  // The canvas outlives scene changes, so it is looked up by name first. A second press, even in
  // another scene, then finds the existing one instead of cloning another.
  engine::Entity* canvas = engine::FindByName(kFpsCanvas);
  if (!canvas) {
    engine::Entity* tpl = engine::Templates::Get(kFpsTemplate);
    canvas = tpl ? engine::Clone(*tpl) : nullptr;
    if (!canvas) {
      engine::Log::Error("BackDoorPanel: no " + std::string(kFpsCanvas) + " to show the frame rate on");
      return;
    }
    // The clone has to bear this exact name, or the search above would miss it next time.
    canvas->SetName(kFpsCanvas);
    engine::KeepAcrossScenes(canvas);
  }
  auto* text = canvas->GetInChildren<engine::ui::Text>(true);
  if (!text) {
    engine::Log::Error("BackDoorPanel: " + std::string(kFpsCanvas) + " has no text");
    return;
  }
  // This only switches the text on; pressing again leaves it showing.
  text->entity().SetActive(true);
}

void BackDoorPanel::Close() {
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void BackDoorPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("closeBtn", closeBtn);
  wiring.Need("okBtn", okBtn);
  wiring.Need("addDiamondValue", addDiamondValue);
  wiring.Need("openFpsBtn", openFpsBtn);
  wiring.Need("passwPanel", passwPanel);
  wiring.Need("passwInp", passwInp);
  wiring.Need("passwInpSureBtn", passwInpSureBtn);
  wiring.Need("debugToggle", debugToggle);
  wiring.Need("autoComToggle", autoComToggle);
}
