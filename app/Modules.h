#pragma once

#include "app/Options.h"

namespace app {

// Installs the engine's services for a run (seed, wall clock, folders); the one place where
// engine modules are plugged into the runtime.
void InstallModules(const Options& options);

}  // namespace app
