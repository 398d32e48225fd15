// The buff-card offer: which series it offers, what it shows of the card, the purchase of each
// series at the table's price, a shortfall that changes nothing, and a purchase made only once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsManager.h"
#include "panels/StorePopPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

// The draw counts only when both series still have cards or neither has. In {0, 5, 5, 5, 1, I}
// none of 5 income cards is bought and all 5 discount cards are, so income is expected although a
// draw of 1 stands for discount.
TEST(StorePopSeries, TheSeriesWithACardLeftElseTheDraw) {
  struct Case {
    int card1, incomeCards, card2, discountCards, draw, series;
  };
  const int I = StorePopPanel::kIncomeCard, D = StorePopPanel::kDiscountCard;
  const std::vector<Case> cases = {
      {5, 5, 0, 5, 0, D}, {5, 5, 4, 5, 0, D},  // every income card bought
      {0, 5, 5, 5, 1, I}, {3, 5, 6, 5, 1, I},  // every discount card bought
      {2, 5, 3, 5, 0, I}, {2, 5, 3, 5, 1, D},  // both series open: the draw
      {5, 5, 5, 5, 0, I}, {5, 5, 5, 5, 1, D},  // both complete: the draw too
  };
  for (const Case& c : cases)
    EXPECT_EQ(StorePopPanel::ChooseSeries(c.card1, c.incomeCards, c.card2, c.discountCards, c.draw), c.series)
        << c.card1 << "/" << c.incomeCards << " " << c.card2 << "/" << c.discountCards << " draw " << c.draw;
}

// A home screen whose only listed panel template is the pop-up, with a probe that records
// broadcasts and a notice tree that can show the video offer. Tests write the card levels into the
// save before Open, because the series and the card are settled while the pop-up opens.
class StorePopWorld : public panels_test::GunSelectWorld {
 protected:
  std::vector<std::string> events;
  engine::Entity* tips = nullptr;
  TipsAd* offer = nullptr;

  // Notes each broadcast under its name in order of arrival, so a test can compare the whole
  // sequence and catch an extra or misplaced event. It borrows the fixture's list, and seen must
  // be set before the first event, since the handlers don't check it for null.
  struct Probe : engine::Component {
    std::vector<std::string>* seen = nullptr;
    void Income() { seen->push_back("FreshIncome"); }
    void Revenue() { seen->push_back("FreshRevenue"); }
    void BuyGun() { seen->push_back("FreshBuyGun"); }
    void PopItem() { seen->push_back("BuyStorePopItem"); }
  };

  void SetUp() override {
    GunSelectWorld::SetUp();
    // The template is registered and listed ahead of StartHome, so the panel is already known when
    // the home screen starts.
    engine::Templates::Register("Test/StorePopPanel", BuildPanel);
    panelTemplates = {"Test/StorePopPanel"};
    StartHome();
    // The tests read cards up to card2List[2], so three per series are needed. A failed ASSERT
    // here keeps the test body from running and indexing past the end.
    ASSERT_GE(controller->card1List.size(), 3u);
    ASSERT_GE(controller->card2List.size(), 3u);
  }
  void OnHome() override {
    auto* probe = engine::Entity::Create("Probe")->Add<Probe>();
    probe->seen = &events;
    using E = ComEventTypeEnum;
    ComEventCenter::AddListener(E::FreshIncome, CallBack<>(probe, &Probe::Income));
    ComEventCenter::AddListener(E::FreshRevenue, CallBack<>(probe, &Probe::Revenue));
    ComEventCenter::AddListener(E::FreshBuyGun, CallBack<>(probe, &Probe::BuyGun));
    ComEventCenter::AddListener(E::BuyStorePopItem, CallBack<>(probe, &Probe::PopItem));
    // The notices with their video offer, as the home screen carries them.
    tips = engine::Entity::CreateWith<engine::ui::UiTransform>("TipsManager");
    // The tree is put together while inactive and switched on last, so the manager first becomes
    // active with its item, text and video offer in place.
    tips->SetActive(false);
    engine::Entity* toast = Node("Item", tips);
    toast->Add<TipsItem>()->tipsText = Node("Text", toast)->Add<engine::ui::Text>();
    toast->SetActive(false);
    engine::Entity* ad = Node("TipsAd", tips);
    // Hidden at the start, so finding it active after a press proves that the shortfall opened it.
    ad->SetActive(false);
    offer = ad->Add<TipsAd>();
    tips->Add<TipsManager>();
    tips->SetActive(true);
  }

