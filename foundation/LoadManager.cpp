/*
 * Runs the loading screen, where the displayed percentage decides when the next scene may take
 * over. OnFirstFrame starts a routine that waits and then fills `_async`; until then Update
 * returns at once. After that each frame moves `nowProcess` toward its target and shows it. At 100
 * Update releases the scene, drops the handle and, for a new player, has ConfigABTest copy the
 * server's answer into the save record.
 */
#include "foundation/LoadManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "foundation/ConfigData.h"
#include "foundation/GameManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "engine/core/Wiring.h"

namespace {

// A whole decimal integer with an optional sign, nothing else.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  // from_chars takes a minus sign but not a plus, so a plus is skipped by hand.
  if (!text.empty() && text.front() == '+') ++begin;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Parsing must use up the whole text, so "12a" fails, as do an empty text and a number too large
  // for int.
  if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t at = text.find(separator, start);
    // Empty parts are kept: "1_2_3" gives three parts, "1_" gives "1" and an empty one, and an
    // empty text gives one empty part.
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

void LoadManager::OnFirstFrame() {
  StartRoutine("Load", [this]() -> engine::Routine {
    co_await engine::Wait::Seconds(kWait);
    _async = engine::Scenes::LoadInBackground(GameManager::sceneName, engine::LoadMode::Replace);
    if (_async) _async->activationAllowed = false;
  });
}

void LoadManager::Update() {
  if (!_async) return;
  const float progress = _async->progress();
  // A held load stops at 0.9 once the scene is ready; before that the target stays 0.
  const float target = progress >= 0.9f ? 100.0f : std::trunc(progress) * 100.0f;
  if (nowProcess < target) {
    GameManager* manager = GameManager::Instance();
    const bool entered = manager && manager->isEnterGame;
    ResourceMananger* resources = ResourceMananger::Instance();
    const bool registering = resources && resources->LoadingCount > 0;
    // The step is per frame, not per second. From 0 the fast step reaches 100 in 10 frames and the
    // slow one in 233; resources still registering force the slow one.
    nowProcess += registering ? kSlowStep : (entered ? kFastStep : kSlowStep);
  }
  // The cap lands on exactly 100, which the equality test below relies on: steps of 0.43 would
  // otherwise pass it at about 100.19.
  if (nowProcess > 100.0f) nowProcess = 100.0f;
  if (engine::ui::Text* text = ProgressSliderText.Get()) text->SetText(FormatProgress(nowProcess));
  if (nowProcess == 100.0f) {
    _async->activationAllowed = true;
    // Clearing the handle makes later calls return at the top, so the scene is released once per
    // load.
    _async = nullptr;
    nowProcess = 0;
    GameManager* manager = GameManager::Instance();
    // Only a record still at gun level 1, before the game is entered, takes the A/B values, so a
    // player who has progressed keeps the current settings.
    if (manager && !manager->isEnterGame && SaveDataCom::Instance().MaxGunLevel == 1) ConfigABTest();
  }
}

void LoadManager::ConfigABTest() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->isGetConfig || !manager->Configdata) return;
  const ConfigData& answer = *manager->Configdata;
  SaveDataCom& save = SaveDataCom::Instance();
  save.isOpenRally = answer.rally;
  save.isPlayFightBgm = answer.BGM;
  // An answer without a gun table counts as "", which is a shipped name, so it selects the plain
  // table.
  const std::string gunProp = answer.GunProp.value_or("");
  if (IsShippedGunTable(gunProp))
    save.GunProp = gunProp;
  else
    engine::Log::Warning("LoadManager: the A/B gun table \"" + gunProp + "\" does not ship; the gun table stays");
  // For example "5_2_3" sets OpenTryGunLv to 5, TryGunLv to 2 and TryGunInterval to 3.
  if (answer.trail) {
    // All three numbers or none of them.
    const std::vector<std::string_view> parts = Split(*answer.trail, '_');
    if (parts.size() == 3) {
      const auto first = ParseInt(parts[0]), offset = ParseInt(parts[1]), interval = ParseInt(parts[2]);
      if (first && offset && interval) {
        save.OpenTryGunLv = *first;
        save.TryGunLv = *offset;
        save.TryGunInterval = *interval;
      } else {
        engine::Log::Warning("LoadManager: the A/B trial-gun schedule \"" + *answer.trail +
                           "\" is not three integers; the schedule stays");
      }
    }
  }
  save.ArenaOpenGunLevel = answer.arena;
}

std::string LoadManager::FormatProgress(float process) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(process));
  return text;
}

// ConfigABTest accepts only suffixes in this list, so a new gun table variant must be added here
// before the server can select it.
const std::vector<std::string>& LoadManager::ShippedGunTables() {
  static const std::vector<std::string> tables = {"", "B"};
  return tables;
}

bool LoadManager::IsShippedGunTable(std::string_view suffix) {
  for (const std::string& table : ShippedGunTables())
    if (table == suffix) return true;
  return false;
}

void LoadManager::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("ProgressSliderText", ProgressSliderText);
}
