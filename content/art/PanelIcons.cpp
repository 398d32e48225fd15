/*
 * Draws the panels' icons from formulas: each function hands Painted a rule that gives a point its
 * colour and its signed distance from the outline, negative inside. The picture is two units
 * across, with the origin at its centre and y pointing up. Distances are joined with min,
 * intersected with max and cut out by negating. Colours are layered by order, a later test
 * painting over an earlier one, and the functions do not depend on each other.
 */
#include "content/art/PanelIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

namespace content {
using engine::Color;
using engine::Vector2;

std::shared_ptr<engine::Sprite> CoinPicture(const std::string& name, int size) {
  return Painted(name, size, [](const Vector2& p) {
    const float r = std::hypot(p.x, p.y);
    Color c = r > 0.82f ? Hex(palette::kDarkGold) : Hex(palette::kGold);
    // An embossed inner ring and a light spot up left.
    if (std::fabs(r - 0.6f) < 0.04f) c = Hex(palette::kDarkGold);
    // The spot spans radii of about 0.26 to 0.58 and so overlaps the inner ring, which starts at
    // 0.56. Coming last, it lightens that part as well.
    if (CircleDistance(p, {-0.3f, 0.3f}, 0.16f) < 0) c = Color::Lerp(c, Color::White(), 0.5f);
    return Shade{c, r - 0.97f};
  });
}

std::shared_ptr<engine::Sprite> LockPicture(const std::string& name, int size) {
  return Painted(name, size, [](const Vector2& p) {
    const float body = BoxDistance(p, {0, -0.38f}, {0.62f, 0.48f}, 0.14f);
    // The shackle: a ring's upper half standing on the body.
    const float ring = std::fabs(CircleDistance(p, {0, 0.18f}, 0.38f)) - 0.11f;
    // The body's top is at y = 0.1. Below it the rest of the ring lies within the body in the same
    // white, so only the arch above shows.
    const float shackle = p.y > 0.1f ? ring : std::max(ring, std::fabs(p.x) - 0.49f);
    const float keyhole =
        std::min(CircleDistance(p, {0, -0.3f}, 0.14f), BoxDistance(p, {0, -0.5f}, {0.06f, 0.16f}, 0.02f));
    if (body < 0 && keyhole < 0) return Shade{Hex(palette::kInk), keyhole};
    return Shade{Color::White(), std::min(body, shackle)};
  });
}

std::shared_ptr<engine::Sprite> SpeakerPicture(const std::string& name, int size, bool sounding) {
  return Painted(name, size, [sounding](const Vector2& p) {
    static const std::vector<Vector2> kCone = {{-0.75f, 0.25f}, {-0.45f, 0.25f},  {0.0f, 0.65f},
                                               {0.0f, -0.65f},  {-0.45f, -0.25f}, {-0.75f, -0.25f}};
    float d = PolygonDistance(kCone, p);
    if (sounding) {
      for (const float r : {0.38f, 0.68f}) {
        // A band 0.14 wide around radius r, kept to the right of x = 0.12 so that it stands clear
        // of the cone's middle. The next line trims its ends at 0.8 r, which is 0.304 for the
        // inner wave and 0.544 for the outer.
        const float arc = std::max(std::fabs(CircleDistance(p, {0.0f, 0}, r)) - 0.07f, 0.12f - p.x);
        d = std::min(d, std::max(arc, std::fabs(p.y) - r * 0.8f));
      }
    } else {
      // Without sound, two strokes cross at (0.55, 0) where the waves would be.
      d = std::min({d, CapsuleDistance(p, {0.3f, 0.3f}, {0.8f, -0.3f}, 0.08f),
                    CapsuleDistance(p, {0.3f, -0.3f}, {0.8f, 0.3f}, 0.08f)});
    }
    return Shade{Color::White(), d};
  });
}

std::shared_ptr<engine::Sprite> PhonePicture(const std::string& name, int size, bool buzzing) {
  return Painted(name, size, [buzzing](const Vector2& p) {
    // The body with its screen cut out.
    const float body = BoxDistance(p, {0, 0}, {0.32f, 0.62f}, 0.1f);
    // The screen runs from y = -0.40 to 0.48, leaving a frame of 0.14 above, 0.10 at the sides and
    // 0.22 below.
    const float screen = BoxDistance(p, {0, 0.04f}, {0.22f, 0.44f}, 0.03f);
    // Inside the screen the negated distance is positive and wins. At the centre body is -0.32 and
    // -screen is 0.22, so the point counts as outside and stays empty.
    float d = std::max(body, -screen);
    if (buzzing)
      for (const float side : {-1.0f, 1.0f}) {
        // Two bars on each side, the outer one shorter, so the buzz seems to fade outward.
        d = std::min(d, CapsuleDistance(p, {side * 0.55f, 0.3f}, {side * 0.55f, -0.3f}, 0.06f));
        d = std::min(d, CapsuleDistance(p, {side * 0.78f, 0.18f}, {side * 0.78f, -0.18f}, 0.06f));
      }
    return Shade{Color::White(), d};
  });
}

std::shared_ptr<engine::Sprite> DiamondPicture(const std::string& name, int size) {
  // Static, so the rule below can use it without capturing it. Its widest corners are at y = 0.15,
  // the height at which the rule changes colour and draws the girdle; move them together.
  static const std::vector<Vector2> kOutline = {
      {-0.55f, 0.6f}, {0.55f, 0.6f}, {0.95f, 0.15f}, {0, -0.9f}, {-0.95f, 0.15f}};
  return Painted(name, size, [](const Vector2& p) {
    Color c = Hex(palette::kCyan);
    if (p.y > 0.15f) {
      c = Hex(palette::kIce);  // the crown catches the light
    } else if (p.x > 0) {
      c = Color::Lerp(Hex(palette::kCyan), Hex(palette::kBlue), 0.35f);
    }
    // Facet lines: the girdle and the two cuts down to the point.
    const bool girdle = std::fabs(p.y - 0.15f) < 0.03f;
    // The cuts start at the point (0, -0.9) and spread by 0.3 per unit of height, meeting the
    // girdle at x = 0.315 on either side.
    const bool cut = p.y < 0.15f && std::fabs(std::fabs(p.x) - (p.y + 0.9f) * 0.3f) < 0.025f;
    if (girdle || cut) c = Color::Lerp(c, Color::White(), 0.6f);
    return Shade{c, PolygonDistance(kOutline, p)};
  });
}

std::shared_ptr<engine::Sprite> StarPicture(const std::string& name, int size, const Color& fill, const Color& rim,
                                            float rimWidth) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting at the top, alternate between the outer and the inner
    // radius. The shift of 0.06 down centres the star better: it reaches from about -0.84 to 0.91
    // instead of -0.78 to 0.97.
    const float angle = 3.14159265f * (0.5f + static_cast<float>(i) * 0.2f);
    const float radius = i % 2 == 0 ? 0.97f : 0.42f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle) - 0.06f});
  }
  // Pixels to picture units: a rim of 4 pixels at size 128 is 0.0625.
  const float rimUnits = rimWidth * 2 / static_cast<float>(size);
  return Painted(name, size, [points, fill, rim, rimUnits](const Vector2& p) {
    const float d = PolygonDistance(points, p);
    return Shade{d > -rimUnits ? rim : fill, d};
  });
}

