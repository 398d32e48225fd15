/*
 * Draws a texture as one rectangle, marking the mesh dirty when the texture or its uv changes.
 */
#include "engine/ui/TextureImage.h"

namespace engine::ui {

void TextureImage::SetTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  SetMeshDirty();
}

void TextureImage::SetUvRect(const Rect& uv) {
  uvRect_ = uv;
  SetMeshDirty();
}

void TextureImage::FillMesh(UiMesh& mesh) const {
  // Without a UiTransform nothing is added.
  if (const UiTransform* ui = uiTransform()) mesh.AddRect(ui->rect(), color(), uvRect_);
}

}  // namespace engine::ui
