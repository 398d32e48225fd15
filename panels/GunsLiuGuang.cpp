/*
 * Copies this component's four values into the materials of the renderers it finds, a single time,
 * so later changes to the fields don't reach them.
 */
#include "panels/GunsLiuGuang.h"

#include "engine/core/Entity.h"
#include "engine/render/Material.h"

void GunsLiuGuang::OnFirstFrame() {
  for (engine::Renderer* r : entity().GetAllInChildren<engine::Renderer>(true)) {
    rs.emplace_back(r);
    for (const auto& m : r->materials()) {
      if (!m) continue;
      m->SetFloat("_Width", width);
      m->SetFloat("_IntervalTimes", intervalTime);
      m->SetFloat("_OffestX", offestX);
      m->SetFloat("_LoopUseTime", loopOnecTime);
    }
  }
}
