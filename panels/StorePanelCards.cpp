// The store's privileges page: the income and discount cards, one buyable card per series.
#include <string>

#include "engine/core/Log.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "merge/ComposeGameController.h"
#include "panels/ListWindow.h"
#include "panels/RowParts.h"
#include "panels/StorePanel.h"

namespace {

// These numbers are shared with the header, where Cards() tests for series 1 by its literal value,
// so kIncome has to stay 1. They differ from the 0 and 1 that StorePopPanel uses for the same two
// series.
constexpr int kIncome = 1;
constexpr int kDiscount = 2;

// A substring test that still finds the exact row when the rows are walked in ascending index
// order. A number containing the digits of the level is never smaller than the level, so for level
// 1 the row "1" is met before "10" or "21".
bool NameHolds(const engine::Transform& row, int level) {
  return row.entity().name().find(std::to_string(level)) != std::string::npos;
}

}  // namespace

// Returns a reference into the save data, so raising the result changes the saved level itself.
// The level is both the count of cards bought and the index of the next one for sale: at 2, cards
// 0 and 1 are owned and card 2 is on offer.
int& StorePanel::Level(int series) {
  SaveDataCom& save = SaveDataCom::Instance();
  return series == kIncome ? save.Card1Level : save.Card2Level;
}

void StorePanel::BuildPrivileges() {
  if (!PrivilegeItem || !privilegeContent) {
    engine::Log::Error("StorePanel: no card row template or list; the privileges page stays empty");
    return;
  }
  engine::Transform& tpl = PrivilegeItem->transform();
  // These two texts are the same on each card row, so they are set once on the template before it
  // is copied; BuildCardRow does not set them again.
  RowParts::SetText(tpl, "CantBuy/HaveBuyText", RowParts::Localised("locked"));
  RowParts::SetText(tpl, "HaveBuyText", RowParts::Localised("PURCHASED"));
  // Cleared first, because a completed series binds no button below and RefreshCardButtons skips a
  // series whose button is null.
  _Buff1Btn = nullptr;
  _Buff2Btn = nullptr;
  for (int series : {kIncome, kDiscount})
    for (size_t j = 0; j < Cards(series).size(); ++j) BuildCardRow(series, static_cast<int>(j));
  // Sending the income rows to the end first and the discount rows after them leaves the bought
  // income cards ahead of the bought discount cards. BuyCard keeps that order for later purchases.
  for (const auto* bought : {&NeedSetToLast1, &NeedSetToLast2})
    for (const engine::Ref<engine::Transform>& row : *bought)
      if (row) row->SetAsLastSibling();
  if (NeedSetto2)
    for (const engine::Ref<engine::Transform>& row : CantBuy1)
      if (row && NameHolds(*row, SaveDataCom::Instance().Card1Level)) {
        NeedSetto2->SetSiblingIndex(2);
        break;
      }
  ListWindow::ArrangeList(privilegeContent.Get());
}

void StorePanel::BuildCardRow(int series, int index) {
  engine::Transform* copy = ListWindow::CopyRow(*PrivilegeItem, *privilegeContent, std::to_string(index));
  if (!copy) return;
  engine::Transform& row = *copy;
  (series == kIncome ? cardRows1_ : cardRows2_).emplace_back(&row);
  const CardBuffInfo& card = Cards(series)[static_cast<size_t>(index)];
  RowParts::SetText(row, "ItemName", RowParts::Localised(card.name));
  RowParts::SetText(row, "DescText", RowParts::Localised(card.description));
  RowParts::SetSprite(row, "Icon", series == kIncome ? Card1Sprite : Card2Sprite);
  // All three states are hidden first, so the branch below only has to switch on the one that
  // applies.
  RowParts::Show(row, "HaveBuyText", false);
  RowParts::Show(row, "CantBuy", false);
  RowParts::Show(row, "BuyButton", false);
  const int level = Level(series);
  // With a level of 2, rows 0 and 1 show as bought, row 2 gets the buy button, and rows from 3 on
  // are locked and wait in the CantBuy list for MakeNextCardBuyable.
  if (index < level) {
    RowParts::Show(row, "HaveBuyText", true);
    (series == kIncome ? NeedSetToLast1 : NeedSetToLast2).emplace_back(&row);
  } else if (index == level) {
    BindCardButton(series, index, row);
    RowParts::Show(row, "BuyButton", true);
    if (series == kDiscount) {
      NeedSetto2 = &row;
      row.SetSiblingIndex(2);
    }
  } else {
    RowParts::Show(row, "CantBuy", true);
    (series == kIncome ? CantBuy1 : CantBuy2).emplace_back(&row);
  }
}

void StorePanel::BindCardButton(int series, int index, engine::Transform& row) {
  engine::ui::Button* button = RowParts::Button(row, "BuyButton");
  if (!button) return;
  // The handler holds a Ref instead of a bare this, so a click after the panel is gone does
  // nothing, and neither does a click while the panel is off the stack.
  engine::Ref<StorePanel> self(this);
  button->onClick().Add([self, series, index] {
    if (StorePanel* p = self.Get(); p && p->Open()) p->BuyCard(series, index);
  });
  (series == kIncome ? _Buff1Btn : _Buff2Btn) = button;
  const CardBuffInfo& card = Cards(series)[static_cast<size_t>(index)];
  RowParts::SetText(row, "BuyButton/CoinsImage/BuyMoneyText", card.price);
  double price = 0;
  const bool known = PriceOf(card.price, price);
  // Grey is only a hint: the button still takes clicks, and BuyCard answers one with the no-coins
  // tip. A price that cannot be read also shows grey.
  RowParts::SetButtonSprite(button, known && SaveDataCom::Instance().CoinsNum >= price ? blueBtnImage : grewBtnImage);
}

