/*
 * Lays the backdrop shared by scenes: a night-coloured fill over the whole canvas and a violet one
 * over its lower 45%, neither taking pointer hits.
 */
#include "content/scenes/SceneUi.h"

#include "content/kit/UiKit.h"

namespace content::scene_ui {

engine::ui::UiTransform& MakeCanvas(const std::string& name) {
  engine::ui::UiTransform& canvas = kit::ScreenCanvas(name, 0, 0.5f, true);
  kit::Fill(kit::Stretch(&canvas, "Background"), Hex(palette::kNight)).SetHitTestable(false);
  kit::Fill(kit::Stretch(&canvas, "BackgroundLow", {0, 0}, {1, 0.45f}), Hex(palette::kViolet, 0.85f))
      .SetHitTestable(false);
  return canvas;
}

}  // namespace content::scene_ui
