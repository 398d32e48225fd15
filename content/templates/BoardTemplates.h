#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine::ui {
class UiTransform;
}
class ComposeGameController;

// The merge board's templates: the gun "ComResources/2DPrefabs/Bow1" (picture, level label,
// income text) and the board space, a rounded tile. Template registrations belong to the running
// engine::Runtime; the tile picture is kept for the process.
namespace content {

inline constexpr const char* kGunTemplatePath = "ComResources/2DPrefabs/Bow1";
inline constexpr const char* kSpaceTemplatePath = "ComResources/2DPrefabs/Space";

void RegisterBoardTemplates();
// The home screen's board under `canvas`: the economy controller first (its set-up runs before
// the board's), then the spaces, the gun layer, the hint hand and the auto-merge button.
ComposeGameController& BuildHomeBoard(engine::ui::UiTransform& canvas);
// The rounded tile the spaces show.
std::shared_ptr<engine::Sprite> SpaceTileSprite();

}  // namespace content
