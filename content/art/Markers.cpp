/*
 * Paints simple marker shapes pixel by pixel, each function wrapping its painter in a recipe for
 * MakePicture. Most painters measure a signed distance in pixels from the pixel's centre to the
 * shape's edge, negative inside, and let Coverage turn it into alpha; LightBurst sums brightness
 * curves instead. The painters run after the function has returned, so they capture their
 * arguments by value.
 */
#include "content/art/Markers.h"
#include "content/art/Catalogue.h"

#include <algorithm>
#include <cmath>

namespace content {

std::shared_ptr<engine::Sprite> Disc(const std::string& name, int size, float rimWidth, const engine::Color& fill,
                                     const engine::Color& rim) {
  return MakePicture({name, size, size, [=](engine::Texture& pic) {
                        const float half = static_cast<float>(size) * 0.5f;
                        for (int y = 0; y < size; ++y)
                          for (int x = 0; x < size; ++x) {
                            // The radius is one pixel short of half the picture, which leaves room
                            // for the soft edge. At size 34 it is 16, and the outermost pixel of a
                            // middle row lies about 0.5 outside.
                            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) - (half - 1);
                            // Pixels outside the disc take the rim colour too, so the soft edge
                            // fades from the rim and not from the fill.
                            engine::Color c = d > -rimWidth ? rim : fill;
                            c.a *= Coverage(d);
                            pic.SetPixel(x, y, c);
                          }
                      }});
}

std::shared_ptr<engine::Sprite> DownTriangle(const std::string& name, int width, int height,
                                             const engine::Color& fill) {
  return MakePicture({name, width, height, [=](engine::Texture& pic) {
                        // Dividing by the slanted side's length turns the side test into pixels.
                        // At 20 by 10 that length is about 14.1, and the pixel centred at (15.5,
                        // 0.5) gets (5.5 * 10 - 0.5 * 10) / 14.1, about 3.5 outside.
                        const float w = static_cast<float>(width), h = static_cast<float>(height);
                        // Texture rows run bottom-up: the point is at row 0, the flat side at the top row.
                        const float slope = std::hypot(w * 0.5f, h);
                        for (int y = 0; y < height; ++y)
                          for (int x = 0; x < width; ++x) {
                            const float px = x + 0.5f, py = y + 0.5f;
                            // Distance outside the two slanted sides and the top edge.
                            const float side = (std::fabs(px - w * 0.5f) * h - py * w * 0.5f) / slope;
                            const float top = py - h;
                            engine::Color c = fill;
                            // The larger distance wins, so a pixel is inside only when it is
                            // within the slanted sides and below the top.
                            c.a *= Coverage(std::max(side, top));
                            pic.SetPixel(x, y, c);
                          }
                      }});
}

}  // namespace content

namespace content {

std::shared_ptr<engine::Sprite> PlayMark(const std::string& name, int size, float back, float tip) {
  return MakePicture({name, size, size, [=](engine::Texture& pic) {
                        const float half = static_cast<float>(size) / 2.0f;
                        for (int y = 0; y < size; ++y)
                          for (int x = 0; x < size; ++x) {
                            // With back = 10 and tip = 20 the flat side reaches 30 * 0.577, about
                            // 17.3, above and below the axis. It is then 34.6 long, as are the two
                            // slanted sides.
                            const float px = x + 0.5f - half, py = y + 0.5f - half;
                            // Equal sides: each slants 30 degrees from the axis to the tip.
                            const float d = std::max(-px - back, (px - tip) * 0.5f + std::fabs(py) * 0.866f);
                            pic.SetPixel(x, y, engine::Color(1, 1, 1, Coverage(d)));
                          }
                      }});
}

}  // namespace content

