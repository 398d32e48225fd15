/*
 * Draws the widgets' pictures from formulas and finds them by name. Small functions give the
 * signed distance from a point to a shape (negative inside), and Symbol, Face, LevelBadge and Bin
 * turn distances into a colour and an edge. PaintedBy, RoundedBy, RoundedIn and FaceIn wrap the
 * drawing as makers, which the Catalogue table stores beside each picture's kind. PictureFor looks
 * a name up and runs its maker; HasPicture and KindOf only read the table. A new symbol needs a
 * distance function and a table row.
 */
#include "content/art/WidgetPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;

using Distance = std::function<float(const Vector2&)>;

// The smallest distance wins, so a point is inside the whole as soon as it is inside one part:
// -0.1 and 0.3 give -0.1. The list must not be empty, since std::min has no answer for that.
float Union(std::initializer_list<float> ds) { return std::min(ds); }

// A white symbol with a dark outline; `detail` marks lines drawn dark inside it.
std::function<Shade(const Vector2&)> Symbol(Distance shape, Distance detail = nullptr) {
  // The body is white where d is below 0, and the outline is the band from 0 to 0.09 around it.
  // Subtracting kOutline from the reported distance moves the picture's edge out to the band's far
  // side: at d = 0.05 the colour is ink and the distance -0.04, still inside.
  return [shape = std::move(shape), detail = std::move(detail)](const Vector2& p) {
    constexpr float kOutline = 0.09f;
    const float d = shape(p);
    Color c = d < 0 ? Color::White() : Hex(palette::kInk, 0.85f);
    // Detail is looked at only inside the body, so its lines may run past the shape and are cut
    // off there. An empty detail function tests false and is skipped.
    if (d < 0 && detail && detail(p) < 0) c = Hex(palette::kInk);
    return Shade{c, d - kOutline};
  };
}

// A round button face: a disc lit from above with a darker lip, in greys the tint colours.
Shade Face(const Vector2& p, const Color& base) {
  const float r = std::hypot(p.x, p.y);
  // Scales the colour but leaves alpha alone; a white base therefore gives plain greys that a tint
  // can colour.
  auto shade = [&](float f) { return Color(base.r * f, base.g * f, base.b * f, base.a); };
  Color c = shade(0.9f);
  // The lip is tested before the highlight because the highlight's ellipse reaches slightly beyond
  // radius 0.86 at its sides and would otherwise break into the lip.
  if (r > 0.86f)
    c = shade(0.68f);
  else if (std::hypot(p.x / 0.8f, (p.y - 0.3f) / 0.5f) < 1)
    c = shade(1.0f);
  // Ending at 0.97 rather than 1 leaves room for the soft edge inside the picture: at 160 pixels a
  // pixel is 0.0125 wide, so the gap is a little over two.
  return Shade{c, r - 0.97f};
}

float Menu(const Vector2& p) {
  return Union({CapsuleDistance(p, {-0.55f, 0.5f}, {0.55f, 0.5f}, 0.1f),
                CapsuleDistance(p, {-0.55f, 0}, {0.55f, 0}, 0.1f),
                CapsuleDistance(p, {-0.55f, -0.5f}, {0.55f, -0.5f}, 0.1f)});
}

// Three podium bars, the winner's in the middle.
float Podium(const Vector2& p) {
  return Union({BoxDistance(p, {-0.52f, -0.3f}, {0.2f, 0.35f}, 0.06f), BoxDistance(p, {0, -0.05f}, {0.2f, 0.6f}, 0.06f),
                BoxDistance(p, {0.52f, -0.4f}, {0.2f, 0.25f}, 0.06f)});
}

// A cup on its stem and base, with two handles.
float Trophy(const Vector2& p) {
  // The bowl: the lower half of a disc under a flat rim.
  const float bowl = std::max(CircleDistance(p, {0, 0.62f}, 0.52f), p.y - 0.62f);
  // The distance to a circle line of radius 0.2, thickened by 0.06 to each side, which makes a
  // ring from 0.14 to 0.26.
  const float handles = std::min(std::fabs(std::hypot(p.x + 0.5f, p.y - 0.38f) - 0.2f) - 0.06f,
                                 std::fabs(std::hypot(p.x - 0.5f, p.y - 0.38f) - 0.2f) - 0.06f);
  return Union({bowl, handles, BoxDistance(p, {0, -0.2f}, {0.09f, 0.32f}, 0.02f),
                BoxDistance(p, {0, -0.64f}, {0.42f, 0.11f}, 0.04f)});
}

