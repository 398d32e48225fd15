// The home screen's button bindings, the side menu and the wheel's unlock.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "engine/core/World.h"
#include "merge/ComposeUIManager.h"
#include "panels/ChangeNamePanel.h"
#include "panels/ConfigPanel.h"

namespace {
// Distance along local X. ClickMenu adds it and CloseMenu subtracts it, so a menu at -300 goes to
// -83 and back to -300.
constexpr float kMenuSlide = 217;
// Shared by the slide and the backdrop's fade so that both end together.
constexpr float kMenuSeconds = 0.2f;
// An alpha of 80 on the 0 to 255 scale, about 0.31.
constexpr float kBackdropAlpha = 80.0f / 255.0f;

bool GuideDone() { return SaveDataCom::Instance().HaveComputeEnterGame; }

void ClickSound() {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
}
}  // namespace

// Handlers fire on pointer down and are appended to the relay, so binding a button twice runs its
// action twice. An empty reference is skipped, which lets a scene leave buttons out.
void ComposeUIManager::OnPress(engine::Entity* button, std::function<void(ComposeUIManager&)> handler) {
  if (!button) return;
  auto* relay = button->Get<UIEventListener>();
  if (!relay) relay = button->Add<UIEventListener>();
  // The listener holds a Ref and tests it at each press, so a press after this screen is gone does
  // nothing.
  engine::Ref<ComposeUIManager> self(this);
  relay->OnMouseDown.Add([self, handler](engine::Entity*) {
    if (ComposeUIManager* screen = self.Get()) handler(*screen);
  });
}

// Meant to run once per screen, since OnPress adds to the existing listeners. The table lives only
// during this call; each handler is copied into its relay.
void ComposeUIManager::InitBtnEvent() {
  using S = ComposeUIManager;
  // Buttons gated by the first-run guide: nothing until it is done.
  auto gated = [](ComPanelType type, bool sound, bool closeMenu) {
    // Captures by value, because the handler runs long after the arguments of gated are gone.
    // CloseMenu refuses by itself when the menu is closed or sliding, so closeMenu needs no test
    // of the menu's state.
    return [type, sound, closeMenu](S& s) {
      if (!GuideDone()) return;
      if (sound) ClickSound();
      s.OpenPanel(type);
      if (closeMenu) s.CloseMenu();
    };
  };
  const std::pair<const engine::Ref<engine::Entity>*, std::function<void(S&)>> bindings[] = {
      {&btn_Menu, [](S& s) { s.ClickMenu(); }},
      {&btn_MenuClose, [](S& s) { s.CloseMenu(); }},
      {&btn_RotateWheel, gated(ComPanelType::RotateWheelPanel, true, false)},
      {&btn_Change,
       [](S& s) {
         // Not gated: the select panel opens during the first-run guide too.
         s.OpenPanel(ComPanelType::SelectPanel);
         ClickSound();
       }},
      {&btn_Start, [](S& s) { s.ClickStartGame(); }},
      {&btn_DistanceRace, [](S&) {}},  // placed in the scene, never used
      {&btn_Double, gated(ComPanelType::SpeedPanel, true, false)},
      {&btn_Buy, [](S& s) { s.ClickBuy(); }},
      {&btn_Shop, gated(ComPanelType::StorePanel, true, false)},
      {&btn_Gift, gated(ComPanelType::TimePropPanel, true, true)},
      {&btn_VIP, gated(ComPanelType::VIPPanel, true, false)},
      {&btn_Setting, gated(ComPanelType::SettingPanel, true, true)},
      {&btn_SignIn, gated(ComPanelType::SignInPanel, true, true)},
      {&btn_Mission, gated(ComPanelType::MissionPanel, true, true)},
      {&btn_Charts, gated(ComPanelType::ChartsPanel, true, true)},
      {&btn_Airdrop,
       [](S& s) {
         if (!GuideDone()) return;
         ClickSound();
         // The flight ends here: its auto-hide would start the next countdown while the panel
         // is open; the panel's close starts it.
         s.StopRoutines(ComposeUIManager::kRoutineCloseAirButton);
         s.AirMovetween.Kill();
         s.OpenPanel(ComPanelType::AirDropPanel);
         Show(s.btn_Airdrop, false);
       }},
      {&btn_Rally, [](S& s) { s.RallayClick(); }},
      {&btn_Arena, [](S& s) { s.ArenaClick(); }},
      {&btn_DailyAdGift,
       [](S&) {
         // Goes straight to the panel stack instead of through OpenPanel, so the name editor stays
         // as it is. The rank button does the same.
         if (PanelManager* panels = PanelManager::Instance()) panels->PushPanel(ComPanelType::ADGiftPanel, false);
       }},
      {&btn_Rank,
       [](S&) {
         if (PanelManager* panels = PanelManager::Instance()) panels->PushPanel(ComPanelType::RankPanel, false);
       }},
      {&btn_ChangeName, [](S& s) { s.ShowChangeName(); }},
      {&btnConfig, [](S& s) { s.ShowConfigPanel(); }},
  };
  for (const auto& [button, handler] : bindings) OnPress(button->Get(), handler);
  // The side menu starts closed.
  MenuIsOpen = false;
  // The two flags differ: MenuIsOpen is true while a slide is running, isOpen from the start of
  // opening until the start of closing. At rest MenuIsOpen is false whether the menu is in or out.
  isOpen = false;
  Show(SideMenu, false);
  Show(btn_MenuClose, false);
  RevealModeButtons();
  // Unlike OnPress, this uses the ordinary click and adds no component: a close button without a
  // Button stays unbound.
  if (engine::Entity* close = smallPopStoreCloseBtn.Get())
    if (auto* click = close->Get<engine::ui::Button>()) {
      engine::Ref<ComposeUIManager> self(this);
      click->onClick().Add([self] {
        if (ComposeUIManager* s = self.Get()) s->CloseStorePopSmall();
      });
    }
}

