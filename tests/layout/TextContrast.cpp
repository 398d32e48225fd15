/*
 * Measures how well each drawn text stands out by rebuilding, in software, the colour behind it.
 * ContrastFaults walks the draw list, and for a text it starts from the camera's background and
 * blends in the graphics drawn earlier, sampled at three points by DrawnAt. The outline, if there
 * is one, and then the text's own colour go on top, and ContrastRatio compares the last two
 * layers. Nothing is read back from a rendered frame, so the result depends on the meshes, tints
 * and textures the graphics hold at the time of the call.
 */
#include "tests/layout/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiGroup.h"

namespace layout_test {
namespace {

using engine::Color;

// Turns an sRGB channel into linear light, as luminance must be summed in linear values. For
// example, 0.5 becomes about 0.214.
double Channel(float c) {
  const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black gives 0.
double Luminance(const Color& c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }

// `top` drawn over `under` at top's alpha.
Color Over(const Color& top, const Color& under) {
  // The result is opaque, which holds as long as `under` is opaque too. White at alpha 0.25 over
  // black gives 0.25 in each channel.
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return Color(top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1);
}
Color Times(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

std::string Hex(const Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // Exactly "#", six digits and the closing zero; the clamp in `byte` keeps each channel to two
  // digits.
  char out[8];
  std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// Climbs from the entity to its root, putting each parent in front, so the path reads root first.
std::string PathOf(const engine::Entity& e) {
  std::string path = e.name();
  for (const engine::Transform* p = e.transform().parent(); p; p = p->parent()) path = p->entity().name() + "/" + path;
  return path;
}

// Null means there is no picture to sample, and the graphic's colour is used alone.
std::shared_ptr<engine::Texture> TextureOf(const engine::ui::Graphic& g) {
  if (const auto* image = dynamic_cast<const engine::ui::Image*>(&g))
    return image->sprite() ? image->sprite()->texture() : nullptr;
  if (const auto* raw = dynamic_cast<const engine::ui::TextureImage*>(&g)) return raw->texture();
  return nullptr;
}

// Where a sliced picture's point falls in its sprite: the borders keep their pixels, the middle
// stretches.
engine::Vector2 SlicedUv(const engine::ui::Image& image, const engine::Vector2& p) {
  // The caller must have checked that the image has a sprite.
  const engine::Sprite& sprite = *image.sprite();
  const engine::ui::Rect r = image.uiTransform()->rect();
  const engine::Vector4 border = sprite.border();
  // With a size of 200, borders of 10 and a 40-pixel sprite, 5 stays 5, 195 becomes 40 - 5 = 35,
  // and 100 becomes 10 + 90 / 180 * 20 = 20. If the borders leave no middle, the sprite's centre
  // is taken.
  auto axis = [](float d, float size, float low, float high, float pixels) {
    if (d < low) return d;
    if (d > size - high) return pixels - (size - d);
    const float middle = size - low - high;
    return middle > 0 ? low + (d - low) / middle * (pixels - low - high) : pixels * 0.5f;
  };
  const engine::PixelRect& px = sprite.rect();
  const float u = px.x + axis(p.x - r.x, r.width, border.x, border.z, px.width);
  const float v = px.y + axis(p.y - r.y, r.height, border.y, border.w, px.height);
  return {u / static_cast<float>(sprite.texture()->width()), v / static_cast<float>(sprite.texture()->height())};
}

// What the graphic draws at the world point (clear where it draws nothing).
Color DrawnAt(const engine::ui::Graphic& g, const engine::Vector3& world) {
  const engine::ui::UiTransform* ui = g.uiTransform();
  if (!ui) return Color::Clear();
  // The mesh is in the graphic's local space, so the point is brought there.
  const engine::Vector4 local = glm::inverse(ui->localToWorld()) * engine::Vector4(world, 1);
  // Scaled to nothing (a pop-up before it opens): it draws nothing.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return Color::Clear();
  const engine::Vector2 p(local.x, local.y);
  const engine::ui::UiMesh& mesh = g.mesh();
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& c = mesh.vertices[mesh.indices[i + 2]];
    const float d = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                    (c.position.x - b.position.x) * (a.position.y - c.position.y);
    // A triangle without area would divide by zero below.
    if (std::fabs(d) < 1e-6f) continue;
    // Barycentric weights: they add up to 1, and all are non-negative when the point is inside the
    // triangle.
    const float wa = ((b.position.y - c.position.y) * (p.x - c.position.x) + (c.position.x - b.position.x) * (p.y - c.position.y)) / d;
    const float wb = ((c.position.y - a.position.y) * (p.x - c.position.x) + (a.position.x - c.position.x) * (p.y - c.position.y)) / d;
    const float wc = 1 - wa - wb;
    // The small tolerance keeps a point on the edge shared by two triangles from falling between
    // them.
    if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
    Color colour(a.color.r * wa + b.color.r * wb + c.color.r * wc, a.color.g * wa + b.color.g * wb + c.color.g * wc,
                 a.color.b * wa + b.color.b * wb + c.color.b * wc, a.color.a * wa + b.color.a * wb + c.color.a * wc);
    const Color& tint = g.tint();
    colour = Times(colour, Color(tint.r, tint.g, tint.b, tint.a * engine::ui::UiGroup::EffectiveAlpha(g.entity())));
    if (const auto texture = TextureOf(g); texture && texture->width() > 0 && texture->height() > 0) {
      engine::Vector2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
      // Interpolated coordinates are replaced for sliced images, whose borders do not stretch with
      // the rest.
      if (const auto* image = dynamic_cast<const engine::ui::Image*>(&g);
          image && image->type() == engine::ui::Image::Type::Sliced && image->sprite())
        uv = SlicedUv(*image, p);
      if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return Color::Clear();
      // A coordinate of 1.0 would give the width itself, one past the last pixel, hence the clamp.
      const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture->width())), 0, texture->width() - 1);
      const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(texture->height())), 0, texture->height() - 1);
      colour = Times(colour, texture->GetPixel(x, y));
    }
    return colour;
  }
  return Color::Clear();
}

