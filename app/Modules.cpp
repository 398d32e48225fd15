#include "app/Modules.h"

#include <random>

#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderDump.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"

namespace app {

bool InstallModules(engine::Runtime& runtime, const Options& options, const std::vector<std::string>& args) {
  engine::Random::SetSeed(
      options.seed ? *options.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}());
  if (options.now) engine::Clock::SetIso(*options.now);
  engine::InstallRenderAssetProviders();
  engine::InstallAudioAssetProviders();
  engine::RegisterRenderDumpFields();
  engine::ui::Install(runtime);
  engine::tween::Install(runtime);
  const std::string defaults = (engine::Assets::Root() / "settings.json").string();
  // Only the headless front end exists so far: ads complete over the next frames.
  return engine::Platform::StartFromCommandLine(runtime, args, defaults, true) != nullptr;
}

void UninstallModules() { engine::Platform::Stop(); }

}  // namespace app
