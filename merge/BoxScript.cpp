/*
 * Runs a gift box from its drop onto a board space to the moment its gun is handed over or lost.
 * GetInfo must come first: it sets the gun and the space, and the end of its drop tween is what
 * lets Click through. The first frame hooks up the button and starts a countdown that ends in
 * Click for an ordinary box and in removal for an ad box. Click then either broadcasts the gun and
 * destroys the box, or passes the box to the gift-box panel.
 */
#include "merge/BoxScript.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTransform.h"
#include "foundation/AudioType.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "merge/DroppableSpace.h"
#include "merge/GiftBoxPanel.h"

namespace {
constexpr float kDropHeight = 1200;
constexpr float kDropSeconds = 0.2f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kBreathDelay = 1.0f;
constexpr const char* kOpenEffectKey = "开箱子特效";
constexpr float kOpenEffectSeconds = 2.0f;

void PlaySound(AudioType type) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(type);
}
}  // namespace

// canClick, _isClicked and _OpenSelf are left at their defaults, so a copy ignores clicks until
// its own GetInfo has landed it.
BoxScript::BoxScript(const BoxScript& other)
    : engine::Component(other),
      btn_Box(other.btn_Box),
      gettargetSpace(other.gettargetSpace),
      getid(other.getid),
      isAdBox(other.isAdBox) {}

// At most two digits pass, so stoi can neither throw nor overflow: "7" gives 7, while "", "Item"
// and "100" give -1.
int BoxScript::SpaceIndex() const {
  engine::Transform* space = gettargetSpace.Get();
  if (!space) return -1;
  const std::string& name = space->entity().name();
  if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(name);
}

void BoxScript::WriteGunToSave() const {
  SaveDataCom& save = SaveDataCom::Instance();
  const int index = SpaceIndex();
  if (!save.SpaceUseList || index < 0 || index >= static_cast<int>(save.SpaceUseList->size())) return;
  (*save.SpaceUseList)[static_cast<size_t>(index)] = getid;
}

engine::Vector3 BoxScript::Landing() const {
  engine::Transform* space = gettargetSpace.Get();
  if (!space) return transform().position();
  engine::Transform* item = space->Child("Item");
  return item ? item->position() : space->position();
}

void BoxScript::OnFirstFrame() {
  if (engine::Transform* image = transform().Child("Image")) btn_Box = image->entity().Get<engine::ui::Button>();
  if (engine::ui::Button* button = btn_Box.Get()) {
    engine::Ref<BoxScript> self(this);
    button->onClick().Add([self] {
      if (BoxScript* box = self.Get()) box->Click();
    });
  }
  StartOpenSelf();
  _isClicked = false;
}

// The old countdown is stopped first, so a restart gives the full time again and two never run
// side by side.
void BoxScript::StartOpenSelf() {
  StopRoutine(_OpenSelf);
  if (isAdBox) {
    _OpenSelf = StartRoutine("OpenSelf", [this]() -> engine::Routine {
      co_await engine::Wait::Seconds(kAdBoxSeconds);
      // The space is released before the box goes; otherwise it would stay marked as occupied with
      // nothing on it.
      if (engine::Transform* space = gettargetSpace.Get())
        if (auto* slot = space->entity().Get<DroppableSpace>()) slot->isOccupied = false;
      engine::Destroy(&entity());
    });
    return;
  }
  _OpenSelf = StartRoutine("OpenSelf", [this]() -> engine::Routine {
    co_await engine::Wait::Seconds(kOpenSelfSeconds);
    Click();
  });
}

