#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace content {

// Builds the templates of `paths`, one a frame, so the pictures they register are known (and a
// window uploads them) before the scene that clones them becomes active. A template builds the
// same whenever it is first asked for: it runs no hooks and reads no save.
class TemplateWarmup : public engine::Component {
 public:
  std::vector<std::string> paths;
  void Update() override;

 private:
  size_t next_ = 0;
};

}  // namespace content
