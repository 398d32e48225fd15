// The buy button of the home screen: which gun it offers, its price, and the purchase.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/ComAudio.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "merge/SpacesManager.h"

namespace {
// Gives null when the path leads to no child, so the references GetItem stores can be empty and
// FreshBuyItem tests each one before writing.
engine::ui::Text* ChildText(engine::Entity& button, std::string_view path) {
  engine::Transform* t = button.transform().Child(path);
  return t ? t->entity().Get<engine::ui::Text>() : nullptr;
}

void PlaySound(AudioType type) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(type);
}
}  // namespace

// Must run before FreshBuyItem can draw the name, icon and level. The child names are a contract
// with the scene: a renamed child leaves its part of the button undrawn, with no error.
void ComposeUIManager::GetItem() {
  engine::Entity* button = btn_Buy.Get();
  if (!button) return;
  text_Coins = ChildText(*button, "Text");
  text_Name = ChildText(*button, "Name");
  text_Lv = ChildText(*button, "LevelBg/Text");
  if (engine::Transform* icon = button->transform().Child("Image_Buy")) Icon = icon->entity().Get<engine::ui::Image>();
}

// Takes a 0-based id. Without a controller the price is 0, which any balance of 0 or more covers,
// but ClickBuy finds no free space in that state and stops before buying.
double ComposeUIManager::Price(int g) {
  ComposeGameController* controller = ComposeGameController::Instance();
  return controller ? controller->GetCoinPrice(g) : 0;
}

// Each candidate is compared with its direct neighbour, not with the lowest ratio so far. With
// prices 1000, 600 and 250 the ratios are about 50.9, 64.3 and 56.4: the second loses to the
// first, the third beats the second, so the third is offered.
int ComposeUIManager::ChooseOffer(const std::vector<int>& ids, const std::vector<double>& prices,
                                  const std::array<double, 5>& weights) {
  if (ids.empty()) return 0;
  int chosen = ids[0];
  // The shortest of the three lists sets the limit, so candidates past the fifth weight are never
  // compared.
  const size_t n = std::min({ids.size(), prices.size(), weights.size()});
  for (size_t i = 1; i < n; ++i)
    if (prices[i] / weights[i] <= prices[i - 1] / weights[i - 1]) chosen = ids[i];
  return chosen;
}

// Every early return leaves NowRandomGun as it was, so the button goes on offering the previous
// gun.
void ComposeUIManager::GetFreshItem() {
  SaveDataCom& save = SaveDataCom::Instance();
  if (!quickPool) return;
  // MaxGunLevel counts from 1 and the rows from 0: level 8 reads row 7. Level 0 gives -1 and is
  // refused below.
  const int row = engine::math::SaturatingAdd(save.MaxGunLevel, -1);
  if (row < 0 || row >= static_cast<int>(quickPool->quickBuyPools.size())) {
    engine::Log::Error("购买表没有这一行: " + std::to_string(save.MaxGunLevel));
    return;
  }
  const std::vector<int>& levels = quickPool->quickBuyPools[static_cast<size_t>(row)].coinsBuy;
  if (levels.empty()) return;
  if (levels.size() > biNum.size()) engine::Log::Error("购买表的候选超过五个: " + std::to_string(save.MaxGunLevel));
  std::vector<int> ids;
  std::vector<double> prices;
  // The table holds gun levels counted from 1, while Price and NowRandomGun use ids counted from
  // 0: level 3 becomes id 2.
  for (int level : levels) {
    ids.push_back(level - 1);
    prices.push_back(Price(level - 1));
  }
  save.NowRandomGun = ChooseOffer(ids, prices, biNum);
}

void ComposeUIManager::FreshBuyItem() {
  GetFreshItem();
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* controller = ComposeGameController::Instance();
  const double p = Price(save.NowRandomGun);
  if (engine::ui::Text* money = text_BuyMoney.Get()) money->SetText(ComposeGameController::GetString(p));
  // The id may still be an old one from the save when GetFreshItem returned early, so it is
  // checked before indexing. Out of range, only the price and the button's colour are redrawn.
  if (controller && save.NowRandomGun >= 0 &&
      save.NowRandomGun < static_cast<int>(controller->gunPropertyDatas.size())) {
    const GunPropertyData& row = controller->gunPropertyDatas[static_cast<size_t>(save.NowRandomGun)];
    if (engine::ui::Text* name = text_Name.Get()) {
      PanelManager* panels = PanelManager::Instance();
      name->SetText(panels ? panels->GetStrLanguage(row.name) : row.name);
    }
    if (engine::ui::Image* icon = Icon.Get())
      if (save.NowRandomGun < static_cast<int>(controller->Sprite_Gun.size()))
        icon->SetSprite(controller->Sprite_Gun[static_cast<size_t>(save.NowRandomGun)]);
    if (engine::ui::Text* lv = text_Lv.Get()) lv->SetText("Lv." + row.id);
  }
  // The label, nowBuyMoney and the sprite all come from the same p, so they agree until the next
  // refresh.
  if (controller) controller->nowBuyMoney = p;
  ChangeBuySprite(save.CoinsNum >= p);
}

// Changes the look only. A grey button still takes presses, and ClickBuy tests the coins again.
void ComposeUIManager::ChangeBuySprite(bool affordable) {
  if (engine::Entity* button = btn_Buy.Get())
    if (auto* image = button->Get<engine::ui::Image>()) image->SetSprite(affordable ? Blue_sprite : Grey_sprite);
}

void ComposeUIManager::ClickBuy() {
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* controller = ComposeGameController::Instance();
  // Until the first-run guide is done, the button answers only at step 1.
  if (!save.HaveComputeEnterGame && save.NowStep != 1) return;
  SpacesManager* spaces = controller ? controller->spacesManager.Get() : nullptr;
  // No controller or no spaces manager gives an empty list, so the code after the free-space test
  // can use controller without checking it.
  const std::vector<engine::Transform*> free = spaces ? spaces->GetUnoccupied() : std::vector<engine::Transform*>{};
  if (free.empty()) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsString(TipsType::NoSpace, engine::Color::White());
    PlaySound(AudioType::BuyFail);
    return;
  }
  // Copied because FreshBuyItem may change NowRandomGun, while the charge and the price rise must
  // concern the gun just bought.
  const int gun = save.NowRandomGun;
  const double p = Price(gun);
  if (save.CoinsNum >= p) {
    if (BowsManager* bows = controller->bowsManager.Get()) {
      if (save.HaveComputeEnterGame)
        bows->AddBow(gun, true);
      else
        bows->AddBow(gun, free.front(), false);
    }
    controller->AddCoins(-p);
    // The price rises before FreshBuyItem runs, so the next offer is chosen and drawn with the new
    // price.
    controller->RaiseCoinPrice(gun);
    PlaySound(AudioType::StoreBuy);
    FreshBuyItem();
  } else {
    Show(noMoneyGuideObj, true);
    // Restarts the 3 s wait: with presses at 0 s and 2 s the hint goes at 5 s. Otherwise the first
    // wait would hide it at 3 s.
    StopRoutines(kRoutineNoMoneyGuide);
    StartRoutine(kRoutineNoMoneyGuide, [this]() -> engine::Routine {
      co_await engine::Wait::Seconds(3);
      Show(noMoneyGuideObj, false);
    });
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoCoins);
  }
  if (!save.HaveComputeEnterGame && save.NowStep == 1) save.NowStep = 2;
}