void StorePanel::RefreshCardButtons() {
  for (int series : {kIncome, kDiscount}) {
    engine::ui::Button* button = (series == kIncome ? _Buff1Btn : _Buff2Btn).Get();
    if (!button) continue;
    const int level = Level(series);
    const std::vector<CardBuffInfo>& cards = Cards(series);
    if (level < 0 || level >= static_cast<int>(cards.size())) continue;
    const CardBuffInfo& card = cards[static_cast<size_t>(level)];
    // The path starts at the button here, while BindCardButton starts at the row and needs the
    // "BuyButton/" prefix for the same text.
    RowParts::SetText(button->transform(), "CoinsImage/BuyMoneyText", card.price);
    double price = 0;
    const bool known = PriceOf(card.price, price);
    RowParts::SetButtonSprite(button, known && SaveDataCom::Instance().CoinsNum >= price ? blueBtnImage : grewBtnImage);
  }
}

// Everything that can refuse the sale is checked before coins or level change, so a refused
// purchase leaves the save untouched. Because level refers to the saved value, the increment has
// to come before MakeNextCardBuyable, which reads it again to find the next row.
void StorePanel::BuyCard(int series, int index) {
  std::vector<CardBuffInfo>& cards = Cards(series);
  int& level = Level(series);
  const auto& rows = series == kIncome ? cardRows1_ : cardRows2_;
  // A button left from an earlier card of the series sells nothing.
  if (index != level || index < 0 || index >= static_cast<int>(cards.size()) ||
      index >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(index)]) {
    engine::Log::Error("StorePanel: card " + std::to_string(index) + " of series " + std::to_string(series) +
                       " is not the one for sale");
    return;
  }
  double price = 0;
  if (!PriceOf(cards[static_cast<size_t>(index)].price, price)) return;
  SaveDataCom& save = SaveDataCom::Instance();
  ComposeGameController* c = ComposeGameController::Instance();
  if (!c) return;
  if (save.CoinsNum < price) {
    if (TipsManager* tips = TipsManager::Instance()) tips->TipsAd(TipsType::NoCoins);
    ComAudio::Play(AudioType::BuyFail);
    return;
  }
  c->AddCoins(-price);
  ComAudio::Play(AudioType::StoreBuy);
  level += 1;
  engine::Transform& row = *rows[static_cast<size_t>(index)];
  RowParts::Show(row, "BuyButton", false);
  RowParts::Show(row, "HaveBuyText", true);
  if (series == kIncome) {
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshIncome);
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
    NeedSetToLast1.emplace_back(&row);
    // Bought income cards stand before the bought discount cards.
    engine::Transform* firstDiscount = nullptr;
    for (const engine::Ref<engine::Transform>& bought : NeedSetToLast2)
      if (bought && (!firstDiscount || bought->siblingIndex() < firstDiscount->siblingIndex()))
        firstDiscount = bought.Get();
    // Taking the row out of its earlier place moves the rows behind it up by one, hence the minus
    // one. With the bought row at 1 and the first discount at 7, index 6 puts it directly in
    // front, and the discount row ends at 7 again.
    if (firstDiscount)
      row.SetSiblingIndex(firstDiscount->siblingIndex() - 1);
    else
      row.SetAsLastSibling();
    MakeNextCardBuyable(series);
  } else {
    NeedSetToLast2.emplace_back(&row);
    row.SetAsLastSibling();
    MakeNextCardBuyable(series);
    // The discount is refreshed after the level went up and before the broadcast and
    // RefreshWeapons, so both run with the new discount in place.
    c->GetFreshDiscount();
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshBuyGun);
    RefreshWeapons();
  }
  if (privilegeContent) ListWindow::ArrangeList(privilegeContent.Get());
}

// Expects the level to be raised already. The CantBuy lists are not pruned, but older rows have
// smaller numbers and cannot match the new level.
void StorePanel::MakeNextCardBuyable(int series) {
  (series == kIncome ? _Buff1Btn : _Buff2Btn) = nullptr;
  const int level = Level(series);
  const auto& rows = series == kIncome ? cardRows1_ : cardRows2_;
  engine::Transform* next = nullptr;
  for (const engine::Ref<engine::Transform>& row : series == kIncome ? CantBuy1 : CantBuy2)
    if (row && NameHolds(*row, level)) {
      next = row.Get();
      break;
    }
  // The series is complete: its last card shows as bought and no button is left.
  if (!next) return;
  // The click handler needs the card's index, which is recovered by looking up the found row in
  // the series' row list.
  int index = -1;
  for (size_t j = 0; j < rows.size(); ++j)
    if (rows[j].Get() == next) index = static_cast<int>(j);
  if (index < 0) return;
  BindCardButton(series, index, *next);
  RowParts::Show(*next, "BuyButton", true);
  RowParts::Show(*next, "CantBuy", false);
  next->SetSiblingIndex(series == kIncome ? 1 : 2);
  if (series == kDiscount) engine::GameLog::Error("StorePanel: the next discount card is row " + next->entity().name());
}
