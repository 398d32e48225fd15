#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/EventClient.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class NetJsonWriter;
}

// The event server's client: game start, a heartbeat every 60 s of game time and the level
// passes, each one form POST to `_url` (the eventServerUrl setting, port included) + its path,
// named by the advertising identifier; replies are ignored and nothing is retried. Messages
// wait in order until the identifier arrives and go out one after another. One client for the
// run, kept across scenes (a second one removes itself).
class Net_CGame : public MonoSingleton<Net_CGame>, public EventClient {
 public:
  static constexpr const char* _Api_GameStart = "/api/event/gamestart";
  static constexpr const char* _Api_ShowAd = "/api/event/advertisement";
  static constexpr const char* _Api_PassLevel = "/api/event/pass";
  static constexpr const char* _Api_HeartBeat = "/api/event/heartbeat";
  static constexpr float kHeartBeatSeconds = 60.0f;

  // Empty: offline (messages still wait for the identifier, then fail in a later frame).
  std::string _url;
  int _GameId = 1;
  // The advertising identifier, once delivered.
  std::string _DeviceId;
  bool _isGeId = false;

  Net_CGame();
  ~Net_CGame() override;
  Net_CGame(const Net_CGame&) = delete;
  Net_CGame& operator=(const Net_CGame&) = delete;

  // Asks the platform for the advertising identifier.
  void OnCreate() override;
  // Sends the game start and starts the heartbeat.
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // The level-pass message, and the notice banner slides in.
  void LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) override;
  void StartGameEvent() { StartGame(); }
  void ADPlayEvent(const std::string& adType) { ADPlay(adType); }
  void HeartBeatEvent() { HeartBeat(); }
  // The platform's answer to the identifier request (whatever the tracking flag and error say).
  void SetAdId(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg);
  std::string GetMyIdfa() const { return {}; }

  // Each queues its message. A heartbeat that falls due while one is still waiting adds none.
  void StartGame();
  void LevelPass(const std::string& lvType, int lvIndex, bool isboss, int scoreGet);
  void ADPlay(const std::string& adType);
  void HeartBeat();

  // Messages not yet handed to the HTTP client, oldest first (path, "data").
  struct Message {
    std::string path;
    std::string data;
  };
  const std::deque<Message>& queued() const { return queue_; }

 private:
  void Queue(Message message);
  // The one sender: waits for the identifier, then sends the queue in order, each after the
  // one before it completed.
  engine::Routine SendQueued();
  // "data" texts of the level-pass and advertisement messages.
  engine::NetJsonWriter& DataWriter();

  std::unique_ptr<engine::NetJsonWriter> _jwData;
  std::deque<Message> queue_;
  engine::RoutineHandle sender_;
  engine::TimerHandle heartbeat_;
};
