#pragma once

// The running results of the shooting level being played, held by the game manager.
struct WaveDataAwared {
  int Score = 0;
  int Diamond = 0;
  int Coin = 0;
  int SkillEnergy = 0;
  int RallyDistance = 0;
  int ArenaScore = 0;

  // Every result back to 0 (a shooting level starts with none).
  void Reset() { *this = WaveDataAwared(); }
};
