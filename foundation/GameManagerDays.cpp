/*
 * Gives the player a fresh day or week by comparing now with the saved last opening time.
 * ResetInNewDay drives both checks: it refills the tickets, passes the old time on for the weekly
 * scores, and only then moves the saved time forward.
 */
#include <string>

#include "engine/core/Log.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"

namespace {
// Drops the time of day, so 23:00 to 01:00 the next day counts as one full day.
engine::DateTime CalendarDate(const engine::DateTime& t) {
  return engine::DateTime::FromFields(t.year(), t.month(), t.day());
}
}  // namespace

bool GameManager::IsNewDay(const engine::DateTime& now, const engine::DateTime& ref) {
  // As the game has always compared: a clock set back can still start a new day.
  if (now.day() > ref.day()) return true;
  // From 31 January to 1 February the day falls from 31 to 1, so the month decides.
  if (now.month() > ref.month()) return true;
  return now.year() > ref.year();
}

bool GameManager::IsNewWeek(const engine::DateTime& now, const engine::DateTime& ref) {
  if ((CalendarDate(now) - CalendarDate(ref)).totalDays() > 6) return true;
  // Three days on, a weekday number that went from 5 to 1 marks the week's turn.
  return now.dayOfWeek() < ref.dayOfWeek();
}

void GameManager::ResetInNewDay() {
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime ref = save.LastOpenGameTime;
  if (IsNewDay(now, ref)) {
    if (Config) {
      save.RallyTimes = Config->RallyMaxTickets;
      save.ArenaTimes = Config->ArenaMaxTickets;
    } else {
      engine::Log::Error("GameManager: no configuration; the day's tickets stay as they are");
    }
    save.AdGiftIndex = 1;
  }
  ResetInNewWeek(ref);
  if (now > save.LastOpenGameTime) save.LastOpenGameTime = now;
}

void GameManager::ResetInNewWeek(const engine::DateTime& ref) {
  const engine::DateTime now = engine::DateTime::Now();
  if (!IsNewWeek(now, ref)) return;
  engine::GameLog::Info(std::to_string(now.dayOfWeek()));
  engine::GameLog::Info("跨周了！！！跨周了！！！跨周了！！！跨周了！！！跨周了！！！跨周了！！！");
  SaveDataCom& save = SaveDataCom::Instance();
  save.ArenaBestScore = 0;
  save.RallyBestScore = 0;
  save.TotalScore = 0;
  save.shootingScore = 0;
}