  static engine::Entity* Node(const char* name, engine::Entity* parent) {
    return GunSelectWorld::Node(name, parent, {100, 100});
  }
  // Each call makes a separate sprite, so comparing an image's sprite with engineerPic or
  // salesmanPic tells which one was chosen.
  static std::shared_ptr<engine::Sprite> Picture(const char* name) {
    return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Texture>(name, 8, 8));
  }
  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("StorePopPanel", nullptr);
    auto* panel = root->Add<StorePopPanel>();
    panel->nameText = Node("nameText", root)->Add<engine::ui::Text>();
    panel->personImage = Node("personImage", root)->Add<engine::ui::Image>();
    panel->engineerPic = Picture("Engineer");
    panel->salesmanPic = Picture("Salesman");
    panel->engineerDescript = Node("engineerDescript", root);
    panel->salesManDescript = Node("salesManDescript", root);
    // Each description has its own count text below it; only the one of the offered series is
    // checked.
    panel->engineerAddCountText = Node("Count", panel->engineerDescript.Get())->Add<engine::ui::Text>();
    panel->salesManAddCountText = Node("Count", panel->salesManDescript.Get())->Add<engine::ui::Text>();
    panel->getBtn = Node("getBtn", root)->Add<engine::ui::Button>();
    panel->closeBtn = Node("closeBtn", root)->Add<engine::ui::Button>();
    panel->getBtnCoustCount = Node("getBtnCoustCount", root)->Add<engine::ui::Text>();
    return root;
  }

  // Gives null when the push yields no StorePopPanel. The two frames let the opening run before a
  // test reads the panel's fields.
  StorePopPanel* Open() {
    auto* panel = dynamic_cast<StorePopPanel*>(panels->PushPanel(ComPanelType::StorePopPanel, false));
    rt.StepFrames(2);
    return panel;
  }
  void Close(StorePopPanel& panel) {
    panel.closeBtn->Press();
    rt.StepSeconds(0.5);
  }
  bool IsOpen(StorePopPanel& panel) const { return panels->IsOnStack(&panel); }
  // The number of cards of each series: its level once every card is bought.
  int AllIncome() const { return static_cast<int>(controller->card1List.size()); }
  int AllDiscount() const { return static_cast<int>(controller->card2List.size()); }
  // The table holds the price as text. Coin sums need this number, while the button label is
  // compared with the raw text.
  double Price(const CardBuffInfo& card) const { return ComposeGameController::GetDouble(card.price); }
};

TEST_F(StorePopWorld, WithEveryIncomeCardBoughtItOffersTheNextDiscountCardAndSellsIt) {
  save().Card1Level = AllIncome();
  // The level counts the cards already bought, so it is also the index of the next one: level 2
  // offers card2List[2], and buying it makes the level 3.
  save().Card2Level = 2;
  // Whatever the draw: over many openings the offer is the discount card.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeded before Open, because the draw belongs to the opening. If the draw still had a say,
    // one of the twelve seeds would very likely give the income card.
    engine::Random::SetSeed(seed);
    StorePopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->randomIndex, StorePopPanel::kDiscountCard) << seed;
    Close(*panel);
  }
  StorePopPanel* panel = Open();
  const CardBuffInfo& card = controller->card2List[2];
  EXPECT_EQ(panel->nameText->text(), panels->GetStrLanguage(card.name));
  EXPECT_EQ(panel->personImage->sprite(), panel->engineerPic);
  EXPECT_TRUE(panel->engineerDescript->activeSelf());
  EXPECT_FALSE(panel->salesManDescript->activeSelf());
  EXPECT_EQ(panel->engineerAddCountText->text(), card.discount + "%");
  EXPECT_EQ(panel->costMoney, card.price);
  EXPECT_EQ(panel->getBtnCoustCount->text(), card.price) << "the price as the table writes it";

  // Seven coins over the price must be left afterwards, which shows that the exact price was
  // taken.
  save().CoinsNum = Price(card) + 7;
  // Drops whatever was recorded earlier, so the list holds only what the purchase sends.
  events.clear();
  panel->getBtn->Press();
  EXPECT_EQ(save().Card2Level, 3);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 7);
  // A discount text of "20" would give 1 - 20 * 0.01 = 0.8.
  EXPECT_FLOAT_EQ(controller->Discount, 1.0f - std::stof(card.discount) * 0.01f) << "the gun discount follows";
  EXPECT_EQ(events, (std::vector<std::string>{"FreshBuyGun", "BuyStorePopItem"}));
  EXPECT_FALSE(IsOpen(*panel)) << "the pop-up closes after the purchase";
}

