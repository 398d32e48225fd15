/*
 * Turns game events into form POSTs that leave one at a time. The event methods build a "data"
 * text and hand it to Queue, which appends it and starts SendQueued unless that routine is already
 * running. SendQueued holds everything back until SetAdId raises `_isGeId`, then drains the deque
 * in order. The texts come from one reused writer, so each is taken before the next message is
 * begun.
 */
#include "foundation/Net_CGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/NetJsonWriter.h"
#include "engine/platform/Platform.h"
#include "foundation/NotifiManager.h"

Net_CGame::Net_CGame() = default;
Net_CGame::~Net_CGame() = default;

void Net_CGame::OnCreate() {
  MonoSingleton::OnCreate();
  if (!KeepAsTheOnlyOne() || !engine::Platform::Started()) return;
  engine::Platform& platform = engine::Platform::Get();
  _url = engine::HttpClient::JoinUrl(platform.settings().eventServerUrl, "");
  const engine::Ref<Net_CGame> self(this);
  // The answer may come after this component is gone, so the callback holds a Ref and looks the
  // client up again.
  platform.device().RequestAdvertisingId([self](const std::string& id, bool tracking, const std::string& error) {
    if (Net_CGame* client = self.Get()) client->SetAdId(id, tracking, error);
  });
}

void Net_CGame::OnFirstFrame() {
  if (instance.Get() != this) return;  // removing itself
  StartGame();
  heartbeat_ = Repeat(kHeartBeatSeconds, kHeartBeatSeconds, [this] { HeartBeatEvent(); });
}

// The timer's callback holds a plain `this`, so it must not outlive the component.
void Net_CGame::OnDestroyed() { heartbeat_.Cancel(); }

void Net_CGame::SetAdId(const std::string& advertisingId, bool, const std::string&) {
  // The flag opens the gate, not the text: an empty identifier also releases the queue, and its
  // messages then carry an empty "device_id".
  _isGeId = true;
  _DeviceId = advertisingId;
}

void Net_CGame::LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet) {
  LevelPass(lvType, levelIndex, isBoss, scoreGet);
  if (NotifiManager* banner = NotifiManager::instance.Get()) banner->ShowNotice();
}

void Net_CGame::StartGame() { Queue({_Api_GameStart, "{}"}); }

void Net_CGame::LevelPass(const std::string& lvType, int lvIndex, bool isboss, int scoreGet) {
  engine::NetJsonWriter& w = DataWriter();
  w.BeginObject();
  w.Member("level_type", lvType);
  w.Member("score", scoreGet);
  w.Member("level_index", lvIndex);
  w.Member("is_boss", isboss);
  w.EndObject();
  Queue({_Api_PassLevel, w.TakeText()});
}

void Net_CGame::ADPlay(const std::string& adType) {
  engine::NetJsonWriter& w = DataWriter();
  w.BeginObject();
  w.Member("ad_type", adType);
  w.EndObject();
  Queue({_Api_ShowAd, w.TakeText()});
}

void Net_CGame::HeartBeat() {
  // A heartbeat says the game runs now: one waiting is enough, however many fall due meanwhile.
  if (std::any_of(queue_.begin(), queue_.end(), [](const Message& m) { return m.path == _Api_HeartBeat; })) return;
  Queue({_Api_HeartBeat, "{}"});
}

engine::NetJsonWriter& Net_CGame::DataWriter() {
  if (!_jwData)
    _jwData = std::make_unique<engine::NetJsonWriter>();
  else
    _jwData->Reset();
  return *_jwData;
}

void Net_CGame::Queue(Message message) {
  queue_.push_back(std::move(message));
  // A message added while the sender runs needs no new one: the loop tests the queue again after
  // each reply.
  if (!sender_.running()) sender_ = StartRoutine("SendQueued", [this] { return SendQueued(); });
}

engine::Routine Net_CGame::SendQueued() {
  co_await engine::Wait::Until([this] { return _isGeId; });
  while (!queue_.empty()) {
    // Taken out before it is sent, so a heartbeat under way no longer counts as waiting and
    // HeartBeat may queue the next.
    const Message message = std::move(queue_.front());
    queue_.pop_front();
    if (message.path == _Api_HeartBeat) engine::GameLog::Info("心跳心跳");
    // The message has already left the queue, so without the platform it is dropped.
    if (!engine::Platform::Started()) continue;
    const engine::HttpFields fields = {
        {"device_id", _DeviceId}, {"game_id", std::to_string(_GameId)}, {"data", message.data}};
    // Built before the wait: g++ 12 destroys some temporaries of a co_await expression twice.
    const std::string url = _url.empty() ? std::string() : _url + message.path;
    const engine::HttpOperationPtr sent = engine::Platform::Get().http().PostForm(url, fields, nullptr);
    co_await sent;
  }
}
