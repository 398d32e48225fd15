/*
 * Runs a horizontal strip of gun slots and the button that puts the centred gun into use.
 * BuildSlots clones the slots into gunPool and has to run before the calls that work on them.
 * PlaceOnSelected and StartSnap then move the content, whose x sets the scales and the tappable
 * slot through Geometry and ApplyScales. ShowState colours the select button, and Select reads
 * that colour back to decide whether a press counts, so the colour is state as well as looks.
 */
#include "panels/GunCarousel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComAudio.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "panels/GunsPlayAnimator.h"

namespace {
// An index outside the strip gives null, so ApplyScales can ask for the neighbours of the first
// and last slots without checking.
engine::Transform* Slot(const std::vector<engine::Ref<engine::Transform>>& slots, int k) {
  return k >= 0 && k < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(k)].Get() : nullptr;
}

GunsPlayAnimator* ModelOf(engine::Transform* slot) {
  return slot ? slot->entity().GetInChildren<GunsPlayAnimator>(true) : nullptr;
}

engine::ui::MeshImage* PictureOf(engine::Transform* slot) {
  engine::Transform* picture = slot ? slot->Child("Picture") : nullptr;
  return picture ? picture->entity().Get<engine::ui::MeshImage>() : nullptr;
}

// Alpha is left out and small rounding differences are allowed. Select relies on this to recognise
// the grey it must refuse.
bool SameColor(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}
}  // namespace

// The pool, the tween, num_Select and closing_ start fresh, since they belong to the other panel's
// strip. A new template reference must be added to this list, or copies will hold it empty.
GunCarousel::GunCarousel(const GunCarousel& other)
    : PanelBase(other),
      btn_Close(other.btn_Close),
      btn_Select(other.btn_Select),
      HaveSelectTips(other.HaveSelectTips),
      LockedTips(other.LockedTips),
      text_Name(other.text_Name),
      text_Level(other.text_Level),
      Item(other.Item),
      Content(other.Content),
      scroll(other.scroll),
      selectParticle(other.selectParticle),
      setGunsProperty(other.setGunsProperty) {}

// The strip runs towards negative x, so only the distance matters. For x = -1300, c is 2.6, i is 2
// and f is 0.6; the remainder 300 is at least 250, so n is 3.
GunCarousel::SlotAt GunCarousel::Geometry(float x) {
  SlotAt at;
  const float ax = std::fabs(x);
  at.c = ax / kSpacing;
  at.i = static_cast<int>(at.c);
  at.f = at.c - static_cast<float>(at.i);
  at.n = std::fmod(ax, kSpacing) >= kSpacing / 2 ? at.i + 1 : at.i;
  return at;
}

int GunCarousel::CheckedSlot(int n) {
  if (n >= kSlots) {
    engine::Log::Error("SelectPanel: slot " + std::to_string(n) + " is past the last; the last is taken");
    return kSlots - 1;
  }
  // A negative index becomes 0 without a log entry.
  return std::max(n, 0);
}

int GunCarousel::SelectedLevel() {
  const int g = SaveDataCom::Instance().SelectGun;
  return g >= 1 && g <= kSlots ? g : 1;
}

void GunCarousel::SetTappable(const std::vector<engine::Ref<engine::Transform>>& slots, int k, bool on) {
  engine::Transform* slot = Slot(slots, k);
  if (!slot) return;
  if (GunsPlayAnimator* model = ModelOf(slot)) model->canClick = on;
  if (auto* image = slot->entity().Get<engine::ui::Image>()) image->SetHitTestable(on);
  if (engine::ui::MeshImage* shown = PictureOf(slot)) {
    shown->turnSpeed = on ? kTurnSpeed : 0;
    // Stopping the turn would leave the gun at whatever angle it had reached, so it is also put
    // back to its resting yaw.
    if (!on) shown->SetYaw(kRestingYaw);
  }
}

void GunCarousel::ApplyScales(const std::vector<engine::Ref<engine::Transform>>& slots, float x) {
  const SlotAt at = Geometry(x);
  auto scale = [&](int k, float s, bool tap) {
    if (engine::Transform* slot = Slot(slots, k)) {
      slot->SetLocalScale({s, s, s});
      SetTappable(slots, k, tap);
    }
  };
  // For x = -600, i is 1 and f is 0.2: slot 1 gets 1.8, slot 2 gets 1.2, and slots 0 and 3 get 1.
  // The two centre scales add up to 3 at any x, so one gun grows as the other shrinks. Slots
  // beyond these four are not touched.
  scale(at.i - 1, 1, false);
  scale(at.i + 2, 1, false);
  scale(at.i, 2 - at.f, true);
  scale(at.i + 1, 1 + at.f, false);
}

