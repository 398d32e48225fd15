/*
 * Plays effects and music by turning an AudioType into a clip through SetDic, the cache both
 * share. An effect goes from Play to PlaySound, which takes a player from the scene's ObjectPool
 * or, without one, from pool_, then sets up and starts its source. Music stays on a single source
 * that ChangeBgm finds or adds. Meanwhile Update fills the cache ahead of need. Mute and volume
 * are read from the save record on each call, so a changed setting does not reach sounds already
 * playing.
 */
#include "foundation/ComAudio.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/ObjectPool.h"
#include "foundation/SaveDataCom.h"

void ComAudio::OnCreate() {
  MonoSingleton<ComAudio>::OnCreate();
  effects.clear();
  // A missing template leaves effectClip unset; TakePlayer reports it when a sound is asked for.
  if (auto t = engine::Assets::Load<engine::Entity>(kEffectTemplate)) effectClip = t.get();
  if (auto t = engine::Assets::Load<engine::Entity>(kBgmTemplate)) bgmClip = t.get();
}

void ComAudio::Update() {
  if (nextToPrepare_ >= kAudioTypeCount) return;
  // The counter moves on before the checks, so an id without a registered clip uses up its frame
  // and is not tried again here.
  const auto type = static_cast<AudioType>(nextToPrepare_++);
  // Only clips the game registered: a missing one is looked up (and reported) when it plays.
  if (!engine::AudioClipRegistry::Contains(kClipFolder + NameOf(type))) return;
  if (std::shared_ptr<engine::AudioClip> clip = SetDic(type)) engine::Audio::backend().Prepare(clip);
}

std::shared_ptr<engine::AudioClip> ComAudio::SetDic(AudioType type) {
  auto it = clipDic.find(type);
  // The search comes first because emplace alone would run the asset load on every call, even for
  // a cached id.
  if (it == clipDic.end())
    it = clipDic.emplace(type, engine::Assets::Load<engine::AudioClip>(kClipFolder + NameOf(type))).first;
  return it->second;
}

engine::Entity* ComAudio::TakePlayer(const std::string& key, float seconds) {
  if (ObjectPool* shared = ObjectPool::Instance()) {
    if (!effectClip) {
      engine::Log::Error("ComAudio: the effect player template '" + std::string(kEffectTemplate) + "' is missing");
      return nullptr;
    }
    return shared->CreateObject(key, effectClip.Get(), &transform(), seconds);
  }
  // No game-wide pool in this world: the same rules on a list of our own.
  engine::Entity* player = nullptr;
  auto& list = pool_[key];
  for (const auto& ref : list)
    if (ref && !ref->activeSelf()) {
      player = ref.Get();
      break;
    }
  if (!player) {
    engine::Entity* original = effectClip.Get();
    if (!original) {
      engine::Log::Error("ComAudio: the effect player template '" + std::string(kEffectTemplate) + "' is missing");
      return nullptr;
    }
    player = engine::Clone(*original, &transform(), true);
    if (!player) return nullptr;
    // A new copy is handed out inactive like a reused one, so the caller activates both the same
    // way.
    player->SetActive(false);
    list.emplace_back(player);
  }
  // Zero seconds means no collection: the player stays taken until something else deactivates it.
  if (seconds != 0) {
    // The timer holds a Ref, not a raw pointer, because the player may be destroyed before the
    // time is up.
    engine::Ref<engine::Entity> taken = player;
    After(seconds, [taken] {
      if (!taken) return;
      taken->transform().SetParent(nullptr, true);
      taken->SetActive(false);
    });
  }
  return player;
}

void ComAudio::Play(AudioType type) {
  if (ComAudio* audio = Instance()) audio->PlaySound(type);
}

void ComAudio::PlaySound(AudioType type, engine::Transform* /*m_transform*/, int /*idnex*/) {
  // Tested before a player is taken, so a muted effect makes no copy and starts no timer.
  if (SaveDataCom::Instance().MuteEffect) return;
  engine::Entity* player = TakePlayer(NameOf(type), kEffectCollectSeconds);
  if (!player) return;
  player->SetActive(true);
  engine::AudioSource* source = player->Get<engine::AudioSource>();
  if (!source) {
    engine::Log::Error("ComAudio: the effect player has no audio source");
    return;
  }
  // A pooled player may still carry the settings of its last use, so pitch, clip and volume are
  // set for each play.
  source->SetPitch(1);
  source->SetClip(SetDic(type));
  source->SetVolume(SaveDataCom::Instance().EffectVolume);
  source->Play();
  // Each pooled player once: the list names the sources used, not every sound ever played.
  if (std::find(effects.begin(), effects.end(), source) == effects.end()) effects.emplace_back(source);
  m_source = source;
  m_AudioType = type;
}

engine::AudioSource* ComAudio::MusicSource() {
  if (!bgm) {
    engine::AudioSource* own = entity().Get<engine::AudioSource>();
    if (!own) own = entity().Add<engine::AudioSource>();
    bgm = own;
  }
  return bgm.Get();
}

void ComAudio::ChangeBgm(AudioType type, bool f) {
  engine::AudioSource* music = MusicSource();
  // The requested type is not remembered while muted: after unmuting, music needs another
  // ChangeBgm, since AddBGM changes only the volume.
  if (SaveDataCom::Instance().MuteEffect) {
    music->Stop();
    return;
  }
  music->SetClip(type == AudioType::NullBGM ? nullptr : SetDic(type));
  music->SetVolume(SaveDataCom::Instance().BgmVolume);
  music->SetLoop(f);
  music->Play();
}

// Adds no source, so ReduceBGM and AddBGM do nothing on an object that has none.
engine::AudioSource* ComAudio::ExistingMusicSource() const {
  if (engine::AudioSource* music = bgm.Get()) return music;
  return entity().Get<engine::AudioSource>();
}

void ComAudio::ReduceBGM() {
  // Volume 0 leaves the source playing, so AddBGM can bring the music back without restarting it.
  if (engine::AudioSource* music = ExistingMusicSource()) music->SetVolume(0);
}

void ComAudio::AddBGM() {
  if (engine::AudioSource* music = ExistingMusicSource()) music->SetVolume(SaveDataCom::Instance().BgmVolume);
}

std::vector<engine::Entity*> ComAudio::EffectPlayers(AudioType type) const {
  // Must look where TakePlayer took its players from, under the same NameOf key.
  if (ObjectPool* shared = ObjectPool::Instance()) return shared->ObjectsOf(NameOf(type));
  std::vector<engine::Entity*> out;
  auto it = pool_.find(NameOf(type));
  if (it != pool_.end())
    for (const auto& ref : it->second)
      if (ref) out.push_back(ref.Get());
  return out;
}
