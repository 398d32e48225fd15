/*
 * Puts the program's static state back to fixed values from a single table. Listed() builds that
 * table, pairing a label and the names of static members with a function that does the reset;
 * ResetAll() runs the functions, while Names() and Members() only read the text and reset nothing.
 * A new global therefore needs one entry in Listed() and is then covered by all three.
 */
#include "foundation/GameGlobals.h"

#include <algorithm>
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
#include "panels/GoodCommentPanel.h"
#include "shooting/levels/BulleyeRoll.h"
#include "shooting/levels/TweenMananger.h"

namespace GameGlobals {
namespace {

struct Entry {
  std::string name;
  // Plain text that the compiler does not check against `reset`, so a renamed or added static has
  // to be changed in both.
  std::vector<std::string> members;  // the static members this reset puts back
  std::function<void()> reset;
};

// Every global of the game folders, reset in this order.
std::vector<Entry> Listed() {
  return {
      {"SaveDataCom",
       {},
       [] {
         // Instance and loader go together, so a loader set earlier does not stay behind for later
         // use.
         SaveDataCom::DropInstance();
         SaveDataCom::SetLoader(nullptr);
       }},
      {"ComEventCenter", {}, [] { ComEventCenter::Clear(); }},
      {"EventCenter", {}, [] { EventCenter::Clear(); }},
      {"BoardServices", {}, [] { BoardServices::Reset(); }},
      {"ComposeGameController kept copy", {}, [] { ComposeGameController::ForgetKept(); }},
      {"GameManager.sceneName", {"GameManager::sceneName"}, [] { GameManager::sceneName = "demo"; }},
      {"LoadAsyncScene.async", {"LoadAsyncScene::async"}, [] { LoadAsyncScene::async.reset(); }},
      {"LoadAsyncScene.ClearWaveRegistry",
       {"LoadAsyncScene::ClearWaveRegistry"},
       [] { LoadAsyncScene::ClearWaveRegistry = nullptr; }},
      {"NotifiManager.setup", {"NotifiManager::setup"}, [] { NotifiManager::setup = false; }},
      {"RankClient installed", {"RankClient::installed_"}, [] { RankClient::Install(nullptr); }},
      {"EventClient installed", {"EventClient::installed_"}, [] { EventClient::Install(nullptr); }},
      {"Help._lastX", {"Help::_lastX"}, [] { Help::_lastX = 0; }},
      {"TweenMananger lists", {"TweenMananger::Tweens", "TweenMananger::tweens"}, [] { TweenMananger::RemoveAll(); }},
      {"BulleyeRoll.Now", {"BulleyeRoll::Now"}, [] { BulleyeRoll::Now = BulleyeRoll::WallClock; }},
      {"GoodCommentPanel app ids",
       {"GoodCommentPanel::androidAppID", "GoodCommentPanel::iosAppID"},
       [] {
         GoodCommentPanel::androidAppID.clear();
         GoodCommentPanel::iosAppID.clear();
       }},
  };
}

}  // namespace

void ResetAll() {
  // The table is built anew on each call, and the temporary lives until the loop ends.
  for (const Entry& e : Listed()) e.reset();
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Entry& e : Listed()) names.push_back(e.name);
  return names;
}

}  // namespace GameGlobals

// The qualified name puts this body in the scope of GameGlobals, which is how it reaches Entry and
// Listed() in the unnamed namespace above. Names keep table order: the TweenMananger entry adds
// two, an entry with {} adds none.
std::vector<std::string> GameGlobals::Members() {
  std::vector<std::string> members;
  for (const Entry& e : Listed()) members.insert(members.end(), e.members.begin(), e.members.end());
  return members;
}