void GunCarousel::SetLocked(engine::Transform* slot, bool locked) {
  if (!slot) return;
  if (engine::Transform* lock = slot->Child("Lock")) lock->entity().SetActive(locked);
  if (GunsPlayAnimator* model = ModelOf(slot)) {
    if (locked)
      model->ChangeColorToBlack();
    else
      model->ChangeColorToNormal();
  }
  // This follows the recolouring, so that the picture is refreshed from the model's new colours.
  if (engine::ui::MeshImage* shown = PictureOf(slot)) shown->Refresh();
}

std::string GunCarousel::Localised(const std::string& key) {
  // Without a panel manager the key itself serves as the text.
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

void GunCarousel::PlaceOnSelected() {
  const int selected = SelectedLevel();
  if (engine::Entity* c = Content.Get()) {
    const engine::Vector3 p = c->transform().localPosition();
    // Level 3 gives 500 - 1500 = -1000, which centres slot 2; num_Select below becomes that same
    // 2.
    c->transform().SetLocalPosition({kSpacing - kSpacing * static_cast<float>(selected), p.y, p.z});
  }
  num_Select = std::max(selected - 1, 0);
  ApplyScales(gunPool, ContentX());
}

float GunCarousel::ContentX() const {
  engine::Entity* content = Content.Get();
  return content ? content->transform().localPosition().x : 0.0f;
}

GunsPlayAnimator* GunCarousel::ModelAt(int k) const { return ModelOf(Slot(gunPool, k)); }

void GunCarousel::BindCarousel(engine::ui::ScrollView* view) {
  if (!setGunsProperty) setGunsProperty = entity().GetInChildren<SetGunsProperty>(true);
  if (SetGunsProperty* box = setGunsProperty.Get()) box->entity().SetActive(false);
  // The listeners hold a reference they check on each call, not a bare pointer, so an event that
  // arrives after the panel is gone does nothing.
  engine::Ref<GunCarousel> self(this);
  UIEventListener::OnPress(btn_Close.Get(), [self] {
    if (GunCarousel* p = self.Get()) p->Close();
  });
  UIEventListener::OnPress(btn_Select.Get(), [self] {
    if (GunCarousel* p = self.Get()) p->Select();
  });
  SetButtonColor(color_Orange);
  if (view)
    view->onValueChanged().Add([self](engine::Vector2 v) {
      if (GunCarousel* p = self.Get()) p->ChangeValue(v.x);
    });
}

// Slots are appended to gunPool and later looked up by position, so this is to run once per panel.
// It does not move the strip itself; PlaceOnSelected does, and needs the pool filled first.
void GunCarousel::BuildSlots() {
  const SaveDataCom& save = SaveDataCom::Instance();
  engine::Entity* item = Item.Get();
  engine::Entity* content = Content.Get();
  for (int k = 0; item && content && k < kSlots; ++k) {
    engine::Entity* slot = engine::Clone(*item, &content->transform(), false);
    if (!slot) continue;
    slot->SetName(std::to_string(k));
    slot->transform().SetLocalScale({1, 1, 1});
    // Each new slot goes just before the last child. If the content already holds one child, the
    // slots take places 0, 1, 2 and so on, and that child stays last.
    if (content->transform().childCount() >= 2)
      slot->transform().SetSiblingIndex(static_cast<int>(content->transform().childCount()) - 2);
    // Slot 3 sits at 1500, so a content x of -1500 brings it to the centre.
    if (auto* ui = dynamic_cast<engine::ui::UiTransform*>(&slot->transform()))
      ui->SetAnchoredPosition({kSpacing * static_cast<float>(k), 0});
    engine::Entity* tpl = ModelTemplate(k);
    if (engine::Entity* model = tpl ? engine::Clone(*tpl, &slot->transform(), false) : nullptr) {
      const float s = ModelScale(k);
      model->transform().SetLocalScale({s, s, s});
      model->transform().SetLocalEulerAngles({-30, 90, 0});
      model->transform().SetLocalPosition({0, 0, 0});
      // The canvas draws the model (its picture's MeshImage), over the panel: the 3D pass,
      // drawn under every panel, leaves it out.
      for (engine::Renderer* rd : model->GetAllInChildren<engine::Renderer>(true)) rd->SetEnabled(false);
      if (!model->Get<GunsPlayAnimator>()) model->Add<GunsPlayAnimator>();
      if (engine::ui::MeshImage* shown = PictureOf(&slot->transform())) shown->SetModel(model);
    } else {
      engine::Log::Error(entity().name() + ": no model for gun level " + std::to_string(k + 1));
    }
    DressSlot(*slot);
    slot->SetActive(true);
    // The model and its GunsPlayAnimator must be in place by now, because the locking recolours
    // through them. With a highest level of 5, slots 0 to 4 are open and slot 5 is the first
    // locked one.
    SetLocked(&slot->transform(), k + 1 > save.MaxGunLevel);
    // The position is read back after the anchoring above, so x and y are kept and only z changes.
    const engine::Vector3 p = slot->transform().localPosition();
    slot->transform().SetLocalPosition({p.x, p.y, -1});
    gunPool.emplace_back(&slot->transform());
  }
}

void GunCarousel::UnlockReached(bool reshow) {
  const int max = SaveDataCom::Instance().MaxGunLevel;
  // A highest level of 5 opens slots 0 to 4. The pool's size also bounds the loop, so a level
  // above the slot count is harmless here.
  for (int k = 0; k < static_cast<int>(gunPool.size()) && k < max; ++k) {
    engine::Transform* slot = gunPool[static_cast<size_t>(k)].Get();
    if (!slot) continue;
    SetLocked(slot, false);
    if (reshow) {
      slot->entity().SetActive(false);
      slot->entity().SetActive(true);
    }
  }
}

int GunCarousel::StartSnap(float x, float time) {
  const int n = CheckedSlot(Geometry(x).n);
  // The old snap has to end first, or two tweens would both drive the content's x. From x = -1300
  // the new one heads for slot 3, at -1500.
  moveTween.Kill(false);
  if (engine::Entity* content = Content.Get())
    moveTween = engine::tween::MoveLocalAxis(content->transform(), engine::tween::Axis::X,
                                             -kSpacing * static_cast<float>(n), time);
  SetTappable(gunPool, n, true);
  return n;
}

GunCarousel::GunState GunCarousel::ShowState(int num) {
  // This test comes before the lock test, so the gun in use shows as selected even if its level is
  // above MaxGunLevel.
  if (num + 1 == SelectedLevel()) {
    SetButtonColor(color_Grey);
    ShowText(HaveSelectTips, true);
    ShowText(LockedTips, false);
    return GunState::Selected;
  }
  if (num + 1 > SaveDataCom::Instance().MaxGunLevel) {
    SetButtonColor(color_Grey);
    ShowText(LockedTips, true);
    ShowText(HaveSelectTips, false);
    return GunState::Locked;
  }
  SetButtonColor(color_Green);
  ShowText(LockedTips, false);
  ShowText(HaveSelectTips, false);
  return GunState::Available;
}

void GunCarousel::Select() {
  PanelManager* panels = PanelManager::Instance();
  if (closing_ || !panels || !panels->IsOnStack(this)) return;
  // Grey stands for both the gun in use and a locked gun, as ShowState leaves it.
  if (SameColor(ButtonColor(), color_Grey)) {
    ComAudio::Play(AudioType::BuyFail);
    return;
  }
  ComAudio::Play(AudioType::SelecteGun);
  SaveDataCom& save = SaveDataCom::Instance();
  // num_Select counts from 0 and the levels from 1, so with MaxGunLevel 5 the slots 0 to 4 pass.
  // SelectGun is written before Choose runs, so Choose already sees the new level. When the test
  // fails nothing is saved, but the panel still closes.
  if (num_Select != std::max(SelectedLevel() - 1, 0) && num_Select < save.MaxGunLevel) {
    save.SelectGun = num_Select + 1;
    SetButtonColor(color_Grey);
    ShowText(HaveSelectTips, true);
    Choose(num_Select);
  }
  // Set before the wait begins, so that a second press during the half second is ignored.
  closing_ = true;
  StartRoutine([this]() -> engine::Routine {
    if (engine::Entity* p = selectParticle.Get()) {
      p->SetActive(false);
      p->SetActive(true);
    }
    ComAudio::Play(AudioType::Click);
    co_await engine::Wait::Seconds(0.5f);
    engine::GameLog::Error("关闭");
    Close();
  });
}

void GunCarousel::ShowText(const engine::Ref<engine::ui::Text>& text, bool on) const {
  if (engine::ui::Text* t = text.Get()) t->entity().SetActive(on);
}

void GunCarousel::SetButtonColor(const engine::Color& c) const {
  if (engine::Entity* b = btn_Select.Get())
    if (auto* image = b->Get<engine::ui::Image>()) image->SetColor(c);
}

engine::Color GunCarousel::ButtonColor() const {
  engine::Entity* b = btn_Select.Get();
  auto* image = b ? b->Get<engine::ui::Image>() : nullptr;
  // A button without an image reads as grey, which makes Select refuse the press.
  return image ? image->color() : color_Grey;
}