std::shared_ptr<engine::Sprite> PresenterPicture(const std::string& name, int size, const Color& backdrop,
                                                 const Color& coat, bool engineer) {
  return Painted(name, size, [backdrop, coat, engineer](const Vector2& p) {
    // The only distance returned, so everything painted below is clipped to this disc and changes
    // the colour alone.
    const float disc = CircleDistance(p, {0, 0}, 0.97f);
    Color c = backdrop;
    // Shoulders: the lower part of a wide ellipse, cut by the disc.
    const float shoulders = std::hypot(p.x / 0.75f, (p.y + 0.95f) / 0.6f) - 1;
    if (shoulders < 0) c = coat;
    if (!engineer) {
      static const std::vector<Vector2> kCollar = {{-0.2f, -0.32f}, {0.2f, -0.32f}, {0, -0.55f}};
      static const std::vector<Vector2> kTie = {
          {-0.06f, -0.38f}, {0.06f, -0.38f}, {0.09f, -0.8f}, {0, -0.9f}, {-0.09f, -0.8f}};
      // Only the side of each outline counts: pixels well outside its box are outside it.
      auto near = [&p](float left, float right, float bottom, float top) {
        constexpr float kMargin = 0.01f;
        return p.x > left - kMargin && p.x < right + kMargin && p.y > bottom - kMargin && p.y < top + kMargin;
      };
      // The limits repeat the outermost corners of each outline, so a changed corner needs its
      // limit changed too or the shape is cut off. The tie comes second and covers the middle of
      // the collar.
      if (near(-0.2f, 0.2f, -0.55f, -0.32f) && PolygonDistance(kCollar, p) < 0) c = Color::White();
      if (near(-0.09f, 0.09f, -0.9f, -0.38f) && PolygonDistance(kTie, p) < 0) c = Hex(palette::kRed);
    }
    const Vector2 head{0, 0.05f};
    if (CircleDistance(p, head, 0.36f) < 0) {
      c = Hex(palette::kPaper);
      const bool eye = CircleDistance(p, {-0.13f, 0.12f}, 0.045f) < 0 || CircleDistance(p, {0.13f, 0.12f}, 0.045f) < 0;
      // A circle of radius 0.17 about (0, 0.04), of which only the part below y = -0.02 is inked:
      // a curve that bottoms out at -0.13.
      const float smile = std::fabs(CircleDistance(p, {0, 0.04f}, 0.17f));
      if (eye || (smile < 0.025f && p.y < -0.02f)) c = Hex(palette::kInk);
    }
    // Painted after the face, so it hides the top of the head. The brim's lower edge is at y =
    // 0.20, above the eyes, which end at 0.165.
    if (engineer) {
      // A hard hat over the top of the head, with its brim.
      const bool dome = CircleDistance(p, {0, 0.2f}, 0.38f) < 0 && p.y > 0.24f;
      const bool brim = std::fabs(p.y - 0.24f) < 0.04f && std::fabs(p.x) < 0.5f;
      if (dome || brim) c = Hex(palette::kGold);
    }
    return Shade{c, disc};
  });
}

