/*
 * Builds picture recipes: a name, a size and a painter that fills a texture pixel by pixel.
 * Nothing is drawn when these functions return; the loops run when the painter is called, so
 * painters hold copies of their arguments. Soft-edged shapes take a signed distance, negative
 * inside, pick a colour by depth and scale alpha by the distance in pixels. Sampled gives its
 * callers centred coordinates in half sizes, so they multiply distances back to pixels, while the
 * other painters work in pixels directly. Rows run bottom up, so angles grow anticlockwise from
 * the right.
 */
#include "content/art/PanelPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "content/art/Palette.h"
#include "content/art/PixelArt.h"
#include "content/art/Shapes.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using namespace palette;

constexpr float kPi = 3.14159265f;

// A square picture whose every pixel is `at` of its centre in [-1, 1]^2 (y up).
PictureRecipe Sampled(const std::string& name, int size, std::function<Color(float, float)> at) {
  // Both captures are by value because the painter outlives this call. The half-pixel shift
  // samples pixel centres: at size 96, column 0 maps to (0.5 - 48) / 48 = -0.99 and column 95 to
  // 0.99, so the sample points lie evenly about the centre.
  return {name, size, size, [size, at](engine::Texture& t) {
            const float half = static_cast<float>(size) * 0.5f;
            for (int y = 0; y < size; ++y)
              for (int x = 0; x < size; ++x)
                t.SetPixel(
                    x, y,
                    at((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half));
          }};
}

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float ex = bx - ax, ey = by - ay;
  // The projection onto the segment, clamped so that points beyond an end measure to that end. The
  // two ends must differ, since the squared length is the divisor.
  const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
  return std::hypot(x - (ax + ex * t), y - (ay + ey * t));
}

// Signed distance (in units of the half size, negative inside) to a five-pointed star with its
// points at radius 0.96 and its notches at 0.42, one point up.
float StarDistance(float px, float py) {
  float v[10][2];
  for (int i = 0; i < 10; ++i) {
    // Even corners are points and odd ones notches, 36 degrees apart starting straight up: corner
    // 0 is (0, 0.96) and corner 1 lies at 126 degrees on radius 0.42.
    const float r = i % 2 ? 0.42f : 0.96f;
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    v[i][0] = r * std::cos(a);
    v[i][1] = r * std::sin(a);
  }
  float best = 1e9f;
  bool inside = false;
  // j trails i by one and starts at 9, so the edge from the last corner back to the first is
  // included.
  for (int i = 0, j = 9; i < 10; j = i++) {
    const float ex = v[i][0] - v[j][0], ey = v[i][1] - v[j][1];
    const float wx = px - v[j][0], wy = py - v[j][1];
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
    // Even-odd test: each edge crossed to the right of the point flips the state. An edge with
    // both ends at the same height fails the first half, so the division by ey is never reached
    // with zero.
    if ((v[i][1] > py) != (v[j][1] > py) && px < ex * (py - v[j][1]) / ey + v[j][0]) inside = !inside;
  }
  return inside ? -best : best;
}

}  // namespace

PictureRecipe SpaceTilePicture(const std::string& name) {
  constexpr int kTilePixels = 200;
  constexpr float kTileRadius = 28;
  return {name, kTilePixels, kTilePixels,
          [](engine::Texture& t) {
            const Color fill = Hex(kTileFill, 0.85f);
            const Color rim = Hex(kTileRim, 0.9f);
            const float half = kTilePixels * 0.5f;
            for (int y = 0; y < kTilePixels; ++y)
              for (int x = 0; x < kTilePixels; ++x) {
                // Distance outside the rounded rectangle (negative inside).
                float px = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - kTileRadius);
                float py = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - kTileRadius);
                // Distance to a core square shrunk by the radius, minus the radius. At the corner
                // pixel both px and py are 27.5, giving 38.9 - 28 = 10.9, which is skipped;
                // halfway up the left edge it is 27.5 - 28 = -0.5, fully covered.
                float outside =
                    std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - kTileRadius;
                if (outside > 0.5f) continue;
                // The rim is the outermost six pixels: along a straight side, column 5 has -5.5
                // and is rim, column 6 has -6.5 and is fill. The edge factor then multiplies the
                // alpha, so the tile's own translucency is kept.
                Color c = outside > -6 ? rim : fill;
                c.a *= std::clamp(0.5f - outside, 0.0f, 1.0f);
                t.SetPixel(x, y, c);
              }
          },
          kTileRadius};
}

