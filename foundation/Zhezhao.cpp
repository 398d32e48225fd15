/*
 * Hides an overlay, then requests an interstitial if an ADMgr is found.
 */
#include "foundation/Zhezhao.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "foundation/ADMgr.h"

void Zhezhao::CloseZhezhao() {
  entity().SetActive(false);
  if (ADMgr* ads = engine::FindFirst<ADMgr>()) ads->ShowInterstitialAd();
}
