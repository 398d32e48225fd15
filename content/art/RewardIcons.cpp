/*
 * Describes each icon as a function from a point to a colour and a signed distance, which Painted
 * turns into pixels; the hand instead comes from HandPointer. Points run from -1 to 1 with y up,
 * so one description serves every size. Shapes are joined by taking the smaller distance and cut
 * by taking the larger with the cutter negated.
 */
#include "content/art/RewardIcons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/Markers.h"
#include "content/art/Palette.h"

namespace content {
namespace {
using engine::Color;
using engine::Vector2;

constexpr int kIconSize = kRewardIconSize;

// Gives each size its own name, so that two sizes of an icon do not share one registration: side
// 64 appends "64", the standard side appends nothing.
std::string Sized(const std::string& name, int size) {
  return size == kRewardIconSize ? name : name + std::to_string(size);
}
}  // namespace

std::shared_ptr<engine::Sprite> VideoIcon(int size) {
  return Painted(Sized("ComResources/UI/VideoIcon", size), size, [](const Vector2& p) {
    static const std::vector<Vector2> kLens = {{0.38f, -0.02f}, {0.92f, 0.26f}, {0.92f, -0.62f}, {0.38f, -0.34f}};
    static const std::vector<Vector2> kPlay = {{-0.5f, 0.02f}, {-0.5f, -0.38f}, {-0.12f, -0.18f}};
    const float body = BoxDistance(p, {-0.3f, -0.18f}, {0.62f, 0.4f}, 0.12f);
    const float reels = std::min(CircleDistance(p, {-0.58f, 0.5f}, 0.27f), CircleDistance(p, {0.02f, 0.5f}, 0.27f));
    // The negated play mark is cut from the body alone, before the reels and lens are joined. At
    // (-0.4, -0.18) the mark's distance is -0.1, so the result is +0.1, outside, and the pixel is
    // clear.
    const float d = std::min({std::max(body, -PolygonDistance(kPlay, p)), reels, PolygonDistance(kLens, p)});
    return Shade{Color::White(), d};
  });
}

std::shared_ptr<engine::Sprite> FreeGiftIcon(int size) {
  return Painted(Sized("ComResources/UI/FreeGift", size), size, [](const Vector2& p) {
    const float box = BoxDistance(p, {0, -0.36f}, {0.72f, 0.52f}, 0.08f);
    const float lid = BoxDistance(p, {0, 0.26f}, {0.86f, 0.16f}, 0.06f);
    // The bow: two loops over the lid.
    const float loops = std::min(std::fabs(CircleDistance(p, {-0.26f, 0.6f}, 0.18f)) - 0.07f,
                                 std::fabs(CircleDistance(p, {0.26f, 0.6f}, 0.18f)) - 0.07f);
    const float d = std::min({box, lid, loops});
    // Later lines override earlier ones: gold for box and lid, then white for ribbon and bow, then
    // the light edge. The bow reaches down to 0.35 and the lid up to 0.42, so the light edge wins
    // where they meet.
    Color c = lid < 0 && box >= 0 ? Hex(palette::kGold) : Hex(palette::kDarkGold);
    if (box < 0) c = Hex(palette::kGold);
    if (std::fabs(p.x) < 0.12f || loops < 0) c = Color::White();
    // A light edge under the lid.
    if (lid < 0 && p.y > 0.34f && std::fabs(p.x) >= 0.12f) c = Color::Lerp(Hex(palette::kGold), Color::White(), 0.35f);
    return Shade{c, d};
  });
}

std::shared_ptr<engine::Sprite> PointingHand() {
  const std::string path = "ComResources/UI/GuideFinger";
  // The lambda refers to the local path, so it is valid only while this call runs.
  return Registered(path, [&] { return HandPointer(path, kIconSize, Color::White(), Hex(palette::kInk)); });
}

std::shared_ptr<engine::Sprite> PrizeCard() {
  // White with a lighter top and a rim the tint darkens less: read as the prize's colour.
  auto sprite = Painted("ComResources/UI/PrizeCard", 192, [](const Vector2& p) {
      const float d = BoxDistance(p, {0, 0}, {0.97f, 0.97f}, 0.3f);
      Color c = Color(0.86f, 0.86f, 0.86f, 1);
      // The rim is 0.1 of the half size, about 9.6 pixels of the 192.
      if (d > -0.1f) c = Color::White();
      else if (p.y > 0.25f) c = Color(0.95f, 0.95f, 0.95f, 1);
      return Shade{c, d};
  });
  // The corner ends about 32 pixels in (0.03 inset plus 0.3 radius, times 96), so a border of 40
  // holds it whole and stretching leaves the rounding unchanged.
  sprite->SetBorder({40, 40, 40, 40});
  return sprite;
}

std::shared_ptr<engine::Sprite> RisingArrow() {
  return Painted("ComResources/UI/RisingArrow", kIconSize, [](const Vector2& p) {
    static const std::vector<Vector2> kArrow = {{0, 0.9f},      {0.7f, 0.12f},   {0.26f, 0.12f}, {0.26f, -0.88f},
                                                {-0.26f, -0.88f}, {-0.26f, 0.12f}, {-0.7f, 0.12f}};
    const float d = PolygonDistance(kArrow, p);
    // The distance is negative inside, so the white band is the outer 0.12 of the arrow, under
    // eight pixels at side 128.
    return Shade{d > -0.12f ? Color::White() : Hex(palette::kGreen), d};
  });
}

}  // namespace content
