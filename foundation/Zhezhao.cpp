#include "foundation/Zhezhao.h"

#include "engine/core/Entity.h"
#include "engine/platform/Platform.h"

namespace {
std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Zhezhao::SetInterstitialHook(std::function<void()> hook) { Hook() = std::move(hook); }

void Zhezhao::CloseZhezhao() {
  entity().SetActive(false);
  if (Hook()) {
    Hook()();
    return;
  }
  if (!engine::Platform::Started()) return;
  engine::AdSimulator& ads = engine::Platform::Get().ads();
  if (ads.IsInterstitialReady()) ads.ShowInterstitial();
}
