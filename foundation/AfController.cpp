/*
 * Copies the developer key and app id from the platform settings, gives both to analytics, then
 * starts it; before the platform has started it does nothing.
 */
#include "foundation/AfController.h"

#include "engine/core/Entity.h"
#include "engine/platform/Platform.h"

void AfController::OnFirstFrame() {
  if (!engine::Platform::Started()) return;
  engine::Platform& platform = engine::Platform::Get();
  devKey = platform.settings().analyticsDevKey;
  appId = platform.settings().appId;
  engine::AnalyticsStub& analytics = platform.analytics();
  analytics.SetDevKey(devKey);
  analytics.SetAppId(appId);
  analytics.Start(devKey, entity().name());
}
