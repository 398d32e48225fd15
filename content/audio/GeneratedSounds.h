#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "foundation/AudioType.h"

namespace content {

// The loudest a generated clip may peak (the shots'): every other sound stays below it.
inline constexpr float kShotPeak = 0.8f;

// One generated clip per sound id, registered with the clip registry under
// "ComResources/Audio/" + the id's name, and the two player templates
// "ComResources/Sound/EffectClip" and "ComResources/Sound/BgmClip" (an audio source each).
void RegisterGeneratedSounds();

// The clip of an id, made afresh (the registry keeps the registered ones).
std::shared_ptr<engine::AudioClip> MakeSound(AudioType type);
// The length of an id's clip and its samples, drawn now (pure: any thread may draw them).
float SoundSeconds(AudioType type);
std::vector<float> SoundSamples(AudioType type);

}  // namespace content