// isAdBox must be set before this call, because it decides whether the gun is written to the save
// here.
void BoxScript::GetInfo(int id, engine::Transform* targetSpace) {
  getid = id;
  gettargetSpace = targetSpace;
  // The gun is the player's as soon as its box is on the board; an ad box's gun is only an offer.
  if (!isAdBox) {
    WriteGunToSave();
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
  }
  // waittodown: from above the board onto the space's item point.
  canClick = false;
  // Takes the space's position first, then overwrites just the anchored y, so the box falls
  // straight down its own column.
  if (targetSpace) transform().SetPosition(targetSpace->position());
  if (auto* rect = dynamic_cast<engine::ui::UiTransform*>(&transform()))
    rect->SetAnchoredPosition({rect->anchoredPosition().x, kDropHeight});
  transform().SetLocalScale({1, 1.2f, 1});
  engine::Ref<BoxScript> self(this);
  engine::tween::Move(transform(), Landing(), kDropSeconds).WhenDone([self] {
    if (BoxScript* box = self.Get()) box->canClick = true;
  });
  engine::tween::Scale(transform(), 1.0f, kGrowSeconds);
  // By 1 s the drop (0.2 s) and the growth (0.3 s) are over. Without a button Breathe moves the
  // box's own y scale, which the growth tween would otherwise be driving at the same time.
  After(kBreathDelay, [self] {
    BoxScript* box = self.Get();
    if (!box) return;
    box->Breathe();
    if (auto* canvas = box->entity().GetInChildren<engine::ui::Canvas>(true)) canvas->SetSortOrder(1);
  });
}

// One round lasts 0.1 + 1.0 + 0.1 + 0.08 = 1.28 s: a rest at full height, a squash to 0.8 and
// back. The setter rereads the scale and replaces y alone, so x and z keep their values.
void BoxScript::Breathe() {
  engine::ui::Button* button = btn_Box.Get();
  engine::Transform& picture = button ? button->transform() : transform();
  engine::Ref<engine::Transform> target(&picture);
  auto getY = [target] { return target ? target->localScale().y : 1.0f; };
  auto setY = [target](const float& y) {
    if (engine::Transform* t = target.Get()) {
      engine::Vector3 s = t->localScale();
      t->SetLocalScale({s.x, y, s.z});
    }
  };
  engine::tween::NewSequence(this)
      .Append(engine::tween::To(this, getY, setY, 1.0f, 0.1f))
      .AppendInterval(1.0f)
      .Append(engine::tween::To(this, getY, setY, 0.8f, 0.1f))
      .Append(engine::tween::To(this, getY, setY, 1.0f, 0.08f))
      .Loop(-1);
}

void BoxScript::Click() {
  if (!canClick || _isClicked) return;
  // Blocks a second opening, by tap or countdown, and tells OnDestroyed that the gun has already
  // been dealt with.
  _isClicked = true;
  if (!isAdBox) {
    GiveBigBoxGun();
    return;
  }
  // Stops the 15 s countdown, which would otherwise destroy the box while the panel still refers
  // to it.
  StopRoutine(_OpenSelf);
  PanelManager* panels = PanelManager::Instance();
  PanelBase* panel = panels ? panels->PushPanel(ComPanelType::GiftBoxPanel, false) : nullptr;
  if (auto* gift = panel ? panel->entity().Get<GiftBoxPanel>() : nullptr) {
    gift->SetData(getid, gettargetSpace.Get(), &entity());
    return;
  }
  // Without its panel the box stays an untouched offer.
  engine::Log::Error("BoxScript: the gift-box panel cannot open; the box waits again");
  _isClicked = false;
  StartOpenSelf();
}

// The box goes last, since the broadcast and the particle still read its gun, space and position.
void BoxScript::GiveBigBoxGun() {
  ComEventCenter::Broadcast<int, engine::Transform*>(ComEventTypeEnum::AddItemNeedObj, getid, gettargetSpace.Get());
  AddParticle();
  PlaySound(AudioType::ComboSuccess);
  engine::Destroy(&entity());
}

void BoxScript::AddParticle() {
  ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) return;
  if (engine::ParticleSystem* effect = controller->CloneParToPlay(kOpenEffectKey, controller->OpenBoxParticle.Get(),
                                                                  kOpenEffectSeconds, transform().position()))
    effect->Play();
}

void BoxScript::OutToReset() {
  StartRoutine([this]() -> engine::Routine {
    co_await engine::Wait::NextFrame();
    transform().SetPosition(Landing());
  });
}

// After a click the space may already hold another gun, which writing this one would overwrite. An
// ad box's gun was never the player's.
void BoxScript::OnDestroyed() {
  if (_isClicked || isAdBox) return;
  WriteGunToSave();
}
