#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

// Installs the engine's services for a run: seed, wall clock, and the platform services from
// the settings (assets/settings.json, --settings, --set, --data-dir). The one place where
// engine modules are plugged into the runtime. False (the reason logged) when the settings
// cannot be used.
bool InstallModules(engine::Runtime& runtime, const Options& options, const std::vector<std::string>& args,
                    std::string* error = nullptr);
// Stops what InstallModules started; before the runtime goes.
void UninstallModules();

}  // namespace app
