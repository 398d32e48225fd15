#pragma once

#include <chrono>

#include "app/Backend.h"

namespace app {

// No window: frames are simulated; without --fast they are paced at the frame length.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(bool fast) : fast_(fast) {}
  const char* name() const override { return "headless"; }
  void EndFrame(float frameSeconds) override;
  bool Screenshot(const std::string& file) override;

 private:
  bool fast_;
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace app