// The name editor is not on the panel stack, so the stack will not cover or close it; it has to be
// hidden here.
void ComposeUIManager::OpenPanel(ComPanelType type) {
  // A kind whose panel the game does not ship opens nothing; the panel stack logs it.
  if (PanelManager* panels = PanelManager::Instance()) panels->PushPanel(type, false);
  Show(ChangeName, false);
}

// The editor is activated before OnEnter runs, so the panel sets itself up while visible. A
// missing component is logged, and the editor stays shown.
void ComposeUIManager::ShowChangeName() {
  Show(ChangeName, true);
  engine::Entity* editor = ChangeName.Get();
  if (ChangeNamePanel* panel = editor ? editor->Get<ChangeNamePanel>() : nullptr)
    panel->OnEnter();
  else
    engine::Log::Error("ComposeUIManager: the name editor has no ChangeNamePanel");
}

void ComposeUIManager::ShowConfigPanel() {
  isLevelConfiged = true;
  PanelManager* panels = PanelManager::Instance();
  // The cast gives null when no panel opened or it is of another type, and the hand-over is then
  // skipped.
  if (auto* config = panels ? dynamic_cast<ConfigPanel*>(panels->PushPanel(ComPanelType::ConfigPanel, false)) : nullptr)
    config->_UImanager = this;
}

ComposeUIManager* ComposeUIManager::Above(const engine::Entity& e) {
  if (ComposeUIManager* home = e.GetInParents<ComposeUIManager>()) return home;
  return engine::FindFirst<ComposeUIManager>();
}

// Opening and closing both ask here, so they move the same transform and their offsets cancel out.
engine::Transform* ComposeUIManager::MenuBody() const {
  if (engine::Entity* frame = SideMenu.Get()) return &frame->transform();
  engine::Entity* menu = btn_Menu.Get();
  return menu ? &menu->transform() : nullptr;
}

