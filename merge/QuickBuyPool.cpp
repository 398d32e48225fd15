/*
 * Reads the quick-buy rows, whose two level lists make them more than plain numbers. Read checks
 * the JSON and fills a local pool through FromJson, and FromSheet converts sheet rows through
 * FromSheetRow. ForMaxGunLevel finds a row by its position, not by its `level` field, so both
 * paths must keep the source order.
 */
#include "merge/QuickBuyPool.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool QuickBuyData::FromJson(const nlohmann::json& j, QuickBuyData& out, std::string_view where, std::string& error) {
  if (!TableJson::Int(j, "level", out.level, where, error)) return false;
  if (!TableJson::IntList(j, "diamondBuy", out.diamondBuy, where, error)) return false;
  if (!TableJson::IntList(j, "coinsBuy", out.coinsBuy, where, error)) return false;
  if (!TableJson::Int(j, "AdGift", out.AdGift, where, error)) return false;
  return true;
}

bool QuickBuyPool::Read(std::string_view text, QuickBuyPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // Short-circuiting keeps `*rows` from being evaluated until Array has succeeded.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "quickBuyPools", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  QuickBuyPool read;
  // Sized first so that array element i fills row i, which the lookup by position depends on.
  read.quickBuyPools.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!QuickBuyData::FromJson((*rows)[i], read.quickBuyPools[i], TableJson::Where(kAsset, i), error)) return false;
  out = std::move(read);
  return true;
}

QuickBuyData QuickBuyData::FromSheetRow(const DataSheet::RowReader& row) {
  QuickBuyData data;
  data.level = row.Int("gun_level");
  data.diamondBuy = row.IntArray("diamond_buy");
  data.coinsBuy = row.IntArray("coin_buy");
  data.AdGift = row.Int("AD_gift");
  return data;
}

bool QuickBuyPool::FromSheet(const DataSheet::Sheet& sheet, QuickBuyPool& out, std::string& error) {
  try {
    // If building the rows throws, the assignment never happens and `out` keeps its old list. Only
    // std::invalid_argument becomes an error text; other exceptions reach the caller.
    out.quickBuyPools = DataSheet::Rows<QuickBuyData>(sheet, "快捷买车", QuickBuyData::FromSheetRow);
  } catch (const std::invalid_argument& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace CompoundInterface