// A speedometer: an indigo face in a white ring, its scale from green through gold to red.
std::shared_ptr<engine::Sprite> SpeedDialPicture(const std::string& name, int size) {
  return Painted(name, size, [](const Vector2& p) {
    const float r = std::hypot(p.x, p.y);
    const float angle = std::atan2(p.x, p.y) * 57.29578f;  // 0 at the top, clockwise
    Color c = Hex(palette::kIndigo);
    if (r > 0.84f) {
      c = Hex(palette::kWhite);
    } else if (r > 0.6f && r < 0.76f && std::fabs(angle) < 120) {
      // Maps -120..120 degrees to 0..1. At -60 it gives 0.25, halfway from green to gold; at 0
      // pure gold; at 60 it gives 0.75, halfway from gold to red.
      const float f = (angle + 120) / 240;
      c = f < 0.5f ? Color::Lerp(Hex(palette::kGreen), Hex(palette::kGold), f * 2)
                   : Color::Lerp(Hex(palette::kGold), Hex(palette::kRed), f * 2 - 1);
    }
    return Shade{c, r - 0.97f};
  });
}

// The needle from the dial's centre up, on a hub: turned about the picture's centre.
std::shared_ptr<engine::Sprite> DialNeedlePicture(const std::string& name, int size) {
  return Painted(name, size, [](const Vector2& p) {
    const float hub = CircleDistance(p, {0, 0}, 0.16f);
    const float needle = CapsuleDistance(p, {0, 0}, {0, 0.82f}, 0.07f);
    // The hub is tested first, so it covers the root of the needle.
    if (hub < 0) return Shade{Hex(palette::kWhite), hub};
    return Shade{Hex(palette::kRed), needle};
  });
}

std::shared_ptr<engine::Sprite> SignInTickPicture(const std::string& name, int size) {
  return Painted(name, size, [](const Vector2& p) {
    // Two strokes share the corner (-0.12, -0.34), and their round ends close the joint. The tick
    // only picks the colour; the outline is the disc's alone.
    const float tick = std::min(CapsuleDistance(p, {-0.42f, -0.02f}, {-0.12f, -0.34f}, 0.11f),
                                CapsuleDistance(p, {-0.12f, -0.34f}, {0.44f, 0.36f}, 0.11f));
    return Shade{tick < 0 ? Hex(palette::kWhite) : Hex(palette::kGreen), CircleDistance(p, {0, 0}, 0.92f)};
  });
}

std::shared_ptr<engine::Sprite> FormTickPicture(const std::string& name, int size) {
  return Painted(name, size, [](const Vector2& p) {
    const float tick = std::min(CapsuleDistance(p, {-0.46f, 0.0f}, {-0.14f, -0.36f}, 0.12f),
                                CapsuleDistance(p, {-0.14f, -0.36f}, {0.48f, 0.38f}, 0.12f));
    // As in the sign-in tick, the tick only picks the colour, but the outline here is a rounded
    // square.
    return Shade{tick < 0 ? Hex(palette::kWhite) : Hex(palette::kGreen), BoxDistance(p, {0, 0}, {0.9f, 0.9f}, 0.22f)};
  });
}

}  // namespace content
