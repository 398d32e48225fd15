#include "foundation/RankClient.h"

#include "foundation/RecordingRankClient.h"

RankClient& RankClient::Get() {
  if (installed_) return *installed_;
  static RecordingRankClient kept;
  return kept;
}

void RankClient::Install(RankClient* client) { installed_ = client; }
