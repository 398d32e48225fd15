/*
 * Shows the saved name and avatar, takes a typed name and a ticked picture, and writes both to the
 * save and the rank server. OnEnter prepares the editor: it binds the button, makes a name if the
 * save has none, and fills the avatar grid, whose ticked cell sets _HeadIconIndex. The pick stays
 * in that field until UploadName compares it and the typed name with the save, stores them and
 * starts the upload. SetNameOver then ends the wait and hides the editor.
 */
#include "panels/ChangeNamePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/RankClient.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeUIManager.h"
#include "panels/PanelClick.h"
#include "panels/PanelText.h"
#include "panels/RowParts.h"

namespace {
void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}
}  // namespace

// bound_ is left false, so the copy binds its own button on its first OnEnter or OnFirstFrame.
ChangeNamePanel::ChangeNamePanel(const ChangeNamePanel& other)
    : engine::Component(other),
      btn_UploadName(other.btn_UploadName),
      WaitNetwork(other.WaitNetwork),
      HeadIconParent(other.HeadIconParent),
      NowName(other.NowName),
      InputName(other.InputName),
      InvalidName(other.InvalidName),
      _HeadIconIndex(other._HeadIconIndex) {}

void ChangeNamePanel::OnFirstFrame() { Bind(); }

void ChangeNamePanel::Bind() {
  if (bound_) return;
  bound_ = true;
  PanelClick::Bind(*this, btn_UploadName, &ChangeNamePanel::UploadName);
}

std::string ChangeNamePanel::FreshName(engine::Component& host) {
  SaveDataCom& save = SaveDataCom::Instance();
  // The name is in the save before the upload starts, so it holds even with no rank client.
  save.PlayerName = kNamePrefix + std::to_string(engine::Random::Range(kNameNumberMin, kNameNumberEnd));
  // The client sends it on its own component: the upload goes on whatever becomes of the host.
  if (RankClient* ranks = RankClient::Get())
    host.StartRoutine(ranks->SetPlayerInfo(*save.PlayerName, save.HeadIcon, {}));
  return *save.PlayerName;
}

std::string ChangeNamePanel::StoredName() { return SaveDataCom::Instance().PlayerName.value_or(""); }

int ChangeNamePanel::SavedAvatar() {
  const int saved = SaveDataCom::Instance().HeadIcon;
  const ResourceMananger* resources = ResourceMananger::instance.Get();
  const int count = resources ? resources->GetHeadIconCount() : 0;
  // With 8 pictures, a saved 0 or 9 reads as 1 and a saved 8 stays 8. With no pictures to check
  // against, the saved number comes back unchanged.
  return count > 0 && (saved < 1 || saved > count) ? 1 : saved;
}

void ChangeNamePanel::OnEnter() {
  // The home screen calls this right after showing the editor, before its first frame.
  Bind();
  Show(WaitNetwork, false);
  if (StoredName().empty()) FreshName(*this);
  if (engine::ui::Text* now = NowName.Get()) now->SetText(StoredName());
  InitHeadIcon();
}

void ChangeNamePanel::ShowHeadIcon() {
  if (engine::ui::Text* now = NowName.Get()) now->SetText(StoredName());
}

// Without a game manager there is no check to pass, so the name is refused.
bool ChangeNamePanel::IsInpuNameAllowed(const std::string& name) const {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->isWord(name);
}

