#include "content/scenes/TemplateWarmup.h"

#include "engine/core/Templates.h"

namespace content {

void TemplateWarmup::Update() {
  for (size_t n = 0; n < perFrame && next_ < paths.size(); ++n) engine::Templates::Get(paths[next_++]);
}

}  // namespace content
