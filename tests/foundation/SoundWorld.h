#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "foundation/AudioType.h"
#include "foundation/ComAudio.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"

// A runtime whose sound goes to a recording backend, with clips for the ids asked for and the
// effect player template registered, and a fresh save record with sound and logging on.
struct SoundWorld {
  engine::Runtime rt;
  std::shared_ptr<engine::NullAudioBackend> out = std::make_shared<engine::NullAudioBackend>();

  explicit SoundWorld(const std::vector<AudioType>& clips = {AudioType::Click, AudioType::Drop, AudioType::Error,
                                                             AudioType::GameBgm, AudioType::FeverBGM},
                      bool effectTemplate = true) {
    engine::Audio::SetBackend(out);
    engine::InstallAudioAssetProviders();
    engine::AudioClipRegistry::Clear();
    for (AudioType type : clips) {
      std::vector<float> samples(2000, 0.25f);
      engine::AudioClipRegistry::Register(ComAudio::kClipFolder + NameOf(type),
                                          std::make_shared<engine::AudioClip>(NameOf(type), samples, 1000, 1));
    }
    if (effectTemplate)
      engine::Templates::Register(ComAudio::kEffectTemplate, [] {
        engine::Entity* e = engine::Entity::Create("EffectClip");
        e->Add<engine::AudioSource>();
        return e;
      });
    GameGlobals::ResetAll();  // a world made twice in one test starts afresh each time
    SaveDataCom& save = SaveDataCom::Instance();
    save.MuteEffect = false;
    save.EffectVolume = 0.8f;
    save.BgmVolume = 0.6f;
  }
  ~SoundWorld() {
    engine::Templates::UnregisterAll();
    engine::AudioClipRegistry::Clear();
    GameGlobals::ResetAll();
    engine::Audio::SetBackend(nullptr);
  }
};
