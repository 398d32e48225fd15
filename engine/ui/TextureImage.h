#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture drawn over the rectangle through a uv rectangle.
class TextureImage : public Graphic {
 public:
  TextureImage() = default;
  TextureImage(const TextureImage&) = default;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv);

 protected:
  void FillMesh(UiMesh& mesh) const override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
