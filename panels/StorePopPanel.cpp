/*
 * Offers one buff card per opening and sells it for coins. Each OnEnter clears the purchase flag
 * and has ChooseOffer pick a series, after which ShowCard fills in the texts and keeps the price
 * text in costMoney. Buy charges that same text, raises the saved level of the chosen series,
 * tells the rest of the game through events and closes the panel. randomIndex ties the steps
 * together, since display, lookup and purchase all read the series from it.
 */
#include "panels/StorePopPanel.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Wiring.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "merge/ComposeGameController.h"

namespace {

// Without a panel manager the key itself is shown in place of a translation.
std::string Localised(const std::string& key) {
  PanelManager* panels = PanelManager::instance.Get();
  return panels ? panels->GetStrLanguage(key) : key;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
  if (engine::ui::Text* t = text.Get()) t->SetText(s);
}

void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}
}  // namespace

// The fields are listed by hand, so a new reference has to be added here or copies will lack it.
// costMoney, randomIndex and bought_ are left out and start from their header defaults.
StorePopPanel::StorePopPanel(const StorePopPanel& other)
    : PanelBase(other),
      nameText(other.nameText),
      personImage(other.personImage),
      engineerPic(other.engineerPic),
      salesmanPic(other.salesmanPic),
      engineerDescript(other.engineerDescript),
      salesManDescript(other.salesManDescript),
      engineerAddCountText(other.engineerAddCountText),
      salesManAddCountText(other.salesManAddCountText),
      getBtn(other.getBtn),
      closeBtn(other.closeBtn),
      getBtnCoustCount(other.getBtnCoustCount) {}

bool StorePopPanel::Open() const { return OnPanelStack(); }

void StorePopPanel::OnFirstFrame() {
  engine::Ref<StorePopPanel> self(this);
  // A closed pop-up takes no input.
  if (engine::ui::Button* close = closeBtn.Get())
    close->onClick().Add([self] {
      if (StorePopPanel* p = self.Get(); p && p->Open()) p->Close();
    });
  if (engine::ui::Button* get = getBtn.Get())
    get->onClick().Add([self] {
      if (StorePopPanel* p = self.Get(); p && p->Open()) p->Buy();
    });
}

// The flag is reset on each opening; otherwise a panel that is shown again after a sale would
// refuse to sell.
void StorePopPanel::OnEnter() {
  PanelBase::OnEnter();
  bought_ = false;
  ChooseOffer();
}

void StorePopPanel::OnPause() { PanelBase::OnPause(); }
void StorePopPanel::OnResume() { PanelBase::OnResume(); }
void StorePopPanel::OnExit() { PanelBase::OnExit(); }

// With levels 3 of 3 and 1 of 5 the result is the discount series whatever the draw. The draw
// decides when both series have cards left, and also when both are complete, in which case
// OfferedCard then returns null.
int StorePopPanel::ChooseSeries(int card1Level, int incomeCards, int card2Level, int discountCards, int draw) {
  if (card1Level >= incomeCards && card2Level < discountCards) return kDiscountCard;
  if (card2Level >= discountCards && card1Level < incomeCards) return kIncomeCard;
  return draw == 1 ? kDiscountCard : kIncomeCard;
}

void StorePopPanel::ChooseOffer() {
  const SaveDataCom& save = SaveDataCom::Instance();
  const ComposeGameController* c = ComposeGameController::Instance();
  // Without a controller both lengths count as 0, and ShowCard is then given no card.
  const int incomeCards = c ? static_cast<int>(c->card1List.size()) : 0;
  const int discountCards = c ? static_cast<int>(c->card2List.size()) : 0;
  randomIndex = ChooseSeries(save.Card1Level, incomeCards, save.Card2Level, discountCards, engine::Random::Range(0, 2));
  ShowCard(OfferedCard());
}

// The level serves as the index of the next card, so a level equal to the list's length means the
// series is complete. The pointer leads into the controller's own list and should not be kept.
const CardBuffInfo* StorePopPanel::OfferedCard() const {
  const ComposeGameController* c = ComposeGameController::Instance();
  if (!c) return nullptr;
  const SaveDataCom& save = SaveDataCom::Instance();
  const std::vector<CardBuffInfo>& cards = randomIndex == kDiscountCard ? c->card2List : c->card1List;
  const int level = randomIndex == kDiscountCard ? save.Card2Level : save.Card1Level;
  if (level < 0 || level >= static_cast<int>(cards.size())) return nullptr;
  return &cards[static_cast<size_t>(level)];
}

// A null card empties the name, amount and price, so nothing from an earlier offer stays on
// screen. The portrait and description still follow the series.
void StorePopPanel::ShowCard(const CardBuffInfo* card) {
  const bool discount = randomIndex == kDiscountCard;
  if (!card) {
    engine::Log::Error(std::string("StorePopPanel: no ") + (discount ? "discount" : "income") + " card left to offer");
    costMoney.clear();
  } else {
    costMoney = card->price;
  }
  SetText(nameText, card ? Localised(card->name) : std::string());
  if (engine::ui::Image* person = personImage.Get()) person->SetSprite(discount ? engineerPic : salesmanPic);
  Show(engineerDescript, discount);
  Show(salesManDescript, !discount);
  SetText(discount ? engineerAddCountText : salesManAddCountText, card ? card->discount + "%" : std::string());
  SetText(getBtnCoustCount, costMoney);
}

void StorePopPanel::Buy() {
  engine::GameLog::Error("购买东西");
  // Stops a second press from charging again for the following card, since the first press has
  // already raised the level.
  if (bought_) return;
  const CardBuffInfo* card = OfferedCard();
  if (!card) return;
  double price = 0;
  // The price is parsed from the text on display, so the player pays what was shown. Text that is
  // not a number ends the purchase here, before anything is charged.
  try {
    price = ComposeGameController::GetDouble(costMoney);
  } catch (const std::exception&) {
    engine::Log::Error("StorePopPanel: card price is not a number: " + costMoney);
    return;
  }
  SaveDataCom& save = SaveDataCom::Instance();
  if (save.CoinsNum < price) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoCoins);
    ComAudio::Play(AudioType::BuyFail);
    return;
  }
  ComposeGameController* c = ComposeGameController::Instance();
  if (!c) return;
  // Set only after every check has passed, so a press refused for lack of coins can be tried again
  // in the same opening.
  bought_ = true;
  c->AddCoins(-price);
  ComAudio::Play(AudioType::StoreBuy);
  // In both branches the level goes up before the events are sent, so listeners that read it see
  // the new value.
  if (randomIndex == kDiscountCard) {
    save.Card2Level += 1;
    c->GetFreshDiscount();
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshBuyGun);
  } else {
    save.Card1Level += 1;
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshIncome);
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
  }
  ComEventCenter::Broadcast(ComEventTypeEnum::BuyStorePopItem);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void StorePopPanel::Close() {
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void StorePopPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("nameText", nameText);
  wiring.Need("personImage", personImage);
  // The pictures are shared pointers, not Refs, so they are passed as a plain test for being set.
  wiring.Need("engineerPic", engineerPic != nullptr);
  wiring.Need("salesmanPic", salesmanPic != nullptr);
  wiring.Need("engineerDescript", engineerDescript);
  wiring.Need("salesManDescript", salesManDescript);
  wiring.Need("engineerAddCountText", engineerAddCountText);
  wiring.Need("salesManAddCountText", salesManAddCountText);
  wiring.Need("getBtn", getBtn);
  wiring.Need("closeBtn", closeBtn);
  wiring.Need("getBtnCoustCount", getBtnCoustCount);
}