namespace content {

namespace {
// Distance from p to the segment a-b, less the radius: a capsule's signed distance.
float Capsule(float px, float py, float ax, float ay, float bx, float by, float r) {
  const float dx = bx - ax, dy = by - ay;
  // The nearest point of the segment, as a fraction from a to b; the clamp gives the round ends.
  // The two ends must differ, or this divides by zero.
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - ax - t * dx, py - ay - t * dy) - r;
}
// hx and hy are half the box's sides, and r must not exceed either. The first term measures
// outside the corners, the second inside. For the palm below, its centre gives -0.10 - 0.1 =
// -0.20, the depth to the nearest side.
float RoundBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

std::shared_ptr<engine::Sprite> HandPointer(const std::string& name, int size, const engine::Color& fill,
                                            const engine::Color& outline) {
  return MakePicture({name, size, size, [=](engine::Texture& pic) {
                        const auto s = static_cast<float>(size);
                        // A twentieth of the picture, but at least 2 pixels: 8 at size 160, 2 at
                        // size 40 and below.
                        const float rim = std::max(2.0f, s * 0.05f);
                        for (int y = 0; y < size; ++y)
                          for (int x = 0; x < size; ++x) {
                            // Shapes are laid out from the top left; texture rows run bottom-up.
                            const float px = (x + 0.5f) / s, py = (s - y - 0.5f) / s;
                            // Taking the smallest distance merges the four shapes into one, so the
                            // outline runs round the whole hand and not round each finger.
                            float d = Capsule(px, py, 0.36f, 0.13f, 0.36f, 0.55f, 0.085f);
                            d = std::min(d, RoundBox(px, py, 0.56f, 0.70f, 0.24f, 0.20f, 0.1f));
                            d = std::min(d, Capsule(px, py, 0.50f, 0.50f, 0.74f, 0.52f, 0.075f));
                            d = std::min(d, Capsule(px, py, 0.22f, 0.60f, 0.34f, 0.74f, 0.07f));
                            // The shapes are measured in fractions of the picture, while the rim
                            // and Coverage work in pixels.
                            d *= s;
                            engine::Color c = d > -rim ? outline : fill;
                            c.a *= Coverage(d);
                            pic.SetPixel(x, y, c);
                          }
                      }});
}

std::shared_ptr<engine::Sprite> LightBurst(const std::string& name, int size, int rays, const engine::Color& color) {
  return MakePicture({name, size, size, [=](engine::Texture& pic) {
                        const float half = static_cast<float>(size) * 0.5f;
                        for (int y = 0; y < size; ++y)
                          for (int x = 0; x < size; ++x) {
                            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
                            const float r = std::hypot(dx, dy) / half;  // 0 at the centre, 1 at the edge
                            // Needed because (1 - r) squared grows again past the edge and would
                            // light the corners.
                            if (r >= 1) {
                              pic.SetPixel(x, y, engine::Color(color.r, color.g, color.b, 0));
                              continue;
                            }
                            // Rays: a sharp bump every 2 pi / rays, narrowing outward; the glow: a soft core.
                            const float wave = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * static_cast<float>(rays));
                            // The sixth power thins the bump: halfway down the cosine, 0.5 becomes
                            // 1/64. A whole number of rays keeps the pattern unbroken where atan2
                            // jumps from pi to -pi.
                            const float ray = std::pow(wave, 6.0f) * (1 - r) * (1 - r);
                            const float glow = std::exp(-r * r * 9.0f);
                            // Falls off much faster than the glow. At r = 0.2 it is about 0.09, so
                            // the whitening there is only about 0.14, against 1 at the centre.
                            const float core = std::exp(-r * r * 60.0f);
                            const float a = std::min(1.0f, 0.85f * ray + 0.7f * glow + core);
                            // The core burns white.
                            const float w = std::min(1.0f, core * 1.5f);
                            pic.SetPixel(x, y,
                                         engine::Color(color.r + (1 - color.r) * w, color.g + (1 - color.g) * w,
                                                       color.b + (1 - color.b) * w, color.a * a));
                          }
                      }});
}

}  // namespace content
