#include "foundation/EventClient.h"

#include "foundation/RecordingEventClient.h"

EventClient& EventClient::Get() {
  if (installed_) return *installed_;
  static RecordingEventClient kept;
  return kept;
}

void EventClient::Install(EventClient* client) { installed_ = client; }
