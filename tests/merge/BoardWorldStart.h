#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"
#include "merge/ComposeGameController.h"

namespace merge_test {

// What every board world starts from (every game global is already reset around each test): the
// UI and asset providers installed, the shipped assets, seeded random numbers, a first-run save
// record that reads nothing from disk; the log kept quiet.
inline void StartBoardWorld(engine::Runtime& rt, engine::LogCapture& log, uint64_t seed) {
  log.SetQuiet(true);
  engine::ui::Install(rt);
  engine::InstallRenderAssetProviders();
  engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
  engine::Random::SetSeed(seed);
  SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
}

}  // namespace merge_test
