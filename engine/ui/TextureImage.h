#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture (by name) drawn over the rectangle through a uv rectangle.
class TextureImage : public Graphic {
 public:
  TextureImage() = default;
  TextureImage(const TextureImage&) = default;

  const std::string& texture() const { return texture_; }
  void SetTexture(const std::string& name);
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv);

 protected:
  void FillMesh(UiMesh& mesh) const override;

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
