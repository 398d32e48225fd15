#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// Small shape rasterisers the generated templates share.
namespace content {

inline engine::Color Hex(unsigned rgb, float alpha = 1) { return engine::Color::FromHex(rgb, alpha); }

// Coverage of a shape at a pixel centre, antialiased over one pixel from its signed distance.
float Coverage(float distance);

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
