#include "app/Modules.h"

#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace app {

void InstallModules(const Options& options) {
  engine::Random::SetSeed(
      options.seed ? *options.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}());
  if (options.now) engine::Clock::SetIso(*options.now);
  // The platform module takes these over once it exists: the persistent data folder and the
  // settings file are only recorded for now.
  if (options.dataDir) engine::Log::Info("data folder: " + *options.dataDir);
  if (options.settingsFile) engine::Log::Info("settings file: " + *options.settingsFile);
}

}  // namespace app
