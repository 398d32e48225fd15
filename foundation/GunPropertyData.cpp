/*
 * Turns the gun table's JSON text into rows and keeps the last text that parsed together with its
 * rows. ReadTable looks in that store first; on a miss it parses, runs FromJson on each array
 * element and stores the result only when every row passed. The store is shared by the whole
 * process, and its mutex is held for the lookup and for the update but not for the parse.
 */
#include "foundation/GunPropertyData.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

bool GunPropertyData::FromJson(const nlohmann::json& row, GunPropertyData& out, std::string_view where,
                               std::string& error) {
  // The chain stops at the first field that fails, so the error is about that field and `out` may
  // be left partly filled.
  return TableJson::Text(row, "name", out.name, where, error) && TableJson::Text(row, "id", out.id, where, error) &&
         TableJson::Text(row, "power", out.power, where, error) &&
         TableJson::Text(row, "speed", out.speed, where, error) &&
         TableJson::Text(row, "weight", out.weight, where, error) &&
         TableJson::Text(row, "percent", out.percent, where, error) &&
         TableJson::Text(row, "gunType", out.gunType, where, error) &&
         TableJson::Text(row, "revenuecycle", out.revenuecycle, where, error) &&
         TableJson::Text(row, "profitPerSecond", out.profitPerSecond, where, error) &&
         TableJson::Text(row, "totalPercycle", out.totalPercycle, where, error) &&
         TableJson::Text(row, "mergeExp", out.mergeExp, where, error) &&
         TableJson::Text(row, "planePrice", out.planePrice, where, error) &&
         TableJson::Text(row, "planePriceCoefficient", out.planePriceCoefficient, where, error) &&
         TableJson::Text(row, "diamondPrice", out.diamondPrice, where, error) &&
         TableJson::Text(row, "diamondReward", out.diamondReward, where, error) &&
         TableJson::Text(row, "resourceID", out.resourceID, where, error);
}

namespace {
// The last table read and its rows: the board, the gun models and the property manager each read
// the same table at start-up, and only the first pays for the parse.
struct LastRead {
  std::mutex lock;
  std::string text;
  std::vector<GunPropertyData> rows;
};
LastRead& Last() {
  static LastRead last;
  return last;
}
}  // namespace

bool GunPropertyData::ReadTable(std::string_view text, std::vector<GunPropertyData>& rows, std::string& error) {
  LastRead& last = Last();
  {
    const std::lock_guard<std::mutex> hold(last.lock);
    // An empty stored text means nothing is stored yet, so an empty input goes on to the parser
    // instead of matching.
    if (!last.text.empty() && last.text == text) {
      rows = last.rows;
      return true;
    }
  }
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  // Rows are built in a local vector, so a bad row leaves the caller's rows and the store as they
  // were.
  std::vector<GunPropertyData> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  {
    // Two threads that both miss may both parse. Setting text and rows under one lock keeps the
    // stored pair matching, whichever thread is last.
    const std::lock_guard<std::mutex> hold(last.lock);
    last.text.assign(text);
    last.rows = read;
  }
  rows = std::move(read);
  return true;
}
