#pragma once

#include <cstddef>

#include "foundation/CallBack.h"
#include "foundation/ComEventTypeEnum.h"
#include "foundation/EventBus.h"

// The home screen's and panels' bus. Every callback under a key runs at once, in the sender's call, in
// the order it was added; a callback of another type than the key's raises EventBusError.
class ComEventCenter {
 public:
  template <class... Args>
  static void AddListener(ComEventTypeEnum key, const EventCallBack<Args...>& callback) {
    Bus().Add(static_cast<int>(key), callback);
  }
  // Takes out the last callback equal to this one (same target, same operation).
  template <class... Args>
  static void RemoveListener(ComEventTypeEnum key, const EventCallBack<Args...>& callback) {
    Bus().Remove(static_cast<int>(key), callback);
  }
  // Adds the callback when `on`, takes it out otherwise: one list serves a listener's start and end.
  template <class... Args>
  static void SetListening(bool on, ComEventTypeEnum key, const EventCallBack<Args...>& callback) {
    if (on)
      AddListener(key, callback);
    else
      RemoveListener(key, callback);
  }
  // The argument types choose the callback type: Broadcast<int, double>(key, 1, 2) when the
  // literals would say otherwise.
  template <class... Args>
  static void Broadcast(ComEventTypeEnum key, Args... args) {
    Bus().Broadcast<Args...>(static_cast<int>(key), args...);
  }

  // Callbacks under the key (0 when it has none and the key is gone).
  static size_t ListenerCount(ComEventTypeEnum key) { return Bus().Count(static_cast<int>(key)); }
  // Forgets every listener (tests and tear-down only: the table otherwise lives for the process).
  static void Clear() { Bus().Clear(); }

 private:
  static EventBus& Bus();
};
