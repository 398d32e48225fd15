#pragma once

#include <memory>
#include <string>

#include "content/art/Shapes.h"

// Generated pictures of the home screen's pointers and markers.
namespace content {

// A disc of `fill` inside a ring of `rim` (`rimWidth` pixels), antialiased: a fingertip marker.
std::shared_ptr<engine::Sprite> Disc(const std::string& name, int size, float rimWidth, const engine::Color& fill,
                                     const engine::Color& rim);

// The side of the red point a button shows while something waits there: its picture is drawn at
// the size it is shown at.
inline constexpr int kRedPointSize = 34;

// A gloved hand pointing up with its index finger, in `fill` inside an outline of `outline`; the
// fingertip is at (0.36, 0.05) of the picture from its top left.
std::shared_ptr<engine::Sprite> HandPointer(const std::string& name, int size, const engine::Color& fill,
                                            const engine::Color& outline);

// A burst of light: `rays` soft rays of `color` around a glow that fades out from the centre.
std::shared_ptr<engine::Sprite> LightBurst(const std::string& name, int size, int rays, const engine::Color& color);

// A triangle pointing down across the whole picture, in `fill`: a bouncing marker.
std::shared_ptr<engine::Sprite> DownTriangle(const std::string& name, int width, int height, const engine::Color& fill);

// A white equilateral triangle pointing right: its flat side `back` pixels left of the centre,
// its tip `tip` pixels right of it (a play mark).
std::shared_ptr<engine::Sprite> PlayMark(const std::string& name, int size, float back, float tip);

}  // namespace content
