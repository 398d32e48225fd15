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
  // The focus and pause hooks as a window's would run them; the end asks the runtime to quit.
  bool AppEvent(engine::backends::AppLifecycle::Event event) override;

 private:
  bool fast_;
  engine::backends::AppLifecycle life_;
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace app
