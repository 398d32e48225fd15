#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiTransform.h"

class Player;

// The parts of a shooting scene around its player, on the 1080x1920 reference screen.
namespace content::shooting_rig {

// The camera rig's animator controller: "Shake" poses the camera at the float "NormalizedTime"
// (0 is the rest pose), "IntactShake" plays the whole shake and goes back to "Shake".
inline constexpr const char* kCameraRigController = "Animators/CameraRig";
void RegisterCameraRigController();

// The level's canvas: a transparent overlay scaled from the reference screen, with the pop-up
// holder "Popup/PopUpWindows".
engine::ui::UiTransform& MakeCanvas();

// The player at `position` looking along +z: the camera rig "CameraRig" (animator and camera
// controller) with "Main Camera", the gun location "GunLocation" and the win effects
// "WinParticles". The canvas's full-screen touch surface "TouchImage" hands its presses and
// releases to the player.
Player& MakePlayer(engine::ui::UiTransform& canvas, const engine::Vector3& position, const engine::Color& sky,
                   float speed);

}  // namespace content::shooting_rig