// Three slider tracks with their knobs at different places.
float Sliders(const Vector2& p) {
  // Starts far larger than a real distance here, so the first track replaces it.
  float d = 1e9f;
  const float knobs[] = {-0.3f, 0.35f, -0.05f};
  for (int i = 0; i < 3; ++i) {
    // Gives 0.5, 0 and -0.5 from top to bottom, matching the order of the knobs.
    const float y = 0.5f - 0.5f * static_cast<float>(i);
    d = std::min({d, CapsuleDistance(p, {-0.62f, y}, {0.62f, y}, 0.06f), CircleDistance(p, {knobs[i], y}, 0.16f)});
  }
  return d;
}

float Crown(const Vector2& p) {
  // Static, so the corner list is built once and not at every pixel.
  static const std::vector<Vector2> kCrown = {{-0.72f, -0.4f}, {0.72f, -0.4f}, {0.82f, 0.45f}, {0.4f, 0.08f},
                                              {0, 0.62f},      {-0.4f, 0.08f}, {-0.82f, 0.45f}};
  return Union({PolygonDistance(kCrown, p), BoxDistance(p, {0, -0.56f}, {0.74f, 0.11f}, 0.04f)});
}

// Eighth turns, worked out once rather than at every pixel.
struct Turn {
  float cos, sin;
};
const std::array<Turn, 8>& EighthTurns() {
  static const std::array<Turn, 8> turns = [] {
    std::array<Turn, 8> out{};
    for (size_t k = 0; k < out.size(); ++k) {
      // 0.785398 is a quarter of pi, so k = 2 gives a quarter turn with cosine about 0 and sine 1.
      const float a = 0.785398f * static_cast<float>(k);
      out[k] = {std::cos(a), std::sin(a)};
    }
    return out;
  }();
  return turns;
}

// Turns the point back by the angle, which has the same effect as turning the shape forward by it.
// For a quarter turn, (0, 0.64) becomes (0.64, 0), so a shape laid out once on the x axis can be
// tested in each direction.
Vector2 Turned(const Vector2& p, const Turn& t) { return {t.cos * p.x + t.sin * p.y, -t.sin * p.x + t.cos * p.y}; }

float Wheel(const Vector2& p) {
  // The rim is a ring from 0.5 to 0.74.
  float d = std::fabs(std::hypot(p.x, p.y) - 0.62f) - 0.12f;
  // Four of the eight turns are enough, because each spoke runs right through the centre to the
  // opposite side.
  for (size_t k = 0; k < 4; ++k) {
    const Turn& t = EighthTurns()[k];
    const Vector2 end{0.62f * t.cos, 0.62f * t.sin};
    d = std::min(d, CapsuleDistance(p, end * -1.0f, end, 0.06f));
  }
  return std::min(d, CircleDistance(p, {0, 0}, 0.17f));
}

float Screen(const Vector2& p) { return BoxDistance(p, {0, -0.02f}, {0.76f, 0.56f}, 0.16f); }
float PlayInScreen(const Vector2& p) {
  static const std::vector<Vector2> kPlay = {{-0.2f, 0.3f}, {-0.2f, -0.34f}, {0.34f, -0.02f}};
  return PolygonDistance(kPlay, p);
}

float Bolt(const Vector2& p) {
  static const std::vector<Vector2> kBolt = {{0.18f, 0.86f},  {-0.5f, -0.08f}, {-0.04f, -0.08f},
                                             {-0.2f, -0.86f}, {0.5f, 0.14f},   {0.05f, 0.14f}};
  return PolygonDistance(kBolt, p);
}

float Gift(const Vector2& p) {
  return Union({BoxDistance(p, {0, -0.28f}, {0.62f, 0.44f}, 0.08f), BoxDistance(p, {0, 0.28f}, {0.74f, 0.15f}, 0.06f),
                CircleDistance(p, {-0.22f, 0.56f}, 0.18f), CircleDistance(p, {0.22f, 0.56f}, 0.18f)});
}
// Both stripes are endless, one 0.16 wide and one 0.08 high. It works only as the detail of a
// Symbol, which cuts them off at the body.
float Ribbon(const Vector2& p) { return std::min(std::fabs(p.x) - 0.08f, std::fabs(p.y - 0.12f) - 0.04f); }

