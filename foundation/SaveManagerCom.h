#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

class SaveDataCom;

// Keeps the save file: creates it with the first-run record when there is none, and writes the
// record whenever the app loses focus or quits. A scene that can lose focus carries one.
//
// The player is told (engine::Log::User) when the save cannot be read or written: a file that
// cannot even be opened or read is left as it is and this run saves nothing; a failing write
// keeps the old file and says that progress is not being saved, and the next write that works
// says so too.
class SaveManagerCom : public engine::Component {
 public:
  // Writes Settled() to the save file; false (logged) when the write failed or this run does not
  // save. With a background writer it is queued: true, and a failure is told when the write runs.
  static bool Save();
  // SaveDataCom.Instance as every save writes it: with what the player earned and the game still
  // holds outside the record credited to it (GameManager::AddUnpaid). Whichever way the run ends
  // after a save, the file holds each earning once; the record in memory is left as it is.
  static SaveDataCom Settled();
  // The record's loader: the save file's JSON text, or nothing when there is no readable
  // record; an unreadable file is moved aside (never deleted) and logged.
  static std::optional<std::string> ReadSaveFile();
  // Makes SaveDataCom read the save file on first use.
  static void InstallLoader();
  // False once the save file was found but could not be read: this run writes nothing.
  static bool Saving();

  void OnCreate() override;
  void OnFocus(bool focused) override;
  void OnQuit() override;

 private:
  static bool Write(const SaveDataCom& record);
  static void Written(bool ok, const std::string& error);
  void SaveOnLeave();
};
