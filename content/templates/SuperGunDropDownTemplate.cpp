#include "content/templates/SuperGunDropDownTemplate.h"

#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/guns/GunLook.h"
#include "content/kit/UiKit.h"
#include "content/templates/PixelArt.h"
#include "content/templates/ShotTemplates.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "foundation/SelectDropDown.h"
#include "foundation/SelectDropDownItem.h"

namespace content {

namespace {
using engine::Color;
using engine::ui::UiTransform;
using kit::Paint;

const kit::Layout& L() { return kit::Layout::Of("SuperGunDropDown"); }

// A rounded square of `c` inset by `inset` pixels from the picture's edges.
void Rounded(engine::Texture& t, int inset, int radius, const Color& c) {
  const int size = t.width() - 2 * inset;
  pixel::Rect(t, inset + radius, inset, size - 2 * radius, size, c);
  pixel::Rect(t, inset, inset + radius, radius, size - 2 * radius, c);
  pixel::Rect(t, inset + size - radius, inset + radius, radius, size - 2 * radius, c);
  const float near = static_cast<float>(inset + radius), far = static_cast<float>(inset + size - radius);
  for (const float x : {near, far})
    for (const float y : {near, far}) pixel::Disc(t, x, y, static_cast<float>(radius), c);
}

// Super gun `index` on a dark card rimmed in its glow: its own model (SuperGunLook), as the
// hand holds it.
std::shared_ptr<engine::Sprite> SuperGunPicture(int index) {
  constexpr int kSize = 96;
  const std::string name = "UI/Shooting/SuperGun/" + std::to_string(index);
  return Registered(name, [&] {
    auto tex = std::make_shared<engine::Texture>(
        name, kSize, kSize, [index, pieces = LookPieces(SuperGunLook(index))](engine::Texture& t) {
          Rounded(t, 0, 14, Color::FromHex(SuperGunGlow(index)));
          Rounded(t, 5, 10, Color::FromHex(palette::kDeep));
          engine::PaintFlat(t, engine::FlatTriangles(pieces, GunSidePose()), 10, 2, Color::FromHex(palette::kInk));
        });
    return std::make_shared<engine::Sprite>(name, tex);
  });
}
}  // namespace

UiTransform& SuperGunDropDown(UiTransform& root, const kit::Placement& at) {
  UiTransform& button = kit::Tile(root, at, Paint(palette::kPurple), true);
  button.entity().Add<engine::ui::Button>();
  // The chosen gun's picture over the caption; the button's own colour stays.
  UiTransform& icon = kit::Node(&button, L()["Icon"]);
  engine::ui::Image& shown = kit::Fill(icon, Paint(palette::kWhite), SuperGunPicture(0), false);
  shown.SetHitTestable(false);
  kit::Label(button, L()["Caption"], 30, Paint(palette::kWhite), kit::Key("SUPER"));
  auto* dropDown = button.entity().Add<SelectDropDown>();
  dropDown->selfImage = &shown;

  // The list: a scroll view above the button, hidden by the drop-down until the button is clicked.
  UiTransform& list = kit::Tile(button, L()["List"], Paint(palette::kShade, 0.85f), true);
  UiTransform& content = kit::Stretch(&list, "Content");
  auto* view = list.entity().Add<engine::ui::ScrollView>();
  view->SetContent(&content);
  view->SetHorizontal(false);
  view->SetMovement(engine::ui::ScrollView::Movement::Clamped);
  for (int i = 0; i < kSuperGunCount; ++i) {
    UiTransform& entry = kit::Node(&content, L()["List/Content/" + std::to_string(i)]);
    kit::Fill(entry, Paint(palette::kWhite), SuperGunPicture(i), false);
    entry.entity().Add<engine::ui::Button>();
    entry.entity().Add<SelectDropDownItem>();
  }
  return button;
}

}  // namespace content