PictureRecipe GiftBoxPicture(const std::string& name, unsigned body) {
  constexpr int kBoxPixels = 160;
  return {name, kBoxPixels, kBoxPixels, [body](engine::Texture& t) {
            const Color fill = Hex(body);
            const Color dark = Color::Lerp(Hex(body), Hex(kInk), 0.35f);
            const Color ribbon = Hex(kGold);
            for (int y = 0; y < kBoxPixels; ++y)
              for (int x = 0; x < kBoxPixels; ++x) {
                // Body and lid overlap in rows 104 to 111, where the lid's colour wins below. The
                // lid also juts out eight pixels on either side of the body.
                const bool inBody = x >= 14 && x < kBoxPixels - 14 && y >= 8 && y < 112;
                const bool inLid = x >= 6 && x < kBoxPixels - 6 && y >= 104 && y < 130;
                const float bowDx = std::fabs(static_cast<float>(x) - 80.0f);
                // The bow is tallest in the middle and narrows outwards: its half height falls
                // from 14 at the centre to about 7 at its ends.
                const bool inBow =
                    y >= 128 && y < 156 && bowDx < 34 && std::fabs(static_cast<float>(y) - 142) < 14 - bowDx * 0.2f;
                if (!inBody && !inLid && !inBow) continue;
                // The upright band runs through body and lid, but the level band is limited to the
                // body, centred on row 60, the middle of rows 8 to 111.
                const bool onRibbon = std::abs(x - 80) < 10 || (inBody && std::abs(y - 60) < 9);
                Color c = inLid ? dark : fill;
                if (onRibbon || inBow) c = ribbon;
                t.SetPixel(x, y, c);
              }
          }};
}

PictureRecipe AirDropPicture(const std::string& name) {
  constexpr int kDropPixels = 256;
  return {name, kDropPixels, kDropPixels, [](engine::Texture& t) {
            constexpr float kCx = 128, kCanopyY = 160, kRx = 116, kRy = 84;
            const Color body = Hex(kTeal);
            const Color edge = Color::Lerp(Hex(kTeal), Hex(kInk), 0.4f);
            for (int y = 0; y < kDropPixels; ++y)
              for (int x = 0; x < kDropPixels; ++x) {
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                const float nx = (fx - kCx) / kRx, ny = (fy - kCanopyY) / kRy;
                // Only the upper half of the ellipse is canopy. The tests run canopy, crate,
                // cords, and the first two end the pixel, so the cords never paint over either.
                if (fy >= kCanopyY && nx * nx + ny * ny <= 1) {
                  // Six panels, red and white in turn, by the angle from the canopy's centre.
                  const float angle = std::atan2(ny, nx);
                  // In the upper half the angle runs from 0 to pi, so six equal steps count from
                  // the right: 100 degrees gives 3.33, panel 3, white. The clamp keeps an angle
                  // rounded to pi from making a seventh panel.
                  const int panel = std::clamp(static_cast<int>(angle / 3.14159265f * 6), 0, 5);
                  t.SetPixel(x, y, Hex(panel % 2 == 0 ? kRed : kWhite));
                  continue;
                }
                const bool crate = fx >= 84 && fx < 172 && fy >= 8 && fy < 92;
                if (crate) {
                  const bool rim = fx < 92 || fx >= 164 || fy < 16 || fy >= 84;
                  const bool ribbon = std::fabs(fx - kCx) < 8 || std::fabs(fy - 50) < 7;
                  t.SetPixel(x, y, ribbon ? Hex(kGold) : (rim ? edge : body));
                  continue;
                }
                // Three cords, about four pixels wide, from the canopy's flat edge (x 16, 128 and
                // 240) down to the crate's top at y 92. Their lower ends must stay within the
                // crate's x range of 84 to 172 to meet it.
                const float line = std::min({SegmentDistance(fx, fy, kCx - kRx + 4, kCanopyY, 90, 92),
                                             SegmentDistance(fx, fy, kCx, kCanopyY, kCx, 92),
                                             SegmentDistance(fx, fy, kCx + kRx - 4, kCanopyY, 166, 92)});
                if (line < 2.0f) t.SetPixel(x, y, Hex(kInk));
              }
          }};
}

