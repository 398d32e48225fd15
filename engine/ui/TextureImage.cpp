#include "engine/ui/TextureImage.h"

namespace engine::ui {

void TextureImage::SetTexture(const std::string& name) {
  texture_ = name;
  SetMeshDirty();
}

void TextureImage::SetUvRect(const Rect& uv) {
  uvRect_ = uv;
  SetMeshDirty();
}

void TextureImage::FillMesh(UiMesh& mesh) const {
  if (const UiTransform* ui = uiTransform()) mesh.AddRect(ui->rect(), color(), uvRect_);
}

}  // namespace engine::ui
