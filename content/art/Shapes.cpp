/*
 * Supplies the signed distances that pictures are built from and the step that turns them into
 * soft-edged pixels. A shape function returns a distance, negative inside, in the units of its
 * points; Painted scales it to pixels and Coverage makes it an alpha factor. Rounded rectangles
 * skip the shape functions and measure in pixels directly.
 */
#include "content/art/Shapes.h"
#include "content/art/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content {

// Takes pixels: -0.5 or less is fully covered, 0 is half covered, 0.5 or more is clear.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

PictureRecipe RoundedRectPicture(const std::string& name, int size, int radius, const engine::Color& fill) {
  return {name, size, size,
          [=](engine::Texture& pic) {
            for (int y = 0; y < size; ++y)
              for (int x = 0; x < size; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // The nearest point of the core left after taking the radius off each side. With
                // size 96 and radius 28, the corner pixel measures 38.9 - 28 = 10.9 and is clear.
                // Twice the radius must not exceed the size, or the clamp's bounds cross.
                const float cx = std::clamp(px, static_cast<float>(radius), static_cast<float>(size - radius));
                const float cy = std::clamp(py, static_cast<float>(radius), static_cast<float>(size - radius));
                engine::Color c = fill;
                c.a *= Coverage(std::hypot(px - cx, py - cy) - radius);
                pic.SetPixel(x, y, c);
              }
          },
          static_cast<float>(radius)};
}

std::shared_ptr<engine::Sprite> RoundedRect(const std::string& name, int size, int radius, const engine::Color& fill) {
  return MakePicture(RoundedRectPicture(name, size, radius, fill));
}

PictureRecipe PanelFramePicture(const std::string& name) { return RoundedRectPicture(name, 128, 48); }

PictureRecipe ListPagePicture(const std::string& name, const engine::Color& fill) {
  return RoundedRectPicture(name, 96, 28, fill);
}

std::string FormFaceName(unsigned rgb) {
  char name[48];
  // Six upper-case hex digits padded with zeros, so 0xFF00 ends in "Form00FF00" and each colour
  // has its own name.
  std::snprintf(name, sizeof name, "ComResources/UI/Form%06X", rgb);
  return name;
}

std::shared_ptr<engine::Sprite> Painted(const std::string& name, int size,
                                        const std::function<Shade(const engine::Vector2&)>& paint) {
  // The paint function is copied into the painter, so the caller's temporary may end first.
  return Registered({name, size, size, [size, paint](engine::Texture& t) {
                       const float half = static_cast<float>(size) * 0.5f;
                       for (int y = 0; y < size; ++y)
                         for (int x = 0; x < size; ++x) {
                           const engine::Vector2 p{(x + 0.5f) / half - 1, (y + 0.5f) / half - 1};
                           Shade s = paint(p);
                           // Scaling by half turns the distance into pixels, which keeps the edge
                           // one pixel wide at every size: 0.005 outside is 0.32 pixels at side
                           // 128, giving 0.18 of the alpha.
                           s.color.a *= Coverage(s.distance * half);
                           t.SetPixel(x, y, s.color);
                         }
                     }});
}

namespace {
float Dot(const engine::Vector2& a, const engine::Vector2& b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float PolygonDistance(const std::vector<engine::Vector2>& v, const engine::Vector2& p) {
  // Squared distances are compared and one root is taken at the end. The polygon needs at least
  // one corner, and neighbouring corners must differ, as each edge's squared length is a divisor.
  float d = Dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const engine::Vector2 e = v[j] - v[i];
    const engine::Vector2 w = p - v[i];
    const engine::Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // Each edge crossed, upwards or downwards, flips the sign, so an odd count ends negative,
    // inside. The corners may run either way round.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float CircleDistance(const engine::Vector2& p, const engine::Vector2& centre, float radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float CapsuleDistance(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b, float radius) {
  const engine::Vector2 ab = b - a, ap = p - a;
  // The floor on the divisor lets a and b coincide: t becomes 0 and the shape is a circle about a.
  const float t = std::clamp(Dot(ap, ab) / std::max(Dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  const engine::Vector2 q = ap - ab * t;
  return std::sqrt(Dot(q, q)) - radius;
}

float BoxDistance(const engine::Vector2& p, const engine::Vector2& centre, const engine::Vector2& half, float radius) {
  // Offsets from a core shrunk by the radius. With half width 0.72 and radius 0.08, a point 0.8 to
  // the side has qx 0.16 and the result is 0.08. Inside the core both are negative and the larger
  // one picks the nearest side.
  const float qx = std::fabs(p.x - centre.x) - half.x + radius, qy = std::fabs(p.y - centre.y) - half.y + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace content
