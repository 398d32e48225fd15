#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

// Outline parameters for its renderer's outline material, set in a per-renderer property block
// (the shared material is left alone). The scale factors are corrected for a non-uniform scale so
// the line is equally thick on every axis.
class SetObjsOutline : public engine::Component {
 public:
  enum class IndexThree : int {
    Close = 0,
    ChangeX = 1,
    ChangeY = 2,
    ChangeZ = 3,
    ChangeXZ = 4,
    ChangeXY = 5,
    ChangeYZ = 6
  };
  enum class IndexTwo : int { Close = 0, Open = 1 };

  engine::Ref<engine::Renderer> selfRender;
  std::shared_ptr<engine::Texture> mainTex;
  engine::Color mainColor = engine::Color::White();
  engine::Color outLineColor = engine::Color::Black();
  IndexThree onlyAdd = IndexThree::Close;
  float outLineX = 0, outLineY = 0, outLineZ = 0;
  float outLineOffsetX = 0, outLineOffsetY = 0, outLineOffsetZ = 0;
  IndexTwo openInside = IndexTwo::Close;
  float inLineX = 0, inLineY = 0, inLineZ = 0;
  float inLineOffsetX = 0, inLineOffsetY = 0, inLineOffsetZ = 0;
  IndexThree openRotate = IndexThree::Close;
  float rotateOffset = 0;
  float initScaleX = 0, initScaleY = 0, initScaleZ = 0;
  bool needReCalculate = false;
  float kuandu = 0.01f;

  // Element i: kuandu / localScal[i] + 1.
  std::array<float, 3> GetScall(const std::array<float, 3>& localScal) const;

  void OnFirstFrame() override;
};
