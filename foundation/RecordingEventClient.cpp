/*
 * Stores each pass report before logging it, then shows the notice if a NotifiManager exists;
 * without one the report is still kept.
 */
#include "foundation/RecordingEventClient.h"

#include "engine/core/Log.h"
#include "foundation/NotifiManager.h"

void RecordingEventClient::LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) {
  passes.push_back(Pass{lvType, levelIndex, isBoss, scoreGet});
  engine::Log::Info("EventClient: no server, kept LevelPassEvent " + lvType);
  if (NotifiManager* banner = NotifiManager::instance.Get()) banner->ShowNotice();
}
