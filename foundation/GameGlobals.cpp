#include "foundation/GameGlobals.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/EventClient.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/LoadAsyncScene.h"
#include "foundation/NotifiManager.h"
#include "foundation/RankClient.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"
#include "merge/ComposeGameController.h"
#include "shooting/levels/BulleyeRoll.h"
#include "shooting/levels/TweenMananger.h"

namespace GameGlobals {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

// Every global of the game folders, reset in this order.
std::vector<Entry> Listed() {
  return {
      {"SaveDataCom",
       [] {
         SaveDataCom::DropInstance();
         SaveDataCom::SetLoader(nullptr);
       }},
      {"ComEventCenter", [] { ComEventCenter::Clear(); }},
      {"EventCenter", [] { EventCenter::Clear(); }},
      {"BoardServices", [] { BoardServices::Reset(); }},
      {"ComposeGameController kept copy", [] { ComposeGameController::ForgetKept(); }},
      {"GameManager.sceneName", [] { GameManager::sceneName = "demo"; }},
      {"LoadAsyncScene.async", [] { LoadAsyncScene::async.reset(); }},
      {"LoadAsyncScene.ClearWaveRegistry", [] { LoadAsyncScene::ClearWaveRegistry = nullptr; }},
      {"NotifiManager.setup", [] { NotifiManager::setup = false; }},
      {"RankClient installed", [] { RankClient::Install(nullptr); }},
      {"EventClient installed", [] { EventClient::Install(nullptr); }},
      {"Help._lastX", [] { Help::_lastX = 0; }},
      {"TweenMananger lists", [] { TweenMananger::RemoveAll(); }},
      {"BulleyeRoll.Now", [] { BulleyeRoll::Now = [] { return std::chrono::system_clock::now(); }; }},
  };
}

std::vector<Entry>& Registered() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void Register(std::string_view name, std::function<void()> reset) {
  auto& entries = Registered();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  if (it != entries.end())
    it->reset = std::move(reset);
  else
    entries.push_back({std::string(name), std::move(reset)});
}

void ResetAll() {
  for (const Entry& e : Listed()) e.reset();
  for (const Entry& e : Registered())
    if (e.reset) e.reset();
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Entry& e : Listed()) names.push_back(e.name);
  for (const Entry& e : Registered()) names.push_back(e.name);
  return names;
}

}  // namespace GameGlobals