void ChangeNamePanel::UploadName() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::ui::Text* input = InputName.Get();
  const std::string typed = input ? input->text() : std::string();
  const bool sameAvatar = _HeadIconIndex == save.HeadIcon;
  // An empty or unchanged name still goes on when the avatar differs: name "Ann" with avatar 2
  // changed to 3 stores 3 and sends "Ann" again. A refused name returns before anything is stored,
  // the avatar included.
  if (typed.empty() || typed == StoredName()) {
    // Nothing new to store: the typed name is the current one, or none was typed.
    if (sameAvatar) {
      CloseEditor();
      return;
    }
  } else if (!IsInpuNameAllowed(typed)) {
    Show(InvalidName, true);
    return;
  } else {
    save.PlayerName = typed;
  }
  save.HeadIcon = _HeadIconIndex;
  // The wait sign goes up before the request, because without a rank client SetNameOver runs at
  // once and has to take it down again.
  Show(WaitNetwork, true);
  if (RankClient* ranks = RankClient::Get())
    StartRoutine(ranks->SetPlayerInfo(StoredName(), _HeadIconIndex, {this, [this] { SetNameOver(); }}));
  else
    SetNameOver();
  // The home screen and the hook run without waiting for the server's reply; they come after the
  // save is written, so they can read the new values from it.
  if (ComposeUIManager* home = ComposeUIManager::Above(entity())) home->SetHeadIcon();
  if (onStored) onStored();
  Show(InvalidName, false);
}

void ChangeNamePanel::SetNameOver() {
  Show(WaitNetwork, false);
  CloseEditor();
}

void ChangeNamePanel::CloseEditor() { entity().SetActive(false); }

void ChangeNamePanel::InitHeadIcon() {
  const ResourceMananger* resources = ResourceMananger::Instance();
  const int count = resources ? resources->GetHeadIconCount() : 0;
  engine::Entity* grid = HeadIconParent.Get();
  if (!grid) {
    engine::Log::Error("ChangeNamePanel: no avatar grid");
    return;
  }
  Help::FillGrid(&grid->transform(), count,
                 [this](engine::Entity* cell, int n, int index, bool isNew, const std::any& data) {
                   ItemHeadIconGrid(cell, n, index, isNew, data);
                 });
}

// The cell's name carries the avatar's number: it is matched with the saved avatar here and parsed
// by OnChangeHeadIcon later. Index 0 takes picture 1, and a picture named "icons/1" names the cell
// "1"; a name without a slash is used whole.
void ChangeNamePanel::ItemHeadIconGrid(engine::Entity* cell, int, int index, bool isNew, const std::any&) {
  const ResourceMananger* resources = ResourceMananger::instance.Get();
  std::shared_ptr<engine::Sprite> picture = resources ? resources->GetHeadIcon(index + 1) : nullptr;
  if (picture) {
    cell->SetName(picture->name().substr(picture->name().rfind('/') + 1));
    RowParts::SetSprite(cell->transform(), "Head", picture);
  }
  auto* tog = cell->Get<engine::ui::Toggle>();
  if (!tog) {
    engine::Log::Error("ChangeNamePanel: avatar cell " + cell->name() + " has no toggle");
    return;
  }
  // The template's cell is bound afresh; copies start unbound; reused cells keep their binding.
  if (index == 0) tog->onValueChanged().RemoveAll();
  if (index == 0 || isNew) {
    engine::Ref<ChangeNamePanel> self(this);
    engine::Ref<engine::ui::Toggle> which(tog);
    tog->onValueChanged().Add([self, which](bool on) {
      if (ChangeNamePanel* p = self.Get()) p->OnChangeHeadIcon(on, which.Get());
    });
  }
  if (cell->name() == std::to_string(SavedAvatar())) {
    // The direct call sets the pick and the mark even if the toggle was on already and SetIsOn
    // reports no change.
    tog->SetIsOn(true);
    OnChangeHeadIcon(true, tog);
  } else {
    // A copy of the ticked first cell starts ticked.
    tog->SetIsOnWithoutNotify(false);
    OnChangeHeadIcon(false, tog);
  }
}

void ChangeNamePanel::OnChangeHeadIcon(bool isOn, engine::ui::Toggle* tog) {
  if (!tog) return;
  // Only a cell turning on writes the pick, so the cell turning off cannot overwrite it, whichever
  // reports first. A name that is no number leaves the pick as it was.
  if (isOn)
    if (const std::optional<int> id = PanelText::Int(tog->entity().name())) _HeadIconIndex = *id;
  if (engine::Transform* mark = tog->transform().Child("Image")) mark->entity().SetActive(isOn);
}