float Bag(const Vector2& p) {
  // The larger of two distances keeps only what lies in both, here the ring's half above y = 0.28.
  // That is also the top of the bag's box (-0.22 + 0.5), so the handle ends on it.
  const float handle = std::max(std::fabs(std::hypot(p.x, p.y - 0.28f) - 0.3f) - 0.07f, 0.28f - p.y);
  return std::min(BoxDistance(p, {0, -0.22f}, {0.62f, 0.5f}, 0.12f), handle);
}

float Gear(const Vector2& p) {
  float d = CircleDistance(p, {0, 0}, 0.55f);
  // One tooth on the x axis serves all eight turns. It starts at 0.64 - 0.17 = 0.47, inside the
  // disc of 0.55, so no gap shows between them.
  for (const Turn& t : EighthTurns()) d = std::min(d, BoxDistance(Turned(p, t), {0.64f, 0}, {0.17f, 0.14f}, 0.04f));
  // A negated distance swaps inside and outside, so taking the larger one cuts a hole of radius
  // 0.22.
  return std::max(d, -CircleDistance(p, {0, 0}, 0.22f));
}

float Calendar(const Vector2& p) {
  return Union({BoxDistance(p, {0, -0.12f}, {0.72f, 0.64f}, 0.12f),
                CapsuleDistance(p, {-0.36f, 0.5f}, {-0.36f, 0.78f}, 0.08f),
                CapsuleDistance(p, {0.36f, 0.5f}, {0.36f, 0.78f}, 0.08f)});
}
float CalendarDays(const Vector2& p) {
  // A rule across the whole width, from 0.21 to 0.31, cut off by the body like the ribbon; six
  // dots in three columns follow.
  float d = std::fabs(p.y - 0.26f) - 0.05f;
  for (float x : {-0.36f, 0.0f, 0.36f})
    for (float y : {-0.08f, -0.42f}) d = std::min(d, CircleDistance(p, {x, y}, 0.09f));
  return d;
}

float Clipboard(const Vector2& p) { return BoxDistance(p, {0, -0.04f}, {0.6f, 0.76f}, 0.12f); }
float Tick(const Vector2& p) {
  // The two strokes share the end point (-0.1, -0.3), so their round ends close the corner.
  return std::min(CapsuleDistance(p, {-0.34f, -0.04f}, {-0.1f, -0.3f}, 0.08f),
                  CapsuleDistance(p, {-0.1f, -0.3f}, {0.36f, 0.3f}, 0.08f));
}

float Cross(const Vector2& p) {
  return std::min(CapsuleDistance(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.14f),
                  CapsuleDistance(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.14f));
}

float Gun(const Vector2& p) {
  static const std::vector<Vector2> kGrip = {{-0.5f, 0.08f}, {-0.14f, 0.08f}, {-0.26f, -0.62f}, {-0.62f, -0.58f}};
  return Union({BoxDistance(p, {0.3f, 0.3f}, {0.52f, 0.11f}, 0.03f),
                BoxDistance(p, {-0.16f, 0.22f}, {0.52f, 0.22f}, 0.06f), PolygonDistance(kGrip, p)});
}

float Play(const Vector2& p) {
  static const std::vector<Vector2> kPlay = {{-0.36f, 0.56f}, {-0.36f, -0.56f}, {0.6f, 0}};
  return PolygonDistance(kPlay, p);
}

float Parachute(const Vector2& p) {
  // The canopy is the part of the circle above y = 0.08. The cords start on that line and end at
  // -0.44, just under the box's top at -0.43, so they meet it.
  return Union({std::max(CircleDistance(p, {0, 0.08f}, 0.72f), 0.08f - p.y),
                CapsuleDistance(p, {-0.64f, 0.08f}, {-0.12f, -0.44f}, 0.04f),
                CapsuleDistance(p, {0.64f, 0.08f}, {0.12f, -0.44f}, 0.04f),
                BoxDistance(p, {0, -0.6f}, {0.2f, 0.17f}, 0.04f)});
}

