/*
 * Fills JSON dumps of UI entities and compares their fields with the layout and widget state set
 * just before. Rectangles and scales are expected in reference units, so they must not change with
 * the screen size. Each dump is a snapshot, so the tests dump again after every change.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/core/DumpFields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"

namespace uitest {
namespace {

using Dump = UiFixture;
using nlohmann::json;

json DumpOf(const Entity* e) {
  json out = json::object();
  engine::DumpFields::Fill(*e, out);
  return out;
}

TEST_F(Dump, RectangleInReferenceCoordinatesFromTheTopLeft) {
  // On a half-size screen the same layout dumps the same reference rectangle.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
    engine::Screen::SetSize(w, h);
    Canvas::RefreshAll();
    Entity* e = Entity::CreateWith<UiTransform>("e", &canvasEntity->transform());
    auto& ui = e->transformAs<UiTransform>();
    // Anchor and pivot both sit at the parent's top left, where y points up. An anchored y of -60
    // is therefore 60 below the top edge, and is dumped as 60.
    ui.SetAnchors({0, 1}, {0, 1});
    ui.SetPivot({0, 1});
    ui.SetSizeDelta({200, 100});
    ui.SetAnchoredPosition({40, -60});
    const json d = DumpOf(e);
    EXPECT_EQ(d["rect"], (json{{"x", 40.0}, {"y", 60.0}, {"w", 200.0}, {"h", 100.0}})) << w;
    engine::DestroyNow(e);
  }
}

TEST_F(Dump, ScaleAlphaPointerAndWidgetValues) {
  Entity* panel = Rect("panel", {540, 960}, {600, 600});
  UiGroup* group = panel->Add<UiGroup>();
  group->SetAlpha(0.5f);
  Entity* label = Rect("label", panel, {540, 960}, {300, 80}, false);
  label->Add<Text>()->SetText("Hello");
  panel->Get<Image>()->SetSprite(MakeSprite("ComResources/Sprites/card", 60, 60));
  Entity* bar = Rect("bar", panel, {540, 800}, {400, 40}, false);
  bar->Add<Slider>()->SetValue(0.25f);

  json d = DumpOf(panel);
  EXPECT_EQ(d["scale"], 1.0);
  EXPECT_EQ(d["alpha"], 0.5);
  EXPECT_EQ(d["blocksPointer"], true);
  EXPECT_EQ(d["sprite"], "ComResources/Sprites/card");
  EXPECT_EQ(DumpOf(label)["text"], "Hello");
  EXPECT_EQ(DumpOf(bar)["value"], 0.25);
  // The bar has a slider but was made without an image, so nothing on it can take the pointer.
  EXPECT_EQ(DumpOf(bar)["blocksPointer"], false) << "no graphic";

  // Closed by scaling to 0: told apart from open, also for what is inside it.
  panel->transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(DumpOf(panel)["scale"], 0.0);
  // The label's own scale is still 1; the 0 comes from its parent.
  EXPECT_EQ(DumpOf(label)["scale"], 0.0);
  panel->transform().SetLocalScale({1, 1, 1});
  group->SetBlocksPointer(false);
  EXPECT_EQ(DumpOf(panel)["blocksPointer"], false);
  // A canvas scaled to a bigger screen still dumps scale 1.
  engine::Screen::SetSize(2160, 3840);
  Canvas::RefreshAll();
  // The canvas is scaled by 2160 / 1080 = 2 here, and the dump must leave that factor out.
  EXPECT_EQ(DumpOf(panel)["scale"], 1.0);
  // Non-UI entities get nothing.
  EXPECT_TRUE(DumpOf(Entity::Create("plain")).empty());
}

}  // namespace
}  // namespace uitest
