#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace bench {

// The game's services on `rt` as the runner starts them headless: render, audio and UI
// providers, tweens, the platform on `dataDir` with scripted HTTP, every scene and template.
void StartGame(engine::Runtime& rt, const std::filesystem::path& dataDir);
// Quits the game started by StartGame and clears the statics it filled.
void StopGame(engine::Runtime& rt);

// Leaves a home-screen bench: an empty scene replaces "demo", then the board's services, the
// event centres and the record are cleared for the next bench.
void LeaveHome(engine::Runtime& rt);

}  // namespace bench
