#include "app/Modules.h"

#include <random>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/backends/Window.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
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
  // Headless, ads complete over the next frames; in the window they count down.
  const bool headless = options.headless || !engine::backends::Window::DisplayAvailable();
  return engine::Platform::StartFromCommandLine(runtime, args, defaults, headless) != nullptr;
}

void UninstallModules() { engine::Platform::Stop(); }

}  // namespace app
