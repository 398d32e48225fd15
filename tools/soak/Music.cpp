/*
 * Reads the game's audio singleton afresh on each call and names the music clip only while it is
 * audible.
 */
#include "tools/soak/Music.h"

#include "foundation/ComAudio.h"

namespace soak {

std::string MusicHeard() {
  const ComAudio* audio = ComAudio::instance.Get();
  const engine::AudioSource* music = audio ? audio->bgm.Get() : nullptr;
  if (!music || !music->clip() || !music->isPlaying() || music->mute() || music->volume() <= 0) return "";
  return music->clip()->name();
}

}  // namespace soak
