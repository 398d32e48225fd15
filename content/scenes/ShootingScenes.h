#pragma once

#include <string>
#include <vector>

namespace content {

// One shooting scene: "SimpleMain" + number, its look and how fast its player runs.
struct ShootingSceneRow {
  unsigned sky = 0;      // the camera's clear colour
  unsigned haze = 0;     // fog and the far ground
  unsigned ground = 0;   // the land around the track
  unsigned ambient = 0;  // ambient light
  float sunPitch = 50;   // degrees below the horizon the sun shines from
  float sunYaw = -30;
  unsigned barrierTint = 0x969AA5;  // new barriers' colour, and the shooting screen's
  unsigned sunColour = 0xFFFFFF;
  float sunIntensity = 1.1f;
  float fogNear = 40;  // no fog when not below fogFar
  float fogFar = 160;
  int number = 0;  // the row's place in the table, from 1
  float playerSpeed = 20;
  std::string environment = "Env_01";  // the track segment under the waves: "Env_" and the number

  std::string Name() const { return "SimpleMain" + std::to_string(number); }
};

// The shooting scenes the game ships, one row each.
const std::vector<ShootingSceneRow>& ShootingSceneRows();

// Registers a builder for every row. Each scene holds, in this order: the save manager (first,
// so the record is saved on focus loss and quit here too), the game manager, the run's services
// and the resource lists (once per run), the sun, the shooting panel manager (once per run), the
// canvas, the player and the stamina meter (its bar on that canvas). Loading one sets the time
// scale back to 1.
void RegisterShootingScenes();

}  // namespace content
