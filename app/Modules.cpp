#include "app/Modules.h"

#include <random>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/backends/SceneRenderer.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderDump.h"
#include "engine/render/TexturePaint.h"
#include "engine/render/TexturePainter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"

namespace app {

bool InstallModules(engine::Runtime& runtime, const Options& options, const std::vector<std::string>& args,
                    std::string* error) {
  engine::Random::SetSeed(
      options.seed ? *options.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}());
  if (options.now) engine::Clock::SetIso(*options.now);
  engine::InstallRenderAssetProviders();
  engine::InstallAudioAssetProviders();
  engine::RegisterRenderDumpFields();
  engine::ui::Install(runtime);
  engine::tween::Install(runtime);
  const std::string defaults = (engine::Assets::Root() / "settings.json").string();
  engine::Platform* platform = engine::Platform::StartFromCommandLine(runtime, args, defaults, error);
  if (!platform) return false;
  // Saves and preferences reach the disk on a thread of their own: a frame never waits for it.
  platform->WriteInBackground(runtime);
  // From here on only the player's messages reach the console unless the log setting is on;
  // the game manager's debug switch may turn it on later.
  engine::Log::SetEnabled(platform->settings().log);
  // The engine reads no environment: its tracing switches come from the settings.
  const engine::PlatformSettings::Trace& trace = platform->settings().trace;
  engine::TexturePaint::SetLog(trace.paintLog);
  engine::TexturePainter::SetDefaultThreads(trace.paintThreads);
  engine::backends::SceneRenderer::SetTracingDraws(trace.draws);
  // A crash from here on leaves a report in the data folder; one left by the run before is told.
  if (auto earlier = engine::CrashReporter::TakeEarlierReport(platform->dataFolder()))
    engine::Log::User(engine::LogLevel::Warning,
                      "The last run ended in a crash. Its report is " + earlier->string() + ".");
  engine::CrashReporter::Install(platform->dataFolder());
  return true;
}

void UninstallModules() {
  engine::CrashReporter::Uninstall();
  engine::Platform::Stop();
}

}  // namespace app
