/*
 * Chooses the rank client: an installed one goes before Net_Rank.
 */
#include "foundation/RankClient.h"

#include "foundation/Net_Rank.h"

RankClient* RankClient::Get() {
  if (installed_) return installed_;
  return Net_Rank::Instance();
}

void RankClient::Install(RankClient* client) { installed_ = client; }
