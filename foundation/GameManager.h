#pragma once

#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/ConfigData.h"
#include "foundation/Configuration.h"
#include "foundation/MonoSingleton.h"

// The game-wide manager, kept across every scene change: the tuning asset, the scene the loading
// scene loads next, and the server's A/B answer.
class GameManager : public MonoSingleton<GameManager> {
 public:
  static constexpr const char* kConfigPath = "Config/Config";
  static constexpr const char* kConfigurePath = "/event/game_configure/";
  static constexpr const char* kConfigureBody = R"({"app_name":"Zarnok"})";

  // The scene the loading scene loads next.
  static inline std::string sceneName = "demo";

  bool isEnterGame = false;
  // A home-screen panel is open (set by the panels' enter and exit steps).
  bool OpenOtherPanel = false;
  // The home screen's click gate: pointer-down handlers fire only while it is open.
  bool isCanClick = false;
  std::optional<Configuration> Config;
  bool isGetConfig = false;
  std::optional<ConfigData> Configdata;

  void OnCreate() override;
  void OnFirstFrame() override;

  // Loads "Config/Config"; a missing or unreadable asset leaves Config empty (logged).
  void LoadConfig();
  // Asks the configuration server once (a routine; the answer arrives in a later frame).
  void GetConfig();
  // Moves SaveDataCom.LastOpenGameTime forward to now (never back).
  void ResetInNewDay();

  // The configuration server's base URL setting followed by the request path; empty when the
  // base URL is not set (offline).
  static std::string ConfigureUrl();

 private:
  engine::Routine getconfig();
};
