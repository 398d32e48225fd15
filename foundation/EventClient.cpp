/*
 * Chooses the client afresh on each Get(), so an Install() takes effect from the next call.
 */
#include "foundation/EventClient.h"

#include "foundation/Net_CGame.h"

EventClient* EventClient::Get() {
  if (installed_) return installed_;
  return Net_CGame::Instance();
}

void EventClient::Install(EventClient* client) { installed_ = client; }
