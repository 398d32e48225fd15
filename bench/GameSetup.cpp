/*
 * Sets up and tears down process-wide state around a bench, so that one bench's save record and
 * listeners do not reach the next. StartGame pairs with StopGame, while LeaveHome clears less and
 * neither quits the runtime nor stops the platform.
 */
#include "bench/GameSetup.h"

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"

namespace bench {

void StartGame(engine::Runtime& rt, const std::filesystem::path& dataDir) {
  SaveDataCom::DropInstance();
  engine::InstallRenderAssetProviders();
  engine::InstallAudioAssetProviders();
  engine::ui::Install(rt);
  engine::tween::Install(rt);
  engine::PlatformSettings settings;
  settings.dataDir = dataDir.string();
  settings.http = "scripted";
  engine::Platform::Start(rt, settings);
  content::RegisterAll();
}

void StopGame(engine::Runtime& rt) {
  rt.Quit();
  engine::Platform::Stop();
  SaveDataCom::DropInstance();
  EventCenter::Clear();
  ComEventCenter::Clear();
}

void LeaveHome(engine::Runtime& rt) {
  engine::Scenes::Register("empty", [] {});
  engine::Scenes::Load("empty");
  // The scene switch happens inside a step, so this frame has to run before the services behind
  // the home screen are reset.
  rt.StepFrames(1);
  BoardServices::Reset();
  ComEventCenter::Clear();
  SaveDataCom::DropInstance();
}

}  // namespace bench
