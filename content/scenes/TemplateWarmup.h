#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace content {

// Builds the templates of `paths`, `perFrame` a frame, so the pictures they register are known
// (and a window uploads them) and the scene that clones them does not build them in its first
// frame. A template builds the same whenever it is first asked for: it runs no hooks, reads no
// save and draws nothing at random; the pace is by frame count alone, as headless.
class TemplateWarmup : public engine::Component {
 public:
  std::vector<std::string> paths;
  size_t perFrame = 1;
  // Then, one a frame, templates whose mesh colliders get their triangle trees built (the
  // simulation builds one on a copy's first step otherwise; copies share it).
  std::vector<std::string> treePaths;
  void Update() override;

 private:
  size_t next_ = 0;
  size_t nextTree_ = 0;
};

}  // namespace content
