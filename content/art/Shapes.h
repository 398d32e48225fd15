#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// Small shape rasterisers the generated templates share.
namespace content {

inline engine::Color Hex(unsigned rgb, float alpha = 1) { return engine::Color::FromHex(rgb, alpha); }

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

// A square sprite with rounded corners, sliced at the radius so it stretches to any card; white
// unless the art itself carries its colour (for graphics the game tints back to white).
std::shared_ptr<engine::Sprite> RoundedRect(const std::string& name, int size, int radius,
                                            const engine::Color& fill = engine::Color::White());

// The sprite registered at `path`; the first call makes it with `make` and registers it and its
// picture. A scene's pictures registered when the game starts are uploaded by the window while
// the loading screen runs, not in the scene's first frame.
std::shared_ptr<engine::Sprite> Registered(const std::string& path,
                                           const std::function<std::shared_ptr<engine::Sprite>()>& make);

}  // namespace content
