#include "content/art/PanelIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "content/art/Palette.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;

// The colour of a picture at a point of [-1, 1]^2 (y up), and its edge's signed distance there,
// in the same units (negative inside).
struct Shade {
  Color color = Color::Clear();
  float distance = 1;
};

// Draws `paint` over a square texture, antialiased by the distances it reports, and keeps the
// sprite under `name` so a second panel asking for it gets the same picture.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, int size,
                                        const std::function<Shade(const Vector2&)>& paint) {
  if (auto known = engine::SpriteRegistry::Get(name)) return known;
  auto texture = std::make_shared<engine::Texture>(name, size, size, [size, paint](engine::Texture& t) {
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const Vector2 p{(x + 0.5f) / half - 1, (y + 0.5f) / half - 1};
        Shade s = paint(p);
        s.color.a *= Coverage(s.distance * half);
        t.SetPixel(x, y, s.color);
      }
  });
  auto sprite = std::make_shared<engine::Sprite>(name, texture);
  engine::TextureRegistry::Register(name, texture);
  engine::SpriteRegistry::Register(name, sprite);
  return sprite;
}

float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

// Signed distance from `p` to a closed polygon (negative inside).
float PolygonDistance(const std::vector<Vector2>& v, const Vector2& p) {
  float d = Dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    const Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float Circle(const Vector2& p, const Vector2& centre, float radius) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

}  // namespace

std::shared_ptr<engine::Sprite> CoinPicture(const std::string& name, int size) {
  return Picture(name, size, [](const Vector2& p) {
    const float r = std::hypot(p.x, p.y);
    Color c = r > 0.82f ? Hex(palette::kDarkGold) : Hex(palette::kGold);
    // An embossed inner ring and a light spot up left.
    if (std::fabs(r - 0.6f) < 0.04f) c = Hex(palette::kDarkGold);
    if (Circle(p, {-0.3f, 0.3f}, 0.16f) < 0) c = Color::Lerp(c, Color::White(), 0.5f);
    return Shade{c, r - 0.97f};
  });
}

std::shared_ptr<engine::Sprite> DiamondPicture(const std::string& name, int size) {
  static const std::vector<Vector2> kOutline = {
      {-0.55f, 0.6f}, {0.55f, 0.6f}, {0.95f, 0.15f}, {0, -0.9f}, {-0.95f, 0.15f}};
  return Picture(name, size, [](const Vector2& p) {
    Color c = Hex(palette::kCyan);
    if (p.y > 0.15f) {
      c = Hex(palette::kIce);  // the crown catches the light
    } else if (p.x > 0) {
      c = Color::Lerp(Hex(palette::kCyan), Hex(palette::kBlue), 0.35f);
    }
    // Facet lines: the girdle and the two cuts down to the point.
    const bool girdle = std::fabs(p.y - 0.15f) < 0.03f;
    const bool cut = p.y < 0.15f && std::fabs(std::fabs(p.x) - (p.y + 0.9f) * 0.3f) < 0.025f;
    if (girdle || cut) c = Color::Lerp(c, Color::White(), 0.6f);
    return Shade{c, PolygonDistance(kOutline, p)};
  });
}

std::shared_ptr<engine::Sprite> StarPicture(const std::string& name, int size, const Color& fill, const Color& rim,
                                            float rimWidth) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = 3.14159265f * (0.5f + static_cast<float>(i) * 0.2f);
    const float radius = i % 2 == 0 ? 0.97f : 0.42f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle) - 0.06f});
  }
  const float rimUnits = rimWidth * 2 / static_cast<float>(size);
  return Picture(name, size, [points, fill, rim, rimUnits](const Vector2& p) {
    const float d = PolygonDistance(points, p);
    return Shade{d > -rimUnits ? rim : fill, d};
  });
}

std::shared_ptr<engine::Sprite> PresenterPicture(const std::string& name, int size, const Color& backdrop,
                                                 const Color& coat, bool engineer) {
  return Picture(name, size, [backdrop, coat, engineer](const Vector2& p) {
    const float disc = Circle(p, {0, 0}, 0.97f);
    Color c = backdrop;
    // Shoulders: the lower part of a wide ellipse, cut by the disc.
    const float shoulders = std::hypot(p.x / 0.75f, (p.y + 0.95f) / 0.6f) - 1;
    if (shoulders < 0) c = coat;
    if (!engineer) {
      static const std::vector<Vector2> kCollar = {{-0.2f, -0.32f}, {0.2f, -0.32f}, {0, -0.55f}};
      static const std::vector<Vector2> kTie = {
          {-0.06f, -0.38f}, {0.06f, -0.38f}, {0.09f, -0.8f}, {0, -0.9f}, {-0.09f, -0.8f}};
      if (PolygonDistance(kCollar, p) < 0) c = Color::White();
      if (PolygonDistance(kTie, p) < 0) c = Hex(palette::kRed);
    }
    const Vector2 head{0, 0.05f};
    if (Circle(p, head, 0.36f) < 0) {
      c = Hex(palette::kPaper);
      const bool eye = Circle(p, {-0.13f, 0.12f}, 0.045f) < 0 || Circle(p, {0.13f, 0.12f}, 0.045f) < 0;
      const float smile = std::fabs(Circle(p, {0, 0.04f}, 0.17f));
      if (eye || (smile < 0.025f && p.y < -0.02f)) c = Hex(palette::kInk);
    }
    if (engineer) {
      // A hard hat over the top of the head, with its brim.
      const bool dome = Circle(p, {0, 0.2f}, 0.38f) < 0 && p.y > 0.24f;
      const bool brim = std::fabs(p.y - 0.24f) < 0.04f && std::fabs(p.x) < 0.5f;
      if (dome || brim) c = Hex(palette::kGold);
    }
    return Shade{c, disc};
  });
}

}  // namespace content
