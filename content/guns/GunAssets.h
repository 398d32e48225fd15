#pragma once

#include <string>

#include "engine/core/Math.h"

// The gun assets the game manager collects: models with and without arms, animator controllers
// and sounds, 40 of each, named by the gun level ("1" .. "40").
namespace content {

inline constexpr int kGunCount = 40;
inline constexpr const char* kGunsPrefabFolder = "GunsPrefab";
inline constexpr const char* kGunsNoArmsFolder = "GunsNoArms";
inline constexpr const char* kGunsControllersFolder = "GunsAnimationControllers";

enum class GunKind { Pistol, Shot, Sniper, Submachine };

// A fire clip a gun, and the shells' clips.
inline constexpr const char* kGunsAudiosFolder = "GunsAudios";
inline constexpr const char* kNormalBulletsFolder = "NormalGunsBulletsAudios";
inline constexpr const char* kShotBulletsFolder = "ShotGunsBulletsAudios";

// The colour of a gun level's tier: 1-8 steel grey, 9-16 green, 17-24 blue, 25-32 purple, 33-40 gold.
engine::Color GunTierColour(int level);
// The kind of a gun level, from the gun table ("Data/GunsProperty"), else the table's cycle.
GunKind GunKindOf(int level);

// Templates "GunsPrefab/N" and "GunsNoArms/N" (in the running runtime).
void RegisterGunModels();
// The home screen's display models "ComResources/3DItem/N": gun N without arms as one mesh
// turning about its centre, kGunDisplaySpan metres across its turn, at most kGunDisplayHeight tall.
inline constexpr const char* kGunDisplayFolder = "ComResources/3DItem";
inline constexpr float kGunDisplaySpan = 1.0f;
inline constexpr float kGunDisplayHeight = 0.55f;
void RegisterGunDisplayModels();
// Controllers "GunsAnimationControllers/N": states Idle, Fire, Fire1, Fire2 and Run; triggers
// "Fire", "Fire1", "Fire2" and the bool "Run".
void RegisterGunControllers();
// Clips "GunsAudios/N" (fire), "NormalGunsBulletsAudios/N" and "ShotGunsBulletsAudios/N" (shells).
void RegisterGunAudios();
void RegisterGunAssets();

}  // namespace content