// The level badge: a green disc ringed in gold, lit from above.
Shade LevelBadge(const Vector2& p) {
  const float r = std::hypot(p.x, p.y);
  Color c = Hex(palette::kGreen);
  // Tested from the outside in: beyond 0.8 is gold, 0.72 to 0.8 dark gold, and the rest green,
  // with the highlight ellipse fitting wholly inside the green.
  if (r > 0.8f)
    c = Hex(palette::kGold);
  else if (r > 0.72f)
    c = Hex(palette::kDarkGold);
  else if (std::hypot(p.x / 0.6f, (p.y - 0.32f) / 0.32f) < 1)
    c = Color::Lerp(c, Color::White(), 0.25f);
  return Shade{c, r - 0.97f};
}

// A red bin with its lid and handle, ribbed, outlined in white so it reads on any backdrop.
Shade Bin(const Vector2& p) {
  static const std::vector<Vector2> kBody = {{-0.52f, 0.34f}, {0.52f, 0.34f}, {0.4f, -0.82f}, {-0.4f, -0.82f}};
  // Kept apart from the union because the ribs need the depth inside the body alone.
  const float body = PolygonDistance(kBody, p);
  const float d = Union(
      {body, BoxDistance(p, {0, 0.48f}, {0.64f, 0.09f}, 0.04f), BoxDistance(p, {0, 0.64f}, {0.18f, 0.09f}, 0.05f)});
  Color c = Hex(palette::kWhite);
  if (d < 0) {
    c = Hex(palette::kRed);
    // Ribs are 0.09 wide at x = -0.2, 0 and 0.2, and start 0.1 inside the body, which keeps its
    // border, the lid and the handle plain.
    const bool rib = body < -0.1f && std::min({std::fabs(p.x + 0.2f), std::fabs(p.x), std::fabs(p.x - 0.2f)}) < 0.045f;
    if (rib) c = Color::Lerp(c, Hex(palette::kInk), 0.45f);
  }
  return Shade{c, d - 0.08f};
}

// One table row: how the widget's colour applies, and the maker that gives the sprite. Some makers
// ignore the size they are passed.
struct Entry {
  PictureKind kind;
  std::function<std::shared_ptr<engine::Sprite>(const std::string& name, int size)> make;
};

// Turns a painter into a maker. Painted keeps a picture already registered under the name, so the
// size of the first request decides.
std::function<std::shared_ptr<engine::Sprite>(const std::string&, int)> PaintedBy(
    std::function<Shade(const Vector2&)> paint) {
  return [paint = std::move(paint)](const std::string& name, int size) { return Painted(name, size, paint); };
}

std::function<std::shared_ptr<engine::Sprite>(const std::string&, int)> RoundedBy(int size, int radius) {
  // The requested size is left unnamed and unused: the sliced corners let one picture stretch to
  // any card.
  return [size, radius](const std::string& name, int) {
    return Registered(name, [&] { return RoundedRect(name, size, radius); });
  };
}

// A rounded card in its own colour, for widgets whose look is swapped by picture, not by tint.
std::function<std::shared_ptr<engine::Sprite>(const std::string&, int)> RoundedIn(const Color& c) {
  return [c](const std::string& name, int) { return Registered(name, [&] { return RoundedRect(name, 128, 40, c); }); };
}

// Faces are drawn at one size for every button, large enough for the biggest.
constexpr int kFaceSize = 160;

std::function<std::shared_ptr<engine::Sprite>(const std::string&, int)> FaceIn(const Color& c) {
  // Ignores the requested size in favour of kFaceSize. The colour is copied into both closures, as
  // the table holds the outer one long after FaceIn returns.
  return [c](const std::string& name, int) {
    return Painted(name, kFaceSize, [c](const Vector2& p) { return Face(p, c); });
  };
}

