#pragma once

#include <functional>

// What the economy and the board ask of the foundation's managers: the video check, the panel
// stack, the pool, the music and the "entered a level" flag. Each is a replaceable function, so
// tests script them and the managers plug in where they exist; an unset one is a safe no-op.
namespace BoardServices {

// Panel kinds the board opens or closes (the panel stack's numbering).
inline constexpr int kStorePanel = 2;
inline constexpr int kLevelUpPanel = 3;
inline constexpr int kPlayerLevelPanel = 9;
inline constexpr int kUnlockPanel = 12;

inline std::function<bool()> videoReady;
inline std::function<void(int panel)> pushPanel;
// Closes that panel only, wherever it sits in the stack (nothing when it is not open).
inline std::function<void(int panel)> closePanel;
inline std::function<void()> clearPoolAndPanels;
inline std::function<bool()> enteredLevel;
inline std::function<void()> playHomeMusic;

inline bool VideoReady() { return videoReady && videoReady(); }
inline void PushPanel(int panel) {
  if (pushPanel) pushPanel(panel);
}
inline void ClosePanel(int panel) {
  if (closePanel) closePanel(panel);
}
inline void ClearPoolAndPanels() {
  if (clearPoolAndPanels) clearPoolAndPanels();
}
inline bool EnteredLevel() { return enteredLevel && enteredLevel(); }
inline void PlayHomeMusic() {
  if (playHomeMusic) playHomeMusic();
}
inline void Reset() {
  videoReady = nullptr;
  pushPanel = nullptr;
  closePanel = nullptr;
  clearPoolAndPanels = nullptr;
  enteredLevel = nullptr;
  playHomeMusic = nullptr;
}

}  // namespace BoardServices
