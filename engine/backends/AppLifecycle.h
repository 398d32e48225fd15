#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine::backends {

// What the platform says about the app's life, as the engine's application hooks (focus and
// pause). Each change reaches a hook once: a phone says the same thing twice (the window's focus
// loss, then the app's move to the background), and the game saves on each focus loss it hears.
// The paused state is minimised or in the background.
class AppLifecycle {
 public:
  // What a phone's system tells the app (SDL's app events), by the names scripts use:
  // "background", "foreground", "lowmemory", "terminate", "contextlost".
  enum class Event { Background, Foreground, LowMemory, Terminate, ContextLost };
  static std::optional<Event> ParseEvent(const std::string& name);
  static const char* EventName(Event event);

  // Empty: the running runtime's SendFocus / SendPause.
  AppLifecycle(std::function<void(bool)> focus = {}, std::function<void(bool)> pause = {});

  void Focus(bool focused);
  void Minimised(bool minimised);
  // Sent to the background: the focus goes (the game saves), then the pause; coming back, the
  // pause ends and the focus returns.
  void Background(bool background);
  // The system is short of memory and may end the app without another word: while the app has
  // the focus it is lost and given back at once, the save point the game already knows.
  void LowMemory();
  // Background, Foreground and LowMemory as above; the others are the front end's (nothing here).
  void Apply(Event event);

  bool inBackground() const { return background_; }
  bool paused() const { return paused_; }
  // Unknown until the platform first says.
  std::optional<bool> focused() const { return focused_; }

 private:
  void UpdatePause();

  std::function<void(bool)> focus_, pause_;
  std::optional<bool> focused_;
  bool minimised_ = false, background_ = false, paused_ = false;
  bool focusTaken_ = false;  // the move to the background took the focus
};

}  // namespace engine::backends
