#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/Preferences.h"
#include "foundation/CardBuffInfo.h"
#include "foundation/Configuration.h"
#include "foundation/DailyAdGift.h"
#include "foundation/FreeGiftInfo.h"
#include "foundation/GunPropertyData.h"
#include "foundation/IOHelper.h"
#include "foundation/MaskWord.h"
#include "foundation/PlayerLevelsInfo.h"
#include "foundation/RankData.h"
#include "foundation/ReceiveData.h"
#include "foundation/SaveDataJson.h"
#include "foundation/SaveDataLimits.h"
#include "foundation/StrLanguage.h"
#include "foundation/TiliManager.h"
#include "merge/AchievementPool.h"
#include "merge/AirDropPool.h"
#include "merge/DailyMissionPool.h"
#include "merge/FreeLevelUpPool.h"
#include "merge/LuckyWheelPool.h"
#include "merge/OfflineIncomePool.h"
#include "merge/QuickBuyPool.h"
#include "merge/SignInPool.h"
#include "merge/TimeItemPool.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/LevelTableSax.h"
#include "shooting/play/WaveTarget.h"

namespace fuzz {
namespace {

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A broken invariant: the fuzzer reports it as a crash with this input.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The readers log what they refuse; a fuzzer's millions of inputs should not.
void Quiet() { engine::Log::SetEnabled(false); }

// The save record as the game takes it in (held in range) and writes it back: the writer's text
// must read back, and a second round changes nothing.
void CheckRecord(SaveDataCom record) {
  SaveDataLimits::Clamp(record);
  const std::string once = IOHelper::SerializeObject(record);
  std::string error;
  const std::optional<SaveDataCom> back = SaveDataJson::Read(once, &error);
  Require(back.has_value(), "the save writer's text reads back");
  SaveDataCom again = *back;
  Require(SaveDataLimits::Clamp(again).empty(), "a record in range stays in range");
  const std::string twice = IOHelper::SerializeObject(*back);
  const std::optional<SaveDataCom> third = SaveDataJson::Read(twice);
  Require(third.has_value() && twice == IOHelper::SerializeObject(*third), "writing is stable");
}

// The save file's text: Base64 of the ciphertext (IOHelper::GetData after reading the file).
void SaveFile(const uint8_t* data, size_t size) {
  Quiet();
  const SaveFileRead read = IOHelper::ReadText(Text(data, size));
  Require(read.record.has_value() == read.error.empty(), "a record or a reason");
  if (read.record) CheckRecord(*read.record);
}

// The decrypted JSON of a save (IOHelper::GetData after decryption).
void SaveJson(const uint8_t* data, size_t size) {
  Quiet();
  std::string error;
  const std::optional<SaveDataCom> record = SaveDataJson::Read(Text(data, size), &error);
  Require(record.has_value() == error.empty(), "a record or a reason");
  if (record) CheckRecord(*record);
}

// The preferences file, and the stamina meter's reads of it.
void PreferencesFile(const uint8_t* data, size_t size) {
  Quiet();
  engine::Preferences prefs("Preferences.json", Text(data, size));
  const int stamina = prefs.GetInt(TiliManager::kTiliKey, TiliManager::kMaxTili);
  const float counted = prefs.GetFloat(TiliManager::kTempTimeKey, 0.0f);
  Require(counted == counted, "no NaN from a file");
  (void)TiliManager::CountdownText(std::clamp(stamina, 0, TiliManager::kTiliCeiling),
                                   std::clamp(counted, 0.0f, TiliManager::kSecondsPerPoint));
}

// assets/settings.json or a --settings file, then the whole-settings check.
void Settings(const uint8_t* data, size_t size) {
  Quiet();
  engine::PlatformSettings settings;
  std::string error;
  if (settings.ApplyJson(Text(data, size), &error) && settings.Validate(&error))
    Require(settings.saveKey.reveal().size() == engine::PlatformSettings::kSaveKeyBytes, "usable settings hold a key");
  else
    Require(!error.empty(), "unusable settings say why");
}

template <class Record>
void ReadRows(std::string_view text) {
  std::vector<Record> rows;
  std::string error;
  Require(Record::ReadTable(text, rows, error) || !error.empty(), "a table or a reason");
}

template <class Table>
void ReadPool(std::string_view text) {
  Table pool;
  std::string error;
  Require(Table::Read(text, pool, error) || !error.empty(), "a table or a reason");
}

// Every JSON table the game reads at start (foundation, merge, the configuration and gun tuning).
void Tables(const uint8_t* data, size_t size) {
  Quiet();
  const std::string_view text = Text(data, size);
  ReadRows<Class::DailyAdGift>(text);
  ReadRows<Class::MaskWord>(text);
  ReadRows<Class::StrLanguage>(text);
  ReadRows<GunPropertyData>(text);
  ReadRows<CardBuffInfo>(text);
  ReadRows<PlayerLevelsInfo>(text);
  ReadRows<FreeGiftInfo>(text);
  ReadPool<CompoundInterface::SignInPool>(text);
  ReadPool<CompoundInterface::AirDropPool>(text);
  ReadPool<CompoundInterface::QuickBuyPool>(text);
  ReadPool<CompoundInterface::TimeItemPool>(text);
  ReadPool<CompoundInterface::LuckyWheelPool>(text);
  ReadPool<CompoundInterface::AchievementPool>(text);
  ReadPool<CompoundInterface::FreeLevelUpPool>(text);
  ReadPool<CompoundInterface::DailyMissionPool>(text);
  ReadPool<CompoundInterface::OfflineIncomePool>(text);
  std::string error;
  Configuration config;
  Configuration::FromJson(text, config, error);
  WaveTarget tuning;
  WaveTarget::FromJson(text, tuning, error);
}

bool SameLevels(const Class::LevelData& a, const Class::LevelData& b) {
  if (a.listLevelDatas.size() != b.listLevelDatas.size()) return false;
  for (size_t i = 0; i < a.listLevelDatas.size(); ++i) {
    const Class::ListLevelData &x = a.listLevelDatas[i], &y = b.listLevelDatas[i];
    if (x.Level != y.Level || x.sceneIndex != y.sceneIndex || x.waveDatas.size() != y.waveDatas.size()) return false;
    for (size_t w = 0; w < x.waveDatas.size(); ++w) {
      const Class::waveData &p = x.waveDatas[w], &q = y.waveDatas[w];
      if (p.WaveType != q.WaveType || p.wave != q.wave || p.TargteName != q.TargteName ||
          p.BarrierName != q.BarrierName || p.BossTargetName != q.BossTargetName || p.isBoss != q.isBoss ||
          p.MaxHP != q.MaxHP || std::memcmp(&p.speed, &q.speed, sizeof p.speed) != 0)
        return false;
    }
  }
  return true;
}

// The level table as the game reads it (the quick reader, the tree reader when it refuses): a
// table the quick reader takes is one the tree reader takes with the same rows, and the game's
// read gives what the tree reader gives. (The quick reader refuses a field written twice and
// leaves it to the tree reader, where the last one counts.)
void LevelTable(const uint8_t* data, size_t size) {
  Quiet();
  const std::string_view text = Text(data, size);
  Class::LevelData quick, tree, game;
  std::string error, gameError;
  const bool byEvents = Class::LevelTableSax::Read(text, quick);
  const bool byTree = Class::LevelData::ReadTree(text, tree, error);
  if (byEvents) Require(byTree && SameLevels(quick, tree), "the quick reader takes only what the tree reader takes");
  const bool read = Class::LevelData::Read(text, game, gameError);
  Require(read == byTree, "the game's read takes what the tree reader takes");
  if (read) Require(SameLevels(game, tree), "the game's read gives the tree reader's rows");
}

// An input script (--script FILE): a script that reads holds only numbers its commands can use.
void ScriptText(const uint8_t* data, size_t size) {
  const app::Script script = app::ParseScript(std::string(Text(data, size)), "fuzz");
  Require(script.error.empty() || script.commands.empty(), "a bad line keeps nothing");
  for (const app::Command& c : script.commands) {
    Require(c.frames >= 0 && c.seconds >= 0 && c.seconds <= 1e7, "numbers in range");
    if (c.kind == app::Command::Kind::Resize) {
      // A resize carries a window size in its point, not a point on the screen.
      Require(c.x1 >= 1 && c.x1 <= 8192 && c.y1 >= 1 && c.y1 <= 8192, "window sizes in range");
    } else {
      Require(c.x1 >= 0 && c.x1 <= 1080 && c.y1 >= 0 && c.y1 <= 1920, "points on the screen");
    }
  }
}

// A board as a server would write it, read again.
bool RankReadsBack(const RankData& board) {
  const auto row = [](const auto& r) {
    return nlohmann::json{{"device_id", r.device_id}, {"avatar", r.avatar}, {"name", r.name}, {"score", r.score}};
  };
  nlohmann::json mine = row(board.user_rank_data);
  mine["rank"] = board.user_rank_data.rank;
  nlohmann::json rows = nlohmann::json::array();
  for (const OtherPlayerData& r : board.rank_data) rows.push_back(row(r));
  std::string text;
  try {
    // A board the reply left out is written as left out.
    text = nlohmann::json{{"user_rank_data", mine}, {"rank_data", board.hasRows ? rows : nlohmann::json()}}.dump();
  } catch (const nlohmann::json::exception&) {
    return false;  // a text that is not UTF-8 came through
  }
  std::string error;
  const std::optional<RankData> back = RankData::FromJson(text, error);
  return back && *back == board;
}

// The servers' replies (the configuration answer, the rank board), and the way a reply is
// logged.
void Replies(const uint8_t* data, size_t size) {
  Quiet();
  const std::string body(Text(data, size));
  std::string error;
  const std::optional<ReceiveData> reply = ReceiveData::FromJson(body, error);
  Require(reply.has_value() == error.empty(), "an answer or a reason");
  std::string rankError;
  const std::optional<RankData> board = RankData::FromJson(body, rankError);
  Require(board.has_value() == rankError.empty(), "a board or a reason");
  if (board) Require(RankReadsBack(*board), "a board written out reads back as itself");
  Require(engine::HttpClient::Excerpt(body).size() <= engine::HttpClient::kLoggedReplyBytes + 32, "a short excerpt");
}

}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"save_file", &SaveFile}, {"save_json", &SaveJson}, {"preferences", &PreferencesFile},
      {"settings", &Settings},  {"tables", &Tables},      {"level_table", &LevelTable},
      {"script", &ScriptText},  {"replies", &Replies},
  };
  return targets;
}

const Target* Find(const char* name) {
  for (const Target& t : Targets())
    if (std::strcmp(t.name, name) == 0) return &t;
  return nullptr;
}

}  // namespace fuzz
