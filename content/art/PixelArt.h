#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

// Drawing steps of the generated pictures (row 0 at the bottom, as textures are).
namespace content::pixel {

// A filled disc, its rim softened over one pixel.
void Disc(engine::Texture& t, float cx, float cy, float radius, const engine::Color& c);
void Rect(engine::Texture& t, int x, int y, int w, int h, const engine::Color& c);
// Digits 0-9 in a 3x5 block font, `scale` pixels per cell, centred on (cx, cy).
void Digits(engine::Texture& t, std::string_view digits, int cx, int cy, int scale, const engine::Color& c);

}  // namespace content::pixel
