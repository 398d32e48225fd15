// Prints the time a steady player without ads needs to reach each gun level with the shipped tables.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/economysim/EconomySim.h"

namespace {

// A file that cannot be opened gives an empty string; no error is raised here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A negative time is the mark for a level not reached. Hours run up to two days, so 90000 s prints
// as 25.00 h, and weeks begin at 14 days.
std::string Duration(double s) {
  char buf[64];
  if (s < 0) return "never";
  if (s < 3600)
    std::snprintf(buf, sizeof buf, "%.1f min", s / 60);
  else if (s < 86400 * 2)
    std::snprintf(buf, sizeof buf, "%.2f h", s / 3600);
  else if (s < 86400 * 14)
    std::snprintf(buf, sizeof buf, "%.2f days", s / 86400);
  else
    std::snprintf(buf, sizeof buf, "%.2f weeks", s / 604800);
  return buf;
}

}  // namespace

// Usage: economysim [assets-dir] [gun-table-suffix] [seed] [stamina]
int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : "assets";
  std::string suffix = argc > 2 ? argv[2] : "";
  unsigned seed = argc > 3 ? static_cast<unsigned>(std::stoul(argv[3])) : 1;
  // Merges cost stamina only when the fourth argument is exactly this word; otherwise they are
  // free.
  bool stamina = argc > 4 && std::string(argv[4]) == "stamina";
  EconomySim::Tables t;
  std::string error;
  // The chain stops at the first table that fails, so the error printed below belongs to that
  // table.
  bool ok = GunPropertyData::ReadTable(ReadFile(assets + "/Data/GunsProperty" + suffix + ".json"), t.guns, error) &&
            FreeGiftInfo::ReadTable(ReadFile(assets + "/Data/FreeGiftInfo.json"), t.freeGifts, error) &&
            PlayerLevelsInfo::ReadTable(ReadFile(assets + "/Data/PlayerLevelsInfo.json"), t.playerLevels, error) &&
            CompoundInterface::QuickBuyPool::Read(ReadFile(assets + "/ComResources/Data/QuickBuyPool.json"), t.quickBuy,
                                                  error);
  if (!ok) {
    std::fprintf(stderr, "economysim: %s\n", error.c_str());
    return 1;
  }
  // Copied before the tables are moved into the simulation, because t.guns must not be relied on
  // afterwards.
  std::vector<std::string> prices;
  for (const auto& g : t.guns) prices.push_back(g.planePrice);
  EconomySim sim(std::move(t), seed, stamina);
  // Play is capped at 120 days of game time; gun levels not reached by then print as never.
  EconomySim::Result r = sim.Run(120.0 * 86400);
  std::printf("gun level | reached after | merges so far | base price\n");
  for (size_t i = 0; i < r.reachedAt.size(); ++i)
    std::printf("%9zu | %13s | %13lld | %s\n", i + 1, Duration(r.reachedAt[i]).c_str(), r.mergesAt[i],
                prices[i].c_str());
  // Entries are indexed from 0, so index 9 holds player level 10.
  std::printf("player level 10 after %s, 20 after %s, 30 after %s\n", Duration(r.playerLevelAt[9]).c_str(),
              Duration(r.playerLevelAt[19]).c_str(), Duration(r.playerLevelAt[29]).c_str());
  std::printf("merges %lld, buys %lld, sells %lld, free guns %lld\n", r.merges, r.buys, r.sells, r.freeGuns);
  return 0;
}
