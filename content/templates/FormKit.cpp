/*
 * Assembles input widgets from plain nodes, fills and labels, and hands back the control for the
 * caller to wire up. Each builder makes the outer node first, adds the control to it, then creates
 * the inner parts and gives the control those it has to drive. Inner sizes are worked out from the
 * widget's own size, so a widget that is too small gets parts of zero or negative size. The
 * entities belong to the UI tree, and the returned references and pointers only point into it.
 */
#include "content/templates/FormKit.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/templates/ListPageKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace content::FormKit {
namespace {
using namespace palette;

constexpr const char* kTick = "ComResources/UI/FormTick";
constexpr const char* kArrow = "ComResources/UI/FormArrow";

// Sets only name, position and size. The sums in Check and Choice count the position from the
// middle of the parent.
kit::Placement Inner(const std::string& name, const engine::Vector2& position, const engine::Vector2& size) {
  kit::Placement p;
  p.name = name;
  p.position = position;
  p.size = size;
  return p;
}

// A rounded face in the palette colour `rgb`, one picture a colour.
std::shared_ptr<engine::Sprite> Face(unsigned rgb) { return ListPageKit::Rounded(FormFaceName(rgb), Hex(rgb)); }

std::shared_ptr<engine::Sprite> ArrowPicture() { return PictureNamed(kArrow); }

// An empty key leaves the label blank, for text that is filled in later, such as typed input or
// the chosen option.
engine::ui::Text& Words(UiTransform& parent, const std::string& name, const engine::Vector2& position,
                        const engine::Vector2& size, unsigned color, const std::string& key, bool outline) {
  engine::ui::Text& text = kit::Label(parent, Inner(name, position, size), 44, Hex(color), {}, outline);
  if (!key.empty()) kit::Localise(text, key);
  return text;
}

}  // namespace

std::shared_ptr<engine::Sprite> TickPicture() { return PictureNamed(kTick); }

engine::ui::Button& Button(UiTransform& parent, const kit::Placement& at, unsigned color, const std::string& key) {
  return ListPageKit::Tab(parent, at, Face(color), key);
}

engine::ui::TextField& Field(UiTransform& parent, const kit::Placement& at, const std::string& placeholderKey,
                             engine::ui::TextField::ContentType type, int characterLimit) {
  UiTransform& box = kit::Node(&parent, at);
  kit::Fill(box, Hex(kWhite), Face(kMist));
  auto* field = box.entity().Add<engine::ui::TextField>();
  field->SetContentType(type);
  field->SetCharacterLimit(characterLimit);
  // Leaves 20 at each side and 12 above and below. Text and placeholder share this rectangle, so
  // they start at the same spot.
  const engine::Vector2 inside = at.size - engine::Vector2(40, 24);
  field->SetTextComponent(&Words(box, "Text", {0, 0}, inside, kInk, "", false));
  field->SetPlaceholder(&Words(box, "Placeholder", {0, 0}, inside, kViolet, placeholderKey, false));
  return *field;
}

// Both faces are left active here, so the caller must switch one of them off to match the
// setting's value.
Switch OnOff(UiTransform& parent, const kit::Placement& at) {
  Switch out;
  UiTransform& button = kit::Node(&parent, at);
  kit::Fill(button, Hex(kWhite), Face(kGrey));
  out.button = button.entity().Add<engine::ui::Button>();
  const engine::Vector2 caption = at.size - engine::Vector2(30, 24);
  // The button itself is grey and "On" is a green cover over it, so hiding "On" brings the grey
  // back. The cover is kept out of hit testing so that presses reach the button.
  UiTransform& on = kit::Stretch(&button, "On");
  kit::Fill(on, Hex(kWhite), Face(kGreen)).SetHitTestable(false);
  Words(on, "Text", {0, 0}, caption, kWhite, "Setting_On", true);
  UiTransform& off = kit::Stretch(&button, "Off");
  Words(off, "Text", {0, 0}, caption, kWhite, "Setting_Off", true);
  out.on = &on.entity();
  out.off = &off.entity();
  return out;
}

engine::ui::Toggle& Check(UiTransform& parent, const kit::Placement& at, const std::string& key) {
  UiTransform& row = kit::Node(&parent, at);
  kit::Fill(row, Hex(kWhite), Face(kMist));
  auto* toggle = row.entity().Add<engine::ui::Toggle>();
  // The box follows the row's height up to 100, so the row must be higher than 30. An 800 by 120
  // row gets a box of 90 spanning 285 to 375 from the centre and a label spanning -370 to 260.
  const float box = std::min(at.size.y - 30, 100.0f);
  Words(row, "Label", {-box * 0.5f - 10, 0}, {at.size.x - box - 80, at.size.y - 24}, kInk, key, false);
  UiTransform& frame = kit::Node(&row, Inner("Box", {at.size.x * 0.5f - box * 0.5f - 25, 0}, {box, box}));
  kit::Fill(frame, Hex(kWhite), Face(kWhite)).SetHitTestable(false);
  UiTransform& mark = kit::Stretch(&frame, "Checkmark");
  auto& tick = kit::Fill(mark, Hex(kWhite), TickPicture(), false);
  tick.SetHitTestable(false);
  // The toggle gets the tick alone as its graphic, so the white frame stays visible when the row
  // is off.
  toggle->SetGraphic(&tick);
  return *toggle;
}

engine::ui::Dropdown& Choice(UiTransform& parent, const kit::Placement& at, UiTransform& listParent,
                             const kit::Placement& area, float pitch) {
  UiTransform& face = kit::Node(&parent, at);
  kit::Fill(face, Hex(kWhite), Face(kMist));
  auto* dropdown = face.entity().Add<engine::ui::Dropdown>();
  const float arrow = 48;
  // Keeps the caption clear of the arrow: at a width of 600 it spans -275 to 207 and the arrow 227
  // to 275.
  dropdown->SetCaptionText(
      &Words(face, "Label", {-arrow * 0.5f - 10, 0}, {at.size.x - arrow - 70, at.size.y - 24}, kInk, "", false));
  kit::Picture(face, Inner("Arrow", {at.size.x * 0.5f - arrow * 0.5f - 25, 0}, {arrow, arrow * 2 / 3}), ArrowPicture());

  ListPageKit::Page page = ListPageKit::ScrollPage<engine::ui::ScrollView>(listParent, area, pitch);
  // Opaque: the list stands over the rows of the panel while it is open.
  if (auto* backing = page.page->entity().Get<engine::ui::Image>()) backing->SetColor(Hex(kMist));
  // One row serves as the pattern for the options. It is 10 lower than the pitch, which leaves a
  // gap between rows, and its text is 24 lower still, so the pitch must be more than 34.
  UiTransform& item = ListPageKit::Row(*page.list, Inner("Item", {0, 0}, {area.size.x - 40, pitch - 10}));
  auto* option = item.entity().Add<engine::ui::Toggle>();
  UiTransform& chosen = kit::Stretch(&item, "On");
  auto& mark = kit::Fill(chosen, Hex(kGold, 0.5f), Face(kWhite));
  mark.SetHitTestable(false);
  option->SetGraphic(&mark);
  Words(item, "Text", {0, 0}, {area.size.x - 100, pitch - 34}, kInk, "", false);
  // The scroll window and the dropdown must be given the same row entity, as one lays out the rows
  // that the other fills.
  page.window->rowTemplate = &item.entity();
  dropdown->SetList(&page.page->entity(), &item.entity());
  return *dropdown;
}

}  // namespace content::FormKit
