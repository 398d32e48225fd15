/*
 * Keeps a scrolled list showing just the rows that fit in its view. After each update Arrange
 * stacks the rows itself or, with placeRows off, hands them to Veil, which changes only their
 * group. Both take the scroll from the list's anchored y, which SetScroll writes before arranging
 * again at once.
 */
#include "panels/ListWindow.h"

#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGroup.h"

namespace {
// Half a unit of slack, so a row that ends exactly on the view's edge shows.
constexpr float kSlack = 0.5f;
}  // namespace

bool ListWindow::Inside(int index, float pitch, float scroll, float height) {
  return InsideFrom(static_cast<float>(index) * pitch, pitch, scroll, height);
}

bool ListWindow::InsideFrom(float top, float pitch, float scroll, float height) {
  // With pitch 230, scroll 100 and height 700 the limits are 99.5 and 800.5: row 1 (230 to 460)
  // fits, while row 0 (top 0) and row 3 (bottom 920) do not.
  return top >= scroll - kSlack && top + pitch <= scroll + height + kSlack;
}

std::vector<engine::Transform*> ListWindow::Rows() const {
  std::vector<engine::Transform*> rows;
  // With no template set this is null and no child is skipped.
  const engine::Entity* skip = rowTemplate.Get();
  for (engine::Transform* child : transform().children())
    if (&child->entity() != skip) rows.push_back(child);
  return rows;
}

float ListWindow::Scroll() const { return entity().transformAs<engine::ui::UiTransform>().anchoredPosition().y; }

void ListWindow::SetScroll(float y) {
  // A coast still running would carry the list away again.
  if (engine::ui::UiTransform* window = view.Get())
    if (auto* scroll = window->entity().Get<engine::ui::ScrollView>()) scroll->StopMovement();
  auto& list = entity().transformAs<engine::ui::UiTransform>();
  list.SetAnchoredPosition({list.anchoredPosition().x, y});
  Arrange();
}

void ListWindow::Arrange() {
  auto& list = entity().transformAs<engine::ui::UiTransform>();
  const std::vector<engine::Transform*> rows = Rows();
  if (!placeRows) {
    Veil(rows);
    return;
  }
  // Hidden rows count too, so the list's height does not change as rows scroll in and out: ten
  // rows at pitch 230 make 2300.
  const float height = static_cast<float>(rows.size()) * pitch;
  if (list.sizeDelta().y != height) list.SetSizeDelta({list.sizeDelta().x, height});
  const engine::ui::UiTransform* window = view.Get();
  const float shown = window ? window->rect().height : height;
  const float scroll = list.anchoredPosition().y;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* row = dynamic_cast<engine::ui::UiTransform*>(rows[i]);
    if (!row) continue;
    // Rows run downward as negative y. A child skipped above still uses up its slot, since the
    // index counts it.
    const engine::Vector2 at(0, -static_cast<float>(i) * pitch);
    if (row->anchoredPosition() != at) row->SetAnchoredPosition(at);
    const bool inside = Inside(static_cast<int>(i), pitch, scroll, shown);
    // Arrange owns the active state of the rows it places: one switched off elsewhere comes back
    // on the next pass if it fits.
    if (row->entity().activeSelf() != inside) row->entity().SetActive(inside);
  }
}

void ListWindow::Veil(const std::vector<engine::Transform*>& rows) {
  const auto& list = entity().transformAs<engine::ui::UiTransform>();
  const engine::ui::UiTransform* window = view.Get();
  const float shown = window ? window->rect().height : list.rect().height;
  const float scroll = list.anchoredPosition().y;
  for (engine::Transform* t : rows) {
    auto* row = dynamic_cast<engine::ui::UiTransform*>(t);
    // Inactive rows stay as their owner left them.
    if (!row || !row->entity().activeSelf()) continue;
    // Turns the negative y into a distance below the list's top: y of -460 gives 460.
    const bool inside = InsideFrom(-row->anchoredPosition().y, pitch, scroll, shown);
    auto* group = row->entity().Get<engine::ui::UiGroup>();
    if (!group) group = row->entity().Add<engine::ui::UiGroup>();
    if (group->alpha() != (inside ? 1.0f : 0.0f)) group->SetAlpha(inside ? 1.0f : 0.0f);
    if (group->blocksPointer() != inside) group->SetBlocksPointer(inside);
  }
}

engine::Transform* ListWindow::CopyRow(const engine::Entity& tpl, engine::Transform& list, const std::string& name) {
  engine::Entity* row = engine::Clone(tpl, &list, false);
  if (!row) return nullptr;
  row->SetName(name);
  engine::Transform& t = row->transform();
  t.SetLocalPosition({t.localPosition().x, t.localPosition().y, 0});
  t.SetLocalScale({1, 1, 1});
  row->SetActive(true);
  return &t;
}

void ListWindow::ArrangeList(engine::Transform* list) {
  if (ListWindow* window = list ? list->entity().Get<ListWindow>() : nullptr) window->Arrange();
}

void ListWindow::ScrollList(engine::Transform* list, float y) {
  if (!list) return;
  // SetScroll also stops the coast and rearranges; a plain list just gets its new y.
  if (ListWindow* window = list->entity().Get<ListWindow>())
    window->SetScroll(y);
  else if (auto* ui = dynamic_cast<engine::ui::UiTransform*>(list))
    ui->SetAnchoredPosition({ui->anchoredPosition().x, y});
}
