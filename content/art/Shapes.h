#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// Small shape rasterisers the generated templates share.
namespace content {

// Coverage of a shape at a pixel centre, antialiased over one pixel from its signed distance.
float Coverage(float distance);

// The colour of a picture at a point of [-1, 1]^2 (y up), and its edge's signed distance there, in
// the same units (negative inside).
struct Shade {
  engine::Color color = engine::Color::Clear();
  float distance = 1;
};
// A square picture `size` pixels wide painted by `paint`, antialiased by the distances it reports,
// and registered under `name` (a picture already there is kept).
std::shared_ptr<engine::Sprite> Painted(const std::string& name, int size,
                                        const std::function<Shade(const engine::Vector2&)>& paint);
// Signed distances in the painter's units: to a closed polygon, a circle, a capsule (a segment
// widened by `radius`) and a box with rounded corners (centre, half sizes, corner radius).
float PolygonDistance(const std::vector<engine::Vector2>& v, const engine::Vector2& p);
float CircleDistance(const engine::Vector2& p, const engine::Vector2& centre, float radius);
float CapsuleDistance(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b, float radius);
float BoxDistance(const engine::Vector2& p, const engine::Vector2& centre, const engine::Vector2& half, float radius);

// A square picture with rounded corners, sliced at the radius so it stretches to any card; white
// unless the art itself carries its colour (for graphics the game tints back to white).
PictureRecipe RoundedRectPicture(const std::string& name, int size, int radius,
                                 const engine::Color& fill = engine::Color::White());
std::shared_ptr<engine::Sprite> RoundedRect(const std::string& name, int size, int radius,
                                            const engine::Color& fill = engine::Color::White());
// A panel's card or title band ("<frame>Card", "<frame>Band"): 128 pixels, corners of 48.
PictureRecipe PanelFramePicture(const std::string& name);
// A list page's rounded piece (its rows, its list, its buttons): 96 pixels, corners of 28.
PictureRecipe ListPagePicture(const std::string& name, const engine::Color& fill = engine::Color::White());
// The name of a form's rounded face in the palette colour `rgb` (a list page piece in it).
std::string FormFaceName(unsigned rgb);

}  // namespace content
