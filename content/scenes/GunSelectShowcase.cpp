#include "content/scenes/GunSelectShowcase.h"

#include "content/kit/UiKit.h"
#include "content/scenes/RunServices.h"
#include "content/scenes/SceneUi.h"
#include "content/templates/GunSelectTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveManagerCom.h"
#include "merge/ComposeGameController.h"
#include "panels/SelectPanel_InFight.h"

namespace content {

void RegisterGunSelectShowcase() {
  engine::Scenes::Register(kGunSelectShowcaseScene, [] {
    engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
    PlaceRunServices();
    GameManager::Instance();
    engine::ui::UiTransform& canvas = scene_ui::MakeCanvas("ShowcaseCanvas");
    engine::ui::UiTransform& popups = kit::Stretch(&canvas, "PopUpWindows");
    PanelManager* panels = PanelManager::Instance();
    if (!panels) return;
    panels->PushPanel(ComPanelType::SelectPanel_InFight, &popups, engine::Templates::Get(kSelectInFightTemplate));
    // No level's player here to hand over its gun rows: the showcase gives them, and shows the
    // gun in use again with its name and level.
    if (auto* carousel = dynamic_cast<SelectPanel_InFight*>(panels->GetUI(ComPanelType::SelectPanel_InFight))) {
      carousel->bowsPool = MakeBowsPool();
      carousel->SetPos(carousel->ContentX(), 0);
    }
  });
}

}  // namespace content
