#pragma once

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CardBuffInfo.h"
#include "foundation/PanelBase.h"

// A small offer of the next buff card, bought with coins: the next income card, introduced by a
// salesman, or the next discount card, introduced by an engineer. It sells the same cards as the
// store and moves the same save members.
class StorePopPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  static constexpr int kIncomeCard = 0;
  static constexpr int kDiscountCard = 1;

  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Image> personImage;
  std::shared_ptr<engine::Sprite> engineerPic, salesmanPic;
  engine::Ref<engine::Entity> engineerDescript, salesManDescript;
  engine::Ref<engine::ui::Text> engineerAddCountText, salesManAddCountText;
  engine::Ref<engine::ui::Button> getBtn, closeBtn;
  engine::Ref<engine::ui::Text> getBtnCoustCount;
  std::string costMoney;  // the price text of the card on offer
  int randomIndex = 0;    // the series on offer: kIncomeCard or kDiscountCard

  StorePopPanel() = default;
  // A copy holds the template's references and no offer.
  StorePopPanel(const StorePopPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Picks the series on offer and shows its next card.
  void ChooseOffer();
  // The get button: pays the card's price in coins and raises its series.
  void Buy();
  void Close();

  // The series to offer from the two levels and the two series' lengths: the one that still has
  // a card when the other is complete, else `draw` (0 income, 1 discount).
  static int ChooseSeries(int card1Level, int incomeCards, int card2Level, int discountCards, int draw);

 private:
  // The next card of the series on offer, or null when that series is complete.
  const CardBuffInfo* OfferedCard() const;
  void ShowCard(const CardBuffInfo* card);
  bool Open() const;
  bool bought_ = false;  // one purchase per opening
};
