#include "content/scenes/LoadingScene.h"

#include "content/art/Palette.h"
#include "content/scenes/SceneUi.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "foundation/LoadManager.h"
#include "foundation/SetLoadingText.h"

namespace content {

void RegisterLoadingScene() {
  engine::Scenes::Register(kLoadingSceneName, [] {
    engine::ui::UiTransform& canvas = scene_ui::MakeCanvas("LoadingCanvas");
    scene_ui::MakeText(canvas, "Title", {0, 420}, {900, 200}, 120, engine::Color::FromHex(palette::kGold))
        .SetText("Zarnok");
    engine::ui::Text& tip = scene_ui::MakeText(canvas, "TipText", {0, 60}, {960, 240}, 48, engine::Color::White());
    tip.entity().Add<SetLoadingText>();
    engine::ui::Text& progress =
        scene_ui::MakeText(canvas, "ProgressText", {0, -260}, {600, 120}, 64, engine::Color::White());
    progress.SetText(LoadManager::FormatProgress(0));
    auto* loader = canvas.entity().Add<LoadManager>();
    loader->ProgressSliderText = &progress;
  });
}

}  // namespace content
