#include "content/scenes/LoadingScene.h"

#include "content/kit/UiKit.h"
#include "content/scenes/HomeScreen.h"
#include "content/scenes/SceneUi.h"
#include "content/scenes/TemplateWarmup.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "foundation/LoadManager.h"
#include "foundation/SetLoadingText.h"

namespace content {

void RegisterLoadingScene() {
  engine::Scenes::Register(kLoadingSceneName, [] {
    const kit::Layout& layout = kit::Layout::Of("LoadingScene");
    engine::ui::UiTransform& canvas = scene_ui::MakeCanvas("LoadingCanvas");
    kit::Label(canvas, layout["Title"], 120, kit::Paint(palette::kGold), "Zarnok");
    engine::ui::Text& tip = kit::Label(canvas, layout["TipText"], 48);
    tip.entity().Add<SetLoadingText>();
    engine::ui::Text& progress =
        kit::Label(canvas, layout["ProgressText"], 64, kit::Paint(palette::kWhite), LoadManager::FormatProgress(0));
    auto* loader = canvas.entity().Add<LoadManager>();
    loader->ProgressSliderText = &progress;
    // The home screen's panels are built while the loader runs: their pictures go up then.
    canvas.entity().Add<TemplateWarmup>()->paths = HomeScreenStartPanels();
  });
}

}  // namespace content