PictureRecipe LevelStarPicture(const std::string& name) {
  return Sampled(name, 256, [](float px, float py) {
    // Half of 256 is 128, so d is in pixels, as both the ten-pixel rim and Coverage need. A change
    // of picture size must change this factor too.
    const float d = StarDistance(px, py) * 128;
    Color c = d > -10 ? Hex(kDarkGold) : Hex(kGold);
    c.a *= Coverage(d);
    return c;
  });
}

// A cyan rhombus with a lit upper facet.
PictureRecipe LevelGemPicture(const std::string& name) {
  return Sampled(name, 96, [](float px, float py) {
    // Zero along the rhombus's edge, but not a true distance: it grows about 1.28 per pixel
    // straight across the edge. The white rim of 4 is therefore about three pixels wide.
    const float d = (std::fabs(px) * 0.8f + std::fabs(py) - 0.9f) * 48;
    Color c = py > 0.15f ? Hex(kIce) : Hex(kCyan);
    if (d > -4) c = Hex(kWhite);
    c.a *= Coverage(d);
    return c;
  });
}

// Faint gold rays fading out from the centre.
PictureRecipe LevelRaysPicture(const std::string& name) {
  return Sampled(name, 256, [](float px, float py) {
    const float r = std::hypot(px, py);
    // The added 360 keeps the angle positive, as fmod would return negative remainders for the
    // lower half. A 30 degree period with 15 lit gives twelve rays.
    const float deg = std::atan2(py, px) * 180.0f / kPi + 360.0f;
    const bool lit = std::fmod(deg, 30.0f) < 15.0f;
    return Hex(kGold, lit && r < 1 ? 0.5f * (1 - r * r) : 0);
  });
}

// The tile with a plus on it.
PictureRecipe LevelSpacePicture(const std::string& name) {
  return Sampled(name, 96, [](float px, float py) {
    // The larger of the two offsets gives a square with sharp corners, 0.86 of the half size,
    // scaled by 48 into pixels.
    const float box = (std::max(std::fabs(px), std::fabs(py)) - 0.86f) * 48;
    const bool plus =
        (std::fabs(px) < 0.12f && std::fabs(py) < 0.5f) || (std::fabs(py) < 0.12f && std::fabs(px) < 0.5f);
    Color c = plus ? Hex(kWhite) : box > -6 ? Hex(kTileRim) : Hex(kTileFill);
    c.a *= Coverage(box);
    return c;
  });
}

PictureRecipe MedalPicture(const std::string& name, int place) {
  static constexpr unsigned kFill[] = {kGold, kMist, 0xD08A3A};
  static constexpr unsigned kRim[] = {kDarkGold, kGrey, 0x8A5A24};
  constexpr int kSize = 96;
  return {name, kSize, kSize, [place](engine::Texture& t) {
            const float c = kSize * 0.5f;
            // Order matters: the smaller disc covers the middle of the first, leaving an
            // eight-pixel ring, and the digit goes on top. The place must be 1 to 3, as it indexes
            // both colour tables.
            pixel::Disc(t, c, c, c - 2, Hex(kRim[place - 1]));
            pixel::Disc(t, c, c, c - 10, Hex(kFill[place - 1]));
            pixel::Digits(t, std::to_string(place), static_cast<int>(c), static_cast<int>(c), 7, Hex(kInk));
          }};
}