const std::map<std::string, Entry, std::less<>>& Catalogue() {
  using K = PictureKind;
  // Filled on first use with makers only, so no picture is drawn until one runs. The kind must
  // suit the art: a Tinted row needs white or grey, since the widget's colour would alter anything
  // else, and a Coloured row has to bring its own.
  static const std::map<std::string, Entry, std::less<>> table = {
      {kRoundButtonFace, {K::Tinted, FaceIn(Color::White())}},
      {"ComResources/UI/Button/Rally", {K::Coloured, FaceIn(Hex(palette::kBlue))}},
      {"ComResources/UI/Button/Arena", {K::Coloured, FaceIn(Hex(palette::kPurple))}},
      {"ComResources/UI/Card", {K::Tinted, RoundedBy(128, 40)}},
      {"ComResources/UI/Button/Buy", {K::Coloured, RoundedIn(Hex(palette::kGreen))}},
      {"ComResources/UI/Button/BuyShort", {K::Coloured, RoundedIn(Hex(palette::kGrey))}},
      {"ComResources/UI/Bar", {K::Tinted, RoundedBy(32, 12)}},
      {"ComResources/UI/Coin", {K::Coloured, [](const std::string& n, int s) { return CoinPicture(n, s); }}},
      {"ComResources/UI/Diamond", {K::Coloured, [](const std::string& n, int s) { return DiamondPicture(n, s); }}},
      {"ComResources/UI/LevelBadge", {K::Coloured, PaintedBy(LevelBadge)}},
      {"ComResources/UI/Bin", {K::Coloured, PaintedBy(Bin)}},
      {"ComResources/UI/Icon/Menu", {K::Symbol, PaintedBy(Symbol(Menu))}},
      {"ComResources/UI/Icon/Rank", {K::Symbol, PaintedBy(Symbol(Podium))}},
      {"ComResources/UI/Icon/Charts", {K::Symbol, PaintedBy(Symbol(Trophy))}},
      {"ComResources/UI/Icon/Config", {K::Symbol, PaintedBy(Symbol(Sliders))}},
      {"ComResources/UI/Icon/Vip", {K::Symbol, PaintedBy(Symbol(Crown))}},
      {"ComResources/UI/Icon/Wheel", {K::Symbol, PaintedBy(Symbol(Wheel))}},
      {"ComResources/UI/Icon/Video", {K::Symbol, PaintedBy(Symbol(Screen, PlayInScreen))}},
      {"ComResources/UI/Icon/Speed", {K::Symbol, PaintedBy(Symbol(Bolt))}},
      {"ComResources/UI/Icon/Gift", {K::Symbol, PaintedBy(Symbol(Gift, Ribbon))}},
      {"ComResources/UI/Icon/Shop", {K::Symbol, PaintedBy(Symbol(Bag))}},
      {"ComResources/UI/Icon/Settings", {K::Symbol, PaintedBy(Symbol(Gear))}},
      {"ComResources/UI/Icon/SignIn", {K::Symbol, PaintedBy(Symbol(Calendar, CalendarDays))}},
      {"ComResources/UI/Icon/Mission", {K::Symbol, PaintedBy(Symbol(Clipboard, Tick))}},
      {"ComResources/UI/Icon/Close", {K::Symbol, PaintedBy(Symbol(Cross))}},
      {"ComResources/UI/Icon/Gun", {K::Symbol, PaintedBy(Symbol(Gun))}},
      {"ComResources/UI/Icon/Play", {K::Symbol, PaintedBy(Symbol(Play))}},
      {"ComResources/UI/Icon/AirDrop", {K::Symbol, PaintedBy(Symbol(Parachute))}},
  };
  return table;
}

}  // namespace

// Checks the table without drawing or logging, so it can be asked before PictureFor.
bool HasPicture(const std::string& name) { return Catalogue().count(name) != 0; }

PictureKind KindOf(const std::string& name) {
  const auto it = Catalogue().find(name);
  // An unknown name quietly counts as Tinted, without the error PictureFor logs.
  return it == Catalogue().end() ? PictureKind::Tinted : it->second.kind;
}

WidgetPicture PictureFor(const std::string& name, int size) {
  const auto& table = Catalogue();
  const auto it = table.find(name);
  if (it == table.end()) {
    engine::Log::Error("No picture is drawn under the name \"" + name + "\"");
    // The empty result has a null sprite and kind Tinted, so callers must check the sprite before
    // using it.
    return {};
  }
  // Sizes are held between 8 and 512: 0 becomes 8 and 2000 becomes 512, which bounds the cost of
  // painting pixel by pixel.
  return {it->second.make(name, std::clamp(size, 8, 512)), it->second.kind};
}

}  // namespace content
