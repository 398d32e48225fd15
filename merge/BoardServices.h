#pragma once

#include <functional>

#include "foundation/ComPanelType.h"

// What the economy and the board ask of the foundation's managers: the video check, the panel
// stack, the pool, the music and the "entered a level" flag. Each goes to the game's manager
// unless a replacement is set (tests script them this way).
namespace BoardServices {

inline std::function<bool()> videoReady;
inline std::function<void(ComPanelType panel)> pushPanel;
inline std::function<void(ComPanelType panel)> closePanel;
inline std::function<void()> clearPoolAndPanels;
inline std::function<bool()> enteredLevel;
inline std::function<void()> playHomeMusic;
inline std::function<bool()> panelOpen;
inline std::function<int()> vipOfflineMinutes;

// A rewarded video is ready (the ad wrapper's flag).
bool VideoReady();
// True when the panel opened (a replacement counts as opening it).
bool PushPanel(ComPanelType panel);
// Closes that panel only, wherever it sits in the stack (nothing when it is not open).
void ClosePanel(ComPanelType panel);
// Empties the object pool and the panel registry and stack.
void ClearPoolAndPanels();
// A shooting level was entered since the app started.
bool EnteredLevel();
// The home music, looped.
void PlayHomeMusic();
// A home-screen panel is open (the game manager's flag).
bool PanelOpen();
// Minutes of offline income each VIP level adds (the configuration's VIP_Offline; 0 without one).
int VipOfflineMinutes();
// Back to the game's managers.
void Reset();

}  // namespace BoardServices
