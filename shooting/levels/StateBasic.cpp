/*
 * Links a reaction to the pieces under it by name. Register puts the reaction in the registry and
 * SetData writes the same name on its pieces. Destruction takes the entry out again.
 */
#include "shooting/levels/StateBasic.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "shooting/levels/LevelManangr.h"
#include "shooting/levels/NameData.h"

void StateBasic::Register() {
  // Kept because the object may be renamed later; removal must use the name that was added.
  registeredName_ = entity().name();
  if (LevelManangr* registry = LevelManangr::_instance()) registry->AddEvent(registeredName_, this);
}

void StateBasic::SetData() {
  transforms.clear();
  m_transforms.clear();
  const std::string& own = entity().name();
  for (engine::Transform* t : entity().GetAllInChildren<engine::Transform>()) m_transforms.emplace_back(t);
  for (const engine::Ref<engine::Transform>& ref : m_transforms) {
    engine::Transform* t = ref.Get();
    // The name test leaves out the reaction's own object, which the search returns too, and
    // particle systems are never tagged.
    if (!t || t->entity().name() == own || t->entity().Get<engine::ParticleSystem>()) continue;
    // Old tags go first, so a piece under nested reactions carries one name, that of the last to
    // tag it.
    for (NameData* old : t->entity().GetAll<NameData>()) engine::DestroyNow(old);
    t->entity().Add<NameData>()->NAME(own);
    transforms.push_back(ref);
  }
}

void StateBasic::StartOperation(const Data& data) { SetArrowParentOrPalyEffects(data); }

void StateBasic::ParentArrow(const Data& data) const {
  if (!data.IsSetParent) return;
  if (engine::Transform* arrow = data.arrow.Get()) arrow->SetParent(Tran.Get());
}

void StateBasic::OnDestroyed() {
  // Only a registry that exists: none is made while objects go away.
  // A reaction ignored under a taken name leaves the first one's entry alone.
  if (LevelManangr* registry = LevelManangr::instance.Get()) {
    const std::string name = registeredName_.empty() ? entity().name() : registeredName_;
    // Another reaction found under the name means this one never owned the entry.
    if (registry->Registered(name) == this || !registry->Registered(name)) registry->DesEvent(name);
  }
  TweenStateBasic::OnDestroyed();
}