// The main camera's background, else that of the first camera found, else black. Alpha is forced
// to 1 so that blending starts from an opaque colour.
Color Ground() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) camera = engine::FindFirst<engine::Camera>();
  return camera ? Color(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1)
                : Color(0, 0, 0, 1);
}

// Any tween on the text or its entity counts, whatever it animates.
bool Fading(const engine::ui::Text& text) {
  return !engine::tween::TweensOf(&text).empty() || !engine::tween::TweensOf(&text.entity()).empty();
}

}  // namespace

// The order of the arguments does not matter. Black and white give 1.05 / 0.05 = 21.
double ContrastRatio(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> ContrastFaults() {
  std::vector<std::string> faults;
  const auto& entries = engine::ui::DrawList::Entries();
  const Color ground = Ground();
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto* text = dynamic_cast<const engine::ui::Text*>(entries[i].graphic);
    // Texts made only of spaces and line breaks draw nothing to read.
    if (!text || !text->isActiveAndEnabled() || text->text().find_first_not_of(" \n") == std::string::npos) continue;
    const Color ink = text->EffectiveColor();
    if (ink.a <= 0.01f || Fading(*text)) continue;
    const engine::ui::UiTransform* ui = text->uiTransform();
    if (!ui) continue;
    const auto corners = ui->WorldCorners();
    // A box under one unit wide or high is collapsed, like a pop-up before it opens.
    if (std::fabs(corners[2].x - corners[0].x) < 1 || std::fabs(corners[2].y - corners[0].y) < 1) continue;
    const engine::ui::Outline* outline = text->entity().Get<engine::ui::Outline>();
    if (outline && !outline->isActiveAndEnabled()) outline = nullptr;
    // The worst of three points along the text's middle line.
    double worst = 21;
    // These stay unset only if no point falls below 21, and then the text passes and they are not
    // used.
    Color worstInk, worstGround;
    for (const float f : {0.25f, 0.5f, 0.75f}) {
      const engine::Vector3 at = corners[0] + (corners[2] - corners[0]) * engine::Vector3(f, 0.5f, 0.5f);
      Color under = ground;
      // Entries before i are drawn earlier and so lie beneath the text; blending them in list
      // order keeps the later ones on top.
      for (size_t j = 0; j < i; ++j) {
        const engine::ui::Graphic* g = entries[j].graphic;
        if (dynamic_cast<const engine::ui::Text*>(g) || !g->isActiveAndEnabled()) continue;
        under = Over(DrawnAt(*g, at), under);
      }
      // The outline goes on last, as it is what touches the letters. With an edge alpha of 0.8 and
      // ink at 0.5, useGraphicAlpha gives 0.4, and the ground shows through the rest.
      if (outline) {
        Color edge = outline->effectColor();
        if (outline->useGraphicAlpha()) edge.a *= ink.a;
        under = Over(edge, under);
      }
      // Half-transparent ink is blended first, so a faint text is judged by the colour seen.
      const Color shown = Over(ink, under);
      const double ratio = ContrastRatio(shown, under);
      if (ratio < worst) {
        worst = ratio;
        worstInk = shown;
        worstGround = under;
      }
    }
    if (worst >= kMinContrast) continue;
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", worst);
    faults.push_back(PathOf(text->entity()) + " \"" + text->text() + "\" " + Hex(worstInk) + " on " +
                     (outline ? "its outline " : "") + Hex(worstGround) + ": " + ratio + ":1");
  }
  return faults;
}

}  // namespace layout_test
