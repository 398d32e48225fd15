/*
 * Copies outline settings into a property block and gives it to the renderer on the first frame.
 * The values are read just then, so a field or scale changed later has no effect unless
 * OnFirstFrame runs again. The outline and inline scale factors are corrected for the object's
 * scale on the way; the offsets go through unchanged.
 */
#include "shooting/levels/SetObjsOutline.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

std::array<float, 3> SetObjsOutline::GetScall(const std::array<float, 3>& localScal) const {
  // The scaled size grows by kuandu on each axis: at 0.01, a scale of 2 gives 1.005, and 2 x 1.005
  // is 2.01. No element may be 0, as each is a divisor.
  return {kuandu / localScal[0] + 1, kuandu / localScal[1] + 1, kuandu / localScal[2] + 1};
}

void SetObjsOutline::OnFirstFrame() {
  selfRender = entity().Get<engine::Renderer>();
  engine::Renderer* renderer = selfRender.Get();
  if (!renderer) return;
  const engine::Vector3 s = transform().localScale();
  const float m = std::min({s.x, s.y, s.z});
  // Some axis then has scale 0, and real would divide by it; the renderer keeps its present
  // properties.
  if (m == 0) return;
  // The factor f on an axis of scale a becomes m (f - 1) / a + 1.
  auto real = [m](float f, float a) { return m * (f - 1) / a + 1; };
  engine::PropertyBlock block;
  // Without a texture the entry is left out, so the material's own one stays in use.
  if (mainTex) block.SetTexture("_MainTex", mainTex);
  block.SetColor("_OutLineColor", outLineColor);
  // The enum choices reach the shader as floats, so their numeric values matter: ChangeY is sent
  // as 2.
  block.SetFloat("_OnlyAdd", static_cast<float>(static_cast<int>(onlyAdd)));
  block.SetFloat("_OutLineRealScaleX", real(outLineX, s.x));
  block.SetFloat("_OutLineRealScaleY", real(outLineY, s.y));
  block.SetFloat("_OutLineRealScaleZ", real(outLineZ, s.z));
  block.SetFloat("_OutLineOffsetX", outLineOffsetX);
  block.SetFloat("_OutLineOffsetY", outLineOffsetY);
  block.SetFloat("_OutLineOffsetZ", outLineOffsetZ);
  block.SetFloat("_OpenInside", static_cast<float>(static_cast<int>(openInside)));
  block.SetFloat("_InLineRealScaleX", real(inLineX, s.x));
  block.SetFloat("_InLineRealScaleY", real(inLineY, s.y));
  block.SetFloat("_InLineRealScaleZ", real(inLineZ, s.z));
  block.SetFloat("_InLineOffsetX", inLineOffsetX);
  block.SetFloat("_InLineOffsetY", inLineOffsetY);
  block.SetFloat("_InLineOffsetZ", inLineOffsetZ);
  block.SetFloat("_OpenRotate", static_cast<float>(static_cast<int>(openRotate)));
  block.SetFloat("_RotateOffset", rotateOffset);
  renderer->SetPropertyBlock(block);
}
