/*
 * Turns vibration and store-page requests into log lines and records that callers can read back.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

namespace engine {

void AndroidBridge::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  ++vibrations_;
  // Only the latest pattern is kept, while vibrations_ counts the calls.
  lastPattern_ = pattern;
  std::string text;
  for (int64_t ms : pattern) text += (text.empty() ? "" : ", ") + std::to_string(ms);
  Log::Info("Android bridge: would vibrate [" + text + "] repeat " + std::to_string(repeat));
}

std::string AndroidBridge::StorePageLink(const std::string& appId) {
  // The id is encoded so that it stays one query value.
  return "market://details?id=" + HttpClient::EncodeFormComponent(appId);
}

void AndroidBridge::OpenStorePage(const std::string& appId) {
  const std::string link = StorePageLink(appId);
  openedLinks_.push_back(link);
  Log::Info("Android bridge: would open " + link);
}

}  // namespace engine
