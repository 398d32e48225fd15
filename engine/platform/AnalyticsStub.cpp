/*
 * Stores the start parameters and logs them with the key masked.
 */
#include "engine/platform/AnalyticsStub.h"

#include "engine/core/Log.h"

namespace engine {

void AnalyticsStub::Start(const Secret& devKey, const std::string& callbackObject) {
  // Kept apart from devKey_ for startedWithSetKey() to compare.
  startKey_ = devKey;
  callbackObject_ = callbackObject;
  started_ = true;
  Log::Info("Analytics: started for app \"" + appId_ + "\" (callbacks to \"" + callbackObject + "\", key " +
            devKey.masked() + ")");
}

}  // namespace engine
