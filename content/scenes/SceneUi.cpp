#include "content/scenes/SceneUi.h"

#include "content/art/WidgetPictures.h"
#include "content/kit/UiKit.h"

namespace content::scene_ui {

engine::ui::UiTransform& MakeCanvas(const std::string& name) {
  engine::ui::UiTransform& canvas = kit::ScreenCanvas(name, 0, 0.5f, true);
  // One opaque layer: the blue-violet gradient of the home screen's backdrop.
  kit::Fill(kit::Stretch(&canvas, "Background"), kit::Paint(palette::kWhite),
            PictureFor("ComResources/UI/Backdrop", 0).sprite, false)
      .SetHitTestable(false);
  return canvas;
}

}  // namespace content::scene_ui
