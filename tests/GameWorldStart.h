#pragma once

// What every test world of the whole game does first: the running game's start before its first
// scene, on a data folder of the test's own, and the save a later scene reads.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"

namespace test_support {

// A test world's settings: its own data folder, HTTP answered by script (nothing leaves the test).
inline engine::PlatformSettings WorldSettings(const std::filesystem::path& dataDir) {
  engine::PlatformSettings settings;
  settings.dataDir = dataDir.string();
  settings.http = "scripted";
  return settings;
}

// The asset providers, the UI and tween modules, the platform and the game's content, as the
// front end starts them.
inline engine::Platform& StartGame(engine::Runtime& rt, const engine::PlatformSettings& settings) {
  engine::InstallRenderAssetProviders();
  engine::InstallAudioAssetProviders();
  engine::ui::Install(rt);
  engine::tween::Install(rt);
  engine::Platform& platform = engine::Platform::Start(rt, settings);
  content::RegisterAll();
  return platform;
}

// Writes a save past the first-run guide, changed by `change`, for the next scene to read.
inline void WritePastGuideSave(const std::filesystem::path& dataDir, const std::function<void(SaveDataCom&)>& change) {
  std::filesystem::create_directories(dataDir / "ComData");
  SaveManagerCom::InstallLoader();
  SaveDataCom& save = SaveDataCom::Instance();
  save = SaveDataCom::GetDefaultSaveData();
  save.HaveComputeEnterGame = true;
  change(save);
  ASSERT_TRUE(SaveManagerCom::Save());
  SaveDataCom::DropInstance();
}

}  // namespace test_support
