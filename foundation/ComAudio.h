#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "foundation/AudioType.h"
#include "foundation/MonoSingleton.h"

// Sound effects and music by id. Effects play on pooled players (one pool key per id, each
// player collected 10 s of game time after it was taken); the music plays on the audio source of
// this object. The save record's MuteEffect silences both. One per scene (not kept across
// scene changes); the clip cache lives as long as it does.
class ComAudio : public MonoSingleton<ComAudio> {
 public:
  static constexpr const char* kClipFolder = "ComResources/Audio/";
  static constexpr const char* kEffectTemplate = "ComResources/Sound/EffectClip";
  static constexpr const char* kBgmTemplate = "ComResources/Sound/BgmClip";
  static constexpr float kEffectCollectSeconds = 10.0f;

  // The clip cache: a clip that was not found stays cached as null and is not looked for again.
  std::map<AudioType, std::shared_ptr<engine::AudioClip>> clipDic;
  engine::Ref<engine::Entity> effectClip;  // template of an effect player (an audio source)
  engine::Ref<engine::Entity> bgmClip;
  engine::Ref<engine::AudioSource> bgm;  // the music source
  // The effect sources used, each once.
  std::vector<engine::Ref<engine::AudioSource>> effects;
  AudioType m_AudioType = AudioType::Click;
  engine::Ref<engine::AudioSource> m_source;

  void OnCreate() override;
  // Loads one more of the registered clips a frame and has the sound output prepare it, so a
  // sound's first play (the fever's music, a break) converts nothing in its frame.
  void Update() override;

  // One effect on the scene's player; nothing when the scene has none.
  static void Play(AudioType type);

  // One effect. The transform and the index are accepted and not used.
  void PlaySound(AudioType type, engine::Transform* m_transform = nullptr, int idnex = 0);
  // Switches the music; `f` is the loop flag. NullBGM plays no clip. With MuteEffect set the
  // music stops instead.
  void ChangeBgm(AudioType type, bool f);
  void ReduceBGM();
  void AddBGM();
  std::shared_ptr<engine::AudioClip> SetDic(AudioType type);

  // The effect players of an id made so far, in the order they were made.
  std::vector<engine::Entity*> EffectPlayers(AudioType type) const;

 private:
  engine::AudioSource* MusicSource();
  // The music source when there is one (nothing is added).
  engine::AudioSource* ExistingMusicSource() const;
  // From the object pool: a free player of the key (own active flag off), else a new copy of the
  // template under this object; not activated. Collected (moved to the scene root and
  // deactivated) after `seconds`. Without a pool the same rules apply to a list of its own.
  engine::Entity* TakePlayer(const std::string& key, float seconds);

  std::map<std::string, std::vector<engine::Ref<engine::Entity>>> pool_;
  int nextToPrepare_ = 0;  // the next AudioType to load and prepare
};
