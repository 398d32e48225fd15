#pragma once

// The free-move scene's own target: the game's first target with a "Double" zone, a thin
// trigger in front of its centre rings, so a shot through the centre is a double-zone hit.
namespace content {

inline constexpr const char* kFreeMoveTargetTemplate = "FreeMove/Target";

void RegisterFreeMoveTemplates();

}  // namespace content
