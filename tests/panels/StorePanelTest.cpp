// The store's rules on their own: what a gun row offers for a quick-buy row, where the weapons
// list opens, the discount card a level names; and the list window that shows whole rows only.
#include <gtest/gtest.h>

#include <vector>

#include "merge/QuickBuyPool.h"
#include "panels/ListWindow.h"
#include "panels/StorePanel.h"
#include "panels/TimePropPanel.h"

namespace {

using Kind = StorePanel::RowKind;

TEST(StorePanelRows, TheKindOfEachRowForTheQuickBuyRow) {
  CompoundInterface::QuickBuyData q;
  q.level = 10;
  q.coinsBuy = {8, 7, 6};
  q.diamondBuy = {10, 9};
  q.AdGift = 9;
  std::vector<Kind> kinds;
  for (int id = 0; id < 40; ++id) kinds.push_back(StorePanel::KindOf(id, &q));
  for (int id = 0; id <= 7; ++id) EXPECT_EQ(kinds[id], Kind::Coins) << id;
  EXPECT_EQ(kinds[8], Kind::Free);
  EXPECT_EQ(kinds[9], Kind::Diamond);
  for (int id = 10; id < 40; ++id) EXPECT_EQ(kinds[id], Kind::Locked) << id;
  // No quick-buy row (a level past the table): everything is locked; empty lists lock too.
  EXPECT_EQ(StorePanel::KindOf(0, nullptr), Kind::Locked);
  CompoundInterface::QuickBuyData empty;
  EXPECT_EQ(StorePanel::KindOf(0, &empty), Kind::Locked);
}

TEST(StorePanelRows, TheWeaponsListOpensAroundTheHighestGun) {
  EXPECT_EQ(StorePanel::WeaponScroll(1), 0);
  EXPECT_EQ(StorePanel::WeaponScroll(5), 0);
  EXPECT_EQ(StorePanel::WeaponScroll(6), 0);
  EXPECT_EQ(StorePanel::WeaponScroll(10), 920);
  EXPECT_EQ(StorePanel::WeaponScroll(40), 40 * 230 - 1380);
}

TEST(StorePanelRows, TheDiscountCardOfALevelIsFoundByItsNameOrNotAtAll) {
  std::vector<CardBuffInfo> cards(3);
  cards[0].name = "Card_Discount1";
  cards[1].name = "Card_Discount2";
  cards[2].name = "Card_Discount12";
  EXPECT_EQ(StorePanel::CardNamed(cards, 1), &cards[0]);
  EXPECT_EQ(StorePanel::CardNamed(cards, 2), &cards[1]);
  EXPECT_EQ(StorePanel::CardNamed(cards, 12), &cards[2]);
  EXPECT_EQ(StorePanel::CardNamed(cards, 7), nullptr);
}

TEST(ListWindowRows, OnlyRowsWhollyInsideTheViewShow) {
  struct Case {
    int index;
    float scroll;
    bool shown;
  };
  // Rows 230 apart in a view 1380 tall: six rows at a time.
  const Case cases[] = {{0, 0, true},    {5, 0, true},     {6, 0, false},    {3, 920, false},
                        {4, 920, true},  {9, 920, true},   {10, 920, false}, {0, 100, false},
                        {1, 100, true},  {6, 100, false},  {6, 230, true},   {0, -1, true}};
  for (const Case& c : cases)
    EXPECT_EQ(ListWindow::Inside(c.index, 230, c.scroll, 1380), c.shown) << c.index << " at " << c.scroll;
}

TEST(TimePropAmounts, FourTwentyFourAndFortyEightHoursOfIncome) {
  const auto amounts = TimePropPanel::Amounts(1);
  EXPECT_EQ(amounts[0], 14400);
  EXPECT_EQ(amounts[1], 14400 * 6);
  EXPECT_EQ(amounts[2], 14400 * 12);
  EXPECT_EQ(TimePropPanel::Amounts(0)[2], 0);
}

}  // namespace
