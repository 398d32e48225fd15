#include "content/scenes/TemplateWarmup.h"

#include "engine/core/Templates.h"

namespace content {

void TemplateWarmup::Update() {
  if (next_ < paths.size()) engine::Templates::Get(paths[next_++]);
}

}  // namespace content