TEST_F(StorePopWorld, TheIncomeCardIsChargedAtTheTablePriceWithoutTheGunDiscount) {
  save().Card1Level = 1;
  save().Card2Level = AllDiscount();
  // The level went straight into the save, so the controller's Discount is refreshed by hand. At a
  // Discount of 1 a wrongly reduced card price couldn't be told from the table price.
  controller->GetFreshDiscount();
  ASSERT_LT(controller->Discount, 1.0f) << "guns are sold at a discount";
  StorePopPanel* panel = Open();
  ASSERT_EQ(panel->randomIndex, StorePopPanel::kIncomeCard);
  const CardBuffInfo& card = controller->card1List[1];
  EXPECT_EQ(panel->personImage->sprite(), panel->salesmanPic);
  EXPECT_TRUE(panel->salesManDescript->activeSelf());
  EXPECT_FALSE(panel->engineerDescript->activeSelf());
  EXPECT_EQ(panel->salesManAddCountText->text(), card.discount + "%");
  // Three prices less one leave two; with a Discount of 0.8 applied by mistake 2.2 would be left.
  save().CoinsNum = Price(card) * 3;
  events.clear();
  panel->getBtn->Press();
  EXPECT_EQ(save().Card1Level, 2);
  EXPECT_DOUBLE_EQ(save().CoinsNum, Price(card) * 2);
  EXPECT_EQ(events, (std::vector<std::string>{"FreshIncome", "FreshRevenue", "BuyStorePopItem"}));
}

TEST_F(StorePopWorld, WithTooFewCoinsNothingChangesAndTheCoinVideoIsOffered) {
  save().Card1Level = 0;
  // A complete discount series forces the income card, so no seed is needed.
  save().Card2Level = AllDiscount();
  StorePopPanel* panel = Open();
  const double price = Price(controller->card1List[0]);
  // One coin short tests the edge from below; the second half of the test takes the price itself.
  save().CoinsNum = price - 1;
  events.clear();
  panel->getBtn->Press();
  EXPECT_EQ(save().Card1Level, 0);
  EXPECT_DOUBLE_EQ(save().CoinsNum, price - 1);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(IsOpen(*panel)) << "the pop-up stays, behind the video offer";
  EXPECT_TRUE(offer->entity().activeSelf());
  // Exactly the price is enough.
  save().CoinsNum = price;
  // Pressed in the same opening: a refused try must not use up the one purchase allowed.
  panel->getBtn->Press();
  EXPECT_EQ(save().Card1Level, 1);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 0);
}

TEST_F(StorePopWorld, ACardIsBoughtOncePerOpening) {
  save().Card1Level = 0;
  save().Card2Level = AllDiscount();
  StorePopPanel* panel = Open();
  // Coins for ten cards, so a lack of money can't be what stops the later presses.
  save().CoinsNum = Price(controller->card1List[0]) * 10;
  panel->getBtn->Press();
  panel->getBtn->Press();
  rt.StepFrames(3);
  // The second press comes at once and this one three frames later, so both the moment of closing
  // and the time after it are covered.
  panel->getBtn->Press();
  EXPECT_EQ(save().Card1Level, 1);
  EXPECT_DOUBLE_EQ(save().CoinsNum, Price(controller->card1List[0]) * 9);
  // The next opening offers the next card.
  Open();
  // Read through the pointer of the first opening, so the same panel object must be shown again;
  // otherwise costMoney would still be the first card's price.
  EXPECT_EQ(panel->costMoney, controller->card1List[1].price);
}

TEST_F(StorePopWorld, WithBothSeriesCompleteThereIsNothingToBuy) {
  const ExpectFaults declared{"StorePopPanel: no income card left to offer"};
  save().Card1Level = AllIncome();
  save().Card2Level = AllDiscount();
  // With this many coins, only the lack of a card can keep the levels and the balance unchanged.
  save().CoinsNum = 1e30;
  StorePopPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(log.ContainsError("StorePopPanel"));
  EXPECT_EQ(panel->getBtnCoustCount->text(), "");
  panel->getBtn->Press();
  EXPECT_EQ(save().Card1Level, AllIncome());
  EXPECT_EQ(save().Card2Level, AllDiscount());
  EXPECT_DOUBLE_EQ(save().CoinsNum, 1e30);
  Close(*panel);
  EXPECT_FALSE(IsOpen(*panel));
}

}  // namespace