PictureRecipe WheelFacePicture(const std::string& name, int size, const std::array<unsigned, 6>& sectors) {
  return {name, size, size, [=](engine::Texture& pic) {
            const float half = static_cast<float>(size) * 0.5f;
            for (int y = 0; y < size; ++y)
              for (int x = 0; x < size; ++x) {
                const float px = x + 0.5f - half, py = y + 0.5f - half;
                // The circle is one pixel smaller than the half size, which leaves room for its
                // softened edge inside the picture.
                const float d = std::hypot(px, py) - (half - 1);
                float deg = std::atan2(py, px) * 180.0f / 3.14159265f;
                // Wedge i spans 60 - 60 i .. 120 - 60 i.
                const int wedge = static_cast<int>(std::floor((120.0f - deg) / 60.0f + 6.0f)) % 6;
                Color c = d > -10 ? Hex(kGold) : Hex(sectors[static_cast<size_t>(wedge)]);
                // A white line at the start of each wedge, inside the rim. It is 0.9 degrees wide,
                // so it widens outwards, to about 1.6 pixels at radius 100.
                if (d <= -10 && std::fmod(120.0f - deg + 360.0f, 60.0f) < 0.9f) c = Hex(kWhite);
                c.a *= Coverage(d);
                pic.SetPixel(x, y, c);
              }
          }};
}

PictureRecipe WheelRaysPicture(const std::string& name, int size, int rays) {
  return {name, size, size, [=](engine::Texture& pic) {
            const float half = static_cast<float>(size) * 0.5f;
            const float wedge = 360.0f / static_cast<float>(rays);
            for (int y = 0; y < size; ++y)
              for (int x = 0; x < size; ++x) {
                const float px = x + 0.5f - half, py = y + 0.5f - half;
                const float r = std::hypot(px, py) / half;
                const float deg = std::atan2(py, px) * 180.0f / 3.14159265f + 360.0f;
                // Half of each period is lit: 12 rays give a period of 30 degrees, 15 of them
                // gold. The alpha falls from 0.45 at the centre to 0 at the picture's edge, and
                // dark pixels are written with alpha 0.
                const bool lit = std::fmod(deg, wedge) < wedge * 0.5f;
                pic.SetPixel(x, y, Hex(kGold, lit && r < 1 ? 0.45f * (1 - r * r) : 0));
              }
          }};
}

// Inside a zig-zag polygon, by the even-odd rule.
PictureRecipe BoltPicture(const std::string& name) {
  const int size = 96;
  // Corners in pixels of the 96-pixel picture, in order round the outline, from the tip at the top
  // right to the lower tip at (36, 4). Reordering them changes the shape.
  const std::array<Vector2, 6> poly = {Vector2{58, 92}, {20, 44}, {46, 44}, {36, 4}, {76, 56}, {50, 56}};
  return {name, size, size, [=](engine::Texture& pic) {
            for (int y = 0; y < size; ++y)
              for (int x = 0; x < size; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                bool inside = false;
                for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                  const Vector2 a = poly[i], b = poly[j];
                  // The two level edges fail the first comparison, so their zero height never
                  // becomes a divisor.
                  if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
                }
                pic.SetPixel(x, y, inside ? Hex(kGold) : Color::Clear());
              }
          }};
}

PictureRecipe TicketPicture(const std::string& name, int kind) {
  const int size = 128;
  return {name, size, size, [=](engine::Texture& pic) {
            for (int y = 0; y < size; ++y)
              for (int x = 0; x < size; ++x) {
                const float px = x + 0.5f - size / 2.0f, py = y + 0.5f - size / 2.0f;
                // A rounded strip with a notch at each end.
                const float dx = std::max(std::fabs(px) - 50, 0.0f), dy = std::max(std::fabs(py) - 30, 0.0f);
                const float notch = std::hypot(std::fabs(px) - 58, py) - 12;
                Color c = kind == 2 ? Hex(kRed) : Hex(kGold);
                // The smaller of strip coverage and what the notch leaves. At (50, 0.5) the strip
                // covers fully but the notch distance is about -4, so the alpha is 0. The sides
                // are mirrored by the absolute value, so one notch formula serves both ends.
                c.a = std::min(Coverage(std::hypot(dx, dy) - 6), 1 - Coverage(notch));
                pic.SetPixel(x, y, c);
              }
          }};
}

}  // namespace content
