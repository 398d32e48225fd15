/*
 * Turns a TipsType into a toast or into the offer window. For a toast, TipsString clones the
 * template under the manager and passes the clone the text from GetTipsString, which TipsItem
 * localises and animates. For an offer, TipsAd reuses the single window it finds. Both look up an
 * empty reference on demand, so neither depends on OnFirstFrame having run.
 */
#include "foundation/TipsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/ComAudio.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"

void TipsManager::OnFirstFrame() { FindTemplates(); }

void TipsManager::FindTemplates() {
  // A template that is already set is kept; the search only fills an empty reference.
  if (!item) {
    // The first toast among the children, inactive ones included (not the manager itself).
    for (TipsItem* found : entity().GetAllInChildren<TipsItem>(true))
      if (&found->entity() != &entity()) {
        item = &found->entity();
        break;
      }
  }
  if (!item_ad) item_ad = entity().GetInChildren<::TipsAd>(true);
}

std::string TipsManager::GetTipsString(TipsType tipsType) const {
  switch (tipsType) {
    case TipsType::NoCoins:
      return "Not enough coin";
    case TipsType::NoDiamond:
      return "Not enough diamond";
    case TipsType::NoSpace:
      return "Not enough place";
    case TipsType::NotLoadAD:
      return "NoAd";
    case TipsType::NotEnoughPower:
      return "Not enough power";
    case TipsType::NotRallyLevel:
      return "NotRallyLevel";
    case TipsType::NotArenaLevel: {
      PanelManager* panels = PanelManager::Instance();
      // This text is localised here because the level number must go into the translated pattern.
      // MoveAnimator looks the finished text up again, and a text that is no key stays unchanged.
      const std::string pattern = panels ? panels->GetStrLanguage("NotArenaLevel") : "NotArenaLevel";
      return Help::Format(pattern, std::to_string(SaveDataCom::Instance().ArenaOpenGunLevel));
    }
    case TipsType::NotEnoughRallyTimes:
      return "";
    case TipsType::NotArenaTime:
      return "NotArenaTime";
    case TipsType::NotEnoughArenaTimes:
      return "";
    case TipsType::CheckNetwork:
      return "CheckNetwork";
  }
  return "";
}

void TipsManager::TipsString(TipsType tipsType, const engine::Color& useColor) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Error, nullptr, 0);
  FindTemplates();
  engine::Entity* original = item.Get();
  if (!original) {
    engine::Log::Error("TipsManager: no toast template among the children of " + entity().Path());
    return;
  }
  // Each call animates its own clone, because a toast destroys its object at the end and the
  // template must survive for the next one.
  engine::Entity* copy = engine::Clone(*original, &transform(), false);
  TipsItem* toast = copy ? copy->Get<TipsItem>() : nullptr;
  if (!toast) return;
  toast->MoveAnimator(GetTipsString(tipsType), useColor);
}

void TipsManager::TipsAd(TipsType Tiptp) {
  if (!item_ad) item_ad = entity().GetInChildren<::TipsAd>(true);
  ::TipsAd* offer = item_ad.Get();
  if (!offer) {
    engine::Log::Error("ItemAd未找到");
    return;
  }
  // The offer is set before the window is activated.
  offer->InitTip(Tiptp);
  offer->entity().SetActive(true);
}
