/*
 * Plays a gun model's firing effects when its slot's button is clicked, and switches the model
 * between black and its own colours. Init gathers the renderers, colours and button once, and runs
 * from whichever comes first, OnEnabled or a colour change. The carousel controls firing through
 * canClick, which PlayGunsAnim checks on each click.
 */
#include "panels/GunsPlayAnimator.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"

namespace {
constexpr const char* kOutline = "_OpenLine";
}

GunsPlayAnimator::GunsPlayAnimator(const GunsPlayAnimator& other)
    : engine::Component(other), canClick(other.canClick), particles(other.particles) {}

void GunsPlayAnimator::OnEnabled() { Init(); }

void GunsPlayAnimator::OnDestroyed() {
  // The button was found from the parent, not on this model, so it can outlive the model and would
  // keep a dead listener.
  if (engine::ui::Button* button = iconBtn.Get()) button->onClick().Remove(clickId_);
}

void GunsPlayAnimator::Init() {
  if (isInit) return;
  isInit = true;
  // Colours are stored by material name, so materials that share a name share one entry and the
  // last one read wins.
  for (engine::Renderer* r : entity().GetAllInChildren<engine::Renderer>(true)) {
    allRenderer.emplace_back(r);
    for (const auto& m : r->materials())
      if (m && m->HasProperty(engine::Material::kColor)) allColors[m->name()] = m->color();
  }
  if (engine::Transform* parent = transform().parent())
    if (auto* button = parent->entity().GetInChildren<engine::ui::Button>(true)) {
      iconBtn = button;
      engine::Ref<GunsPlayAnimator> self(this);
      clickId_ = button->onClick().Add([self] {
        if (GunsPlayAnimator* a = self.Get()) a->PlayGunsAnim();
      });
    }
  selfAnimator = entity().Get<engine::Animator>();
  selfAudio = entity().Get<engine::AudioSource>();
  if (engine::Entity* p = particles.Get()) p->SetActive(false);
}

void GunsPlayAnimator::PlayGunsAnim() {
  if (!canClick) return;
  SaveDataCom& save = SaveDataCom::Instance();
  if (engine::AudioSource* audio = selfAudio.Get(); audio && !save.MuteEffect) audio->Play();
  if (engine::Animator* animator = selfAnimator.Get()) {
    animator->SetBool("play", true);
    engine::Ref<engine::Animator> held(animator);
    // The flag stays up for one frame only, so that one click asks for one shot; the normalised
    // time then goes back to 0.
    StartRoutine([held]() -> engine::Routine {
      co_await engine::Wait::NextFrame();
      if (engine::Animator* a = held.Get()) {
        a->SetBool("play", false);
        a->SetFloat("NormalizedTime", 0);
      }
    });
  }
  if (engine::Entity* p = particles.Get()) {
    p->SetActive(false);
    p->SetActive(true);
  }
  if (!save.HaveFirstFireInSelectPanel) {
    // The flag is set before the broadcast, so the guide message goes out on the first shot and
    // not on later ones.
    save.HaveFirstFireInSelectPanel = true;
    ComEventCenter::Broadcast<bool>(ComEventTypeEnum::GuideToTapShoot, false);
  }
}

void GunsPlayAnimator::ChangeColorToBlack() {
  // Init has to read the colours before they are overwritten, or black would be stored as the
  // model's own colour.
  Init();
  for (const engine::Ref<engine::Renderer>& ref : allRenderer)
    if (engine::Renderer* r = ref.Get())
      for (const auto& m : r->materials()) {
        if (!m) continue;
        if (m->HasProperty(engine::Material::kColor)) m->SetColor(engine::Color(0, 0, 0, 1));
        if (m->HasProperty(kOutline)) m->SetFloat(kOutline, 0);
      }
}

void GunsPlayAnimator::ChangeColorToNormal() {
  Init();
  for (const engine::Ref<engine::Renderer>& ref : allRenderer)
    if (engine::Renderer* r = ref.Get())
      for (const auto& m : r->materials()) {
        if (!m) continue;
        // A material with no stored colour keeps the one it has.
        if (m->HasProperty(engine::Material::kColor))
          if (auto own = allColors.find(m->name()); own != allColors.end()) m->SetColor(own->second);
        if (m->HasProperty(kOutline)) m->SetFloat(kOutline, 1);
      }
}
