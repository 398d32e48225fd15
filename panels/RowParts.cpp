/*
 * Finds pieces of a list row by child path and changes them, with null standing for a missing
 * piece. The typed getters go through Part, which logs a failed lookup, and the setters by path go
 * through those helpers and skip a null, so a caller can set a piece without testing for it first.
 * Shown is the exception: it asks the row directly, so a mere question about a missing piece logs
 * nothing.
 */
#include "panels/RowParts.h"

#include "engine/core/Log.h"
#include "foundation/PanelManager.h"

engine::Transform* RowParts::Part(engine::Transform& row, std::string_view path) {
  engine::Transform* part = row.Child(path);
  if (!part) engine::Log::Error("RowParts: " + row.entity().name() + " has no part " + std::string(path));
  return part;
}

engine::ui::Text* RowParts::Text(engine::Transform& row, std::string_view path) {
  engine::Transform* part = Part(row, path);
  // Null has two causes here: the child is missing, which Part has logged, or it has no Text,
  // which is not logged.
  return part ? part->entity().Get<engine::ui::Text>() : nullptr;
}

engine::ui::Image* RowParts::Image(engine::Transform& row, std::string_view path) {
  engine::Transform* part = Part(row, path);
  return part ? part->entity().Get<engine::ui::Image>() : nullptr;
}

engine::ui::Button* RowParts::Button(engine::Transform& row, std::string_view path) {
  engine::Transform* part = Part(row, path);
  return part ? part->entity().Get<engine::ui::Button>() : nullptr;
}

void RowParts::SetText(engine::Transform& row, std::string_view path, const std::string& text) {
  if (engine::ui::Text* t = Text(row, path)) t->SetText(text);
}

void RowParts::SetSprite(engine::Transform& row, std::string_view path, std::shared_ptr<engine::Sprite> sprite) {
  if (engine::ui::Image* image = Image(row, path)) image->SetSprite(std::move(sprite));
}

void RowParts::SetButtonSprite(engine::ui::Button* button, std::shared_ptr<engine::Sprite> sprite) {
  if (!button) return;
  if (auto* image = button->entity().Get<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

void RowParts::Show(engine::Transform& row, std::string_view path, bool on) {
  // SetActive is called only when the part's own flag differs, so a repeated call with the same
  // value changes nothing.
  if (engine::Transform* part = Part(row, path); part && part->entity().activeSelf() != on) part->entity().SetActive(on);
}

bool RowParts::Shown(engine::Transform& row, std::string_view path) {
  engine::Transform* part = row.Child(path);
  return part && part->entity().activeSelf();
}

std::string RowParts::Localised(const std::string& key) {
  const PanelManager* panels = PanelManager::instance.Get();
  return panels ? panels->GetStrLanguage(key) : key;
}
