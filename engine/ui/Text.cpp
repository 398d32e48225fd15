/*
 * Stores the text settings and marks the mesh dirty when one is set, adding no geometry of its
 * own.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

void Text::SetText(const std::string& text) {
  // Setting the same string again costs no rebuild; the other setters here mark the mesh dirty
  // even for an equal value.
  if (text == text_) return;
  text_ = text;
  SetMeshDirty();
}
void Text::SetFont(const std::string& name) {
  font_ = name;
  SetMeshDirty();
}
void Text::SetFontSize(int size) {
  fontSize_ = std::max(0, size);
  SetMeshDirty();
}
void Text::SetStyle(FontStyle style) {
  style_ = style;
  SetMeshDirty();
}
void Text::SetAlignment(TextAnchor alignment) {
  alignment_ = alignment;
  SetMeshDirty();
}
void Text::SetBestFit(bool on) {
  bestFit_ = on;
  SetMeshDirty();
}
void Text::SetMinSize(int size) {
  minSize_ = std::max(0, size);
  SetMeshDirty();
}
void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  SetMeshDirty();
}

void Text::FillMesh(UiMesh& /*mesh*/) const {}

}  // namespace engine::ui