// Fades from the image's current colour, so a new fade continues from what is on screen. The Ref
// is tested at each read and write because the image may be destroyed before the tween ends.
void ComposeUIManager::FadeBackdrop(float alpha) {
  engine::Entity* backdrop = btn_MenuClose.Get();
  auto* image = backdrop ? backdrop->Get<engine::ui::Image>() : nullptr;
  if (!image) return;
  engine::Ref<engine::ui::Image> target(image);
  engine::tween::Fade(
      image, [target] { return target ? target->color() : engine::Color::Clear(); },
      [target](const engine::Color& c) {
        if (target) target->SetColor(c);
      },
      alpha, kMenuSeconds);
}

void ComposeUIManager::ClickMenu() {
  if (!GuideDone()) return;
  // A press on an open menu closes it. During a slide in either direction MenuIsOpen is true, the
  // call reaches CloseMenu, and CloseMenu refuses.
  if (MenuIsOpen || isOpen) {
    CloseMenu();
    return;
  }
  MenuIsOpen = true;
  isOpen = true;
  Show(SideMenu, true);
  if (engine::Transform* menu = MenuBody()) {
    engine::Ref<ComposeUIManager> self(this);
    // The target is relative to the current position, so slides must not overlap: closing after
    // only 100 of the 217 would end 117 left of the start. MenuIsOpen prevents that until WhenDone
    // clears it.
    engine::tween::MoveLocalAxis(*menu, engine::tween::Axis::X, menu->localPosition().x + kMenuSlide, kMenuSeconds)
        .WhenDone([self] {
          if (ComposeUIManager* s = self.Get()) s->MenuIsOpen = false;
        });
  } else {
    // With nothing to slide, no tween would clear the flag, and the menu could never be closed.
    MenuIsOpen = false;
  }
  // Activated before the fade so that the backdrop is seen darkening and can take the press that
  // closes the menu.
  Show(btn_MenuClose, true);
  FadeBackdrop(kBackdropAlpha);
  ClickSound();
}

void ComposeUIManager::CloseMenu() {
  // Makes the call harmless in every state but fully open, so panel buttons can call it without
  // checking.
  if (!GuideDone() || MenuIsOpen || !isOpen) return;
  MenuIsOpen = true;
  isOpen = false;
  engine::Ref<ComposeUIManager> self(this);
  // The frame and backdrop are hidden only after the slide back, so the movement stays visible.
  // Clearing MenuIsOpen is what allows the next opening.
  auto settle = [self] {
    if (ComposeUIManager* s = self.Get()) {
      Show(s->btn_MenuClose, false);
      Show(s->SideMenu, false);
      s->MenuIsOpen = false;
    }
  };
  if (engine::Transform* menu = MenuBody())
    engine::tween::MoveLocalAxis(*menu, engine::tween::Axis::X, menu->localPosition().x - kMenuSlide, kMenuSeconds)
        .WhenDone(settle);
  else
    settle();
  FadeBackdrop(0);
  ClickSound();
}

// Can be called repeatedly: objects already active are not activated again. From level 5 on, each
// call sends the guide event, not only the one that reveals the wheel; below level 5 none is sent.
void ComposeUIManager::UnlockRotate() {
  if (SaveDataCom::Instance().PlayerLevel < 5) {
    Show(btn_Gift, false);
    Show(btn_RotateWheel, false);
    Show(RotateWheel_Gray, true);
    return;
  }
  if (engine::Entity* gift = btn_Gift.Get(); gift && !gift->activeSelf()) gift->SetActive(true);
  if (engine::Entity* wheel = btn_RotateWheel.Get(); wheel && !wheel->activeSelf()) {
    wheel->SetActive(true);
    Show(RotateWheel_Gray, false);
  }
  // The guide's wheel step points at the wheel once it is there.
  ComEventCenter::Broadcast<>(ComEventTypeEnum::OpenRotatePanelGuide);
}
