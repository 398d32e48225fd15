/*
 * Starts the game-wide manager and fetches the server's configuration. OnCreate loads the tuning
 * and gift tables, starts the banned-word routine, sets up the level state, and then applies the
 * log and effects settings; the gun assets and the daily reset wait for OnFirstFrame. The daily
 * reset reads Config, so LoadConfig has to come before it. Configdata is filled by a routine, and
 * only if the request succeeds, so readers must cope with it being empty.
 */
#include "foundation/GameManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RegexTable.h"
#include "foundation/ConfigData.h"
#include "foundation/Configuration.h"
#include "foundation/DailyAdGift.h"
#include "foundation/GunItemsCollection.h"
#include "foundation/ReceiveData.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"

struct GameManager::Held {
  std::optional<Configuration> Config;
  std::optional<ConfigData> Configdata;
  std::optional<GunItemsCollection> gunItemsCollection;
  LazyTable<Class::LevelData> LevelData;
  ::WaveDataAwared WaveDataAwared;
  std::optional<Class::ListLevelData> WaveLevelData;
  std::vector<Class::DailyAdGift> DailyAdGift;
  engine::RegexTable Regex_List;
};

// held_ is declared before the references, so it is built first and they bind to live fields;
// declaring it after them would bind them through an unbuilt pointer.
GameManager::GameManager()
    : held_(std::make_unique<Held>()),
      Config(held_->Config),
      Configdata(held_->Configdata),
      gunItemsCollection(held_->gunItemsCollection),
      LevelData(held_->LevelData),
      WaveDataAwared(held_->WaveDataAwared),
      WaveLevelData(held_->WaveLevelData),
      DailyAdGift(held_->DailyAdGift),
      Regex_List(held_->Regex_List) {}

// Defined here because deleting Held needs its full type, which the header only declares.
GameManager::~GameManager() = default;

void GameManager::OnCreate() {
  MonoSingleton::OnCreate();
  engine::KeepAcrossScenes(&entity());
  RewardGunInArena = -1;
  isInit = false;
  LoadConfig();
  LoadDailyAdGift();
  StartRoutine("InitRegex", [this] { return InitRegex(); });
  InitGame();
  // At start-up only a save whose MaxGunLevel is 1 asks the server.
  if (SaveDataCom::Instance().MaxGunLevel == 1) GetConfig();
  LoadWaveTarget();
  // Off by default: from here on a player's run prints none of the game's log lines.
  ChangeDebugState();
  isLowEffect = ChooseLowEffect();
}

void GameManager::OnFirstFrame() {
  GetAllGunsAnimAndSound();
  ResetInNewDay();
}

void GameManager::LoadConfig() {
  auto asset = engine::Assets::Load<engine::TextAsset>(kConfigPath);
  if (!asset) return;
  // Parsed into a local first, so a failed parse leaves Config as it was.
  Configuration config;
  std::string error;
  if (!Configuration::FromJson(asset->text, config, error)) {
    engine::Log::Error("GameManager: " + error);
    return;
  }
  Config = std::move(config);
}

void GameManager::GetConfig() {
  engine::GameLog::Info("配置：调用");
  StartRoutine("getconfig", [this] { return getconfig(); });
}

std::string GameManager::ConfigureUrl() {
  if (!engine::Platform::Started()) return {};
  return engine::HttpClient::JoinUrl(engine::Platform::Get().settings().configServerUrl, kConfigurePath);
}

engine::Routine GameManager::getconfig() {
  engine::HttpResponse response;
  if (engine::Platform::Started()) {
    engine::Platform& platform = engine::Platform::Get();
    const engine::PlatformSettings& s = platform.settings();
    // The body goes raw, with no content type and no other header.
    auto op = platform.http().PostRaw(
        ConfigureUrl(), kConfigureBody, {}, [](const engine::HttpResponse&) {},
        engine::HttpTimeouts{s.httpConnectTimeoutMs, s.httpTotalTimeoutMs});
    co_await op;
    response = op->response();
  }
  engine::GameLog::Info("配置：调用" + std::to_string(response.status));
  // Any status but 200 leaves Configdata and isGetConfig untouched.
  if (response.status != 200) co_return;
  // A reply is logged by its beginning only: a hostile server could send megabytes.
  const std::string shown = engine::HttpClient::Excerpt(response.body);
  engine::GameLog::Info("!!!!!!!!!!!!!" + shown);
  engine::GameLog::Info("配置：调用" + shown);
  std::string error;
  std::optional<ReceiveData> received = ReceiveData::FromJson(response.body, error);
  if (!received) {
    engine::GameLog::Error("GameManager: " + error);
    engine::GameLog::Error("配置：调用" + error);
    co_return;
  }
  // A reply can parse and still carry no configure entry; the flag then keeps its value.
  if (received->configure) {
    Configdata = std::move(received->configure);
    isGetConfig = true;
  }
}
