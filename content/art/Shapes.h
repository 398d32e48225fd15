#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// Small shape rasterisers the generated templates share.
namespace content {

inline engine::Color Hex(unsigned rgb, float alpha = 1) { return engine::Color::FromHex(rgb, alpha); }

// Coverage of a shape at a pixel centre, antialiased over one pixel from its signed distance.
float Coverage(float distance);

// A white square sprite with rounded corners, sliced at the radius so it stretches to any card.
std::shared_ptr<engine::Sprite> RoundedRect(const std::string& name, int size, int radius);

}  // namespace content
