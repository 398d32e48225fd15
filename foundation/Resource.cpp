/*
 * Passes the scene's lists to the registry in one go when the component is created. If there is no
 * registry, nothing is registered.
 */
#include "foundation/Resource.h"

#include "engine/core/World.h"
#include "foundation/ResourceMananger.h"

void Resource::OnCreate() {
  if (!entity().transform().parent()) engine::KeepAcrossScenes(&entity());
  ResourceMananger* registry = ResourceMananger::Instance();
  if (!registry) return;
  // An unset list is skipped, so names the registry already holds stay in place.
  if (DiamondBarrierNames) registry->_DiamondBarrierNames = DiamondBarrierNames;
  if (EasyBarrierNames) registry->_EasyBarrierNames = EasyBarrierNames;
  registry->AddEnvironment(Enviroments);
  registry->AddRallyBarrierName(RallyBarrierNames);
  registry->LoadGunsNoArmsObj();
  registry->AddBarrierPrefab(BarrierPrefab);
  registry->AddTargetPrefab(TargetPrefab);
  registry->AddLevelPrefab(LevelPrefab);
  registry->AddUIpanel(PanelPrefab);
  registry->AddHeadIcon(HeadIcon);
  registry->AddParticles(Particles);
}
