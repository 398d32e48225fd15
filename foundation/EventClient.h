#pragma once

#include <string>

// What the game reports to the event server: Net_CGame, or a stand-in a test installs.
class EventClient {
 public:
  virtual ~EventClient() = default;

  // A won level; the report also slides in the notice banner. Nothing waits for the server.
  virtual void LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) = 0;

  // The installed client, else Net_CGame's instance (found or made); null while the game tears
  // down.
  static EventClient* Get();
  // Null puts Net_CGame back. The client must outlive its installation.
  static void Install(EventClient* client);

 private:
  static inline EventClient* installed_ = nullptr;
};
