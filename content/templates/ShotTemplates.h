#pragma once

class Player;

// The shot's templates: the bullet that flies to the hit point, the muzzle flash, the ring and
// splash where a barrier was hit, the skill particles and the super guns ("SuperGuns/0".."2").
namespace content {

void RegisterShotTemplates();

inline constexpr const char* kBulletTemplate = "Shots/Bullet";
inline constexpr const char* kFireSplashTemplate = "Shots/FireSplash";
inline constexpr const char* kHitCircleTemplate = "Shots/HitCircle";
inline constexpr const char* kHitSplashTemplate = "Shots/HitSplash";
inline constexpr int kSuperGunCount = 3;
// The glow of super gun `index` (0xRRGGBB), on its model and its picture in the choice.
unsigned SuperGunGlow(int index);

// The scene's shot templates handed to the player, and the gun location's two sound sources.
void EquipShots(Player& player);

}  // namespace content
