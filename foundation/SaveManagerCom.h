#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

// Keeps the save file: creates it with the first-run record when there is none, and writes the
// record whenever the app loses focus or quits. A scene that can lose focus carries one.
class SaveManagerCom : public engine::Component {
 public:
  // Writes SaveDataCom.Instance to the save file; false (logged) when the write failed.
  static bool Save();
  // The record's loader: the save file's JSON text, or nothing when there is no readable
  // record; an unreadable file is moved aside (never deleted) and logged.
  static std::optional<std::string> ReadSaveFile();
  // Makes SaveDataCom read the save file on first use.
  static void InstallLoader();

  void OnCreate() override;
  void OnFocus(bool focused) override;
  void OnQuit() override;

 private:
  void SaveOnLeave();
};
