#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The bridge to the Android runtime. On the desktop it only logs what it would do and keeps a
// record of the calls.
class AndroidBridge {
 public:
  // A vibration pattern: alternating off and on durations in ms; repeat -1 plays it once.
  void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  // Opens the store's details page of an app.
  void OpenStorePage(const std::string& appId);

  static std::string StorePageLink(const std::string& appId);

  int vibrations() const { return vibrations_; }
  const std::vector<int64_t>& lastPattern() const { return lastPattern_; }
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }

 private:
  int vibrations_ = 0;
  std::vector<int64_t> lastPattern_;
  std::vector<std::string> openedLinks_;
};

}  // namespace engine
