#pragma once

// The wave object the shooting scenes' wave builder places on the track.
namespace content {

inline constexpr const char* kWaveTemplate = "LevelPrefeb/Wave/LevelBasic";

// The wave object: a Level with its target holder 4 m and its barrier holder 1.5 m ahead of the
// wave's spot, and a marker on the road there.
void RegisterTrackTemplates();

}  // namespace content
