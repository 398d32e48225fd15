#pragma once

#include <string>

// What the game reports to the event server. The server's client implements it and installs
// itself; until one is installed a RecordingEventClient answers.
class EventClient {
 public:
  virtual ~EventClient() = default;

  // A won level; the report also slides in the notice banner. Nothing waits for the server.
  virtual void LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) = 0;

  // The installed client, else a recording one kept for the process.
  static EventClient& Get();
  // Null puts the recording one back. The client must outlive its installation.
  static void Install(EventClient* client);

 private:
  static inline EventClient* installed_ = nullptr;
};
