#pragma once

#include <string>
#include <vector>

// The sniper prototype's pieces: its four guns (one per sight mode, with the raise, shot and
// reload animations whose events drive `Gun`), the bullet impact, the spent shell, and the gun
// collection kept under "Data/GunsCollection".
namespace content {

inline constexpr const char* kSniperGunFolder = "Sniper/Guns";
inline constexpr const char* kSniperImpact = "Sniper/Impact";
inline constexpr const char* kSniperShell = "Sniper/Shell";
inline constexpr const char* kSniperGunController = "Animators/SniperGun";

// The guns' names in the collection's order, and their sight modes.
const std::vector<std::string>& SniperGunNames();
const std::vector<std::string>& SniperSightModes();

void RegisterSniperTemplates();

}  // namespace content
