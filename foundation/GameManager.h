#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/LazyTable.h"
#include "foundation/MonoSingleton.h"
#include "foundation/eLevelType.h"

namespace engine {
class AnimatorController;
class AudioClip;
class DateTime;
enum class PlatformKind;
class RegexTable;
}  // namespace engine
namespace GamEnum {
enum class AwredType : int;
enum class PassToReward : int;
enum class eRankType : int;
}  // namespace GamEnum
namespace Class {
struct MaskWord;
struct DailyAdGift;
struct LevelData;
struct ListLevelData;
}  // namespace Class
enum class AudioType : int;
struct WaveTarget;
struct WaveDataAwared;
struct Configuration;
struct ConfigData;
struct GunItemsCollection;
class SaveDataCom;

// The game-wide manager, kept across every scene change: the tuning asset, the scene the loading
// scene loads next, and the server's A/B answer.
class GameManager : public MonoSingleton<GameManager> {
  // The tables and records below live in this block, so that this header names their types
  // without including them; the fields are references into it, bound for the manager's life.
  struct Held;
  std::unique_ptr<Held> held_;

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
  std::optional<Configuration>& Config;
  bool isGetConfig = false;
  std::optional<ConfigData>& Configdata;

  static constexpr const char* kWaveTargetPath = "AssetsBundle/WaveTarget";
  static constexpr int kTargetFrameRate = 60;
  // Banned-word patterns compiled per frame at start-up.
  static constexpr int kMaskWordsPerFrame = 1000;
  static constexpr int kMaxNameLength = 12;
  // A weak Android device: below these it plays with reduced effects.
  static constexpr int kLowEffectMemoryMB = 2100;
  static constexpr int kLowEffectFrequencyMHz = 1550;
  static constexpr int kLowEffectCores = 4;

  GamEnum::eLevelType LevelType = GamEnum::eLevelType::Normal;
  std::optional<GunItemsCollection>& gunItemsCollection;
  int sceneCount = 10;
  // The level table, read when first asked for; empty when its asset is missing or unreadable.
  LazyTable<Class::LevelData>& LevelData;
  ::WaveDataAwared& WaveDataAwared;
  // The current level's entry of the level table.
  std::optional<Class::ListLevelData>& WaveLevelData;
  bool IsVictory = false;
  AudioType FightBGM = static_cast<AudioType>(0);
  bool isGetGoldFromLevel = false;
  bool isGetDiamondInLevel = false;
  double GoldFromLevel = 0;
  int DiamondFromLevel = 0;
  int RallyWave = 0;
  int RewardGunInArena = -1;
  int HitBossTime = 0;
  int DoubleHitTime = 0;
  bool isInit = false;
  // The shooting tuning (null until set up).
  std::shared_ptr<const ::WaveTarget> WaveTargetInfo;
  bool isShowPopStore = false;
  int LeftSecond_Arena = 0;
  float shootOneWaitTime = 0.3f;
  int KillNum = 0;
  std::vector<Class::DailyAdGift>& DailyAdGift;
  engine::RegexTable& Regex_List;
  bool isBossLevel = false;
  bool isArenaNewBest = false;
  int PCHp = 0;
  bool isLowEffect = false;
  int TrailGunId = -1;
  std::vector<engine::Ref<engine::Entity>> allGameObjs;
  std::vector<std::shared_ptr<engine::AnimatorController>> allAnimatorControllers;
  std::vector<std::shared_ptr<engine::AudioClip>> allGunsAudios;
  int FPS = 60;

  LazyTable<Class::LevelData>& M_LevelData() { return LevelData; }
  ::WaveDataAwared& M_WaveDataAwared() { return WaveDataAwared; }
  std::optional<Class::ListLevelData>& M_WaveLevelData() { return WaveLevelData; }
  bool& IsVictory1() { return IsVictory; }

  // One manager for the whole run: never cloned (its compiled patterns cannot be copied).
  GameManager();
  ~GameManager() override;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // Loads "Config/Config"; a missing or unreadable asset leaves Config empty (logged).
  void LoadConfig();
  // Asks the configuration server once (a routine; the answer arrives in a later frame).
  void GetConfig();
  // The daily reset (tickets, the video gift index) and the weekly one (best scores), against
  // SaveDataCom.LastOpenGameTime, which then moves forward to now (never back).
  void ResetInNewDay();
  void ResetInNewWeek(const engine::DateTime& ref);
  // A new day: day of the month greater, failing that the month, failing that the year.
  static bool IsNewDay(const engine::DateTime& now, const engine::DateTime& ref);
  // A new week: more than 6 days between the calendar dates, or an earlier day of the week.
  static bool IsNewWeek(const engine::DateTime& now, const engine::DateTime& ref);

  // The set-up step: level table, results record, listeners, frame rate.
  void InitGame();
  void LoadDailyAdGift();
  void LoadWaveTarget();
  // The console log stays on only while SaveDataCom.OpenMobleDebug or the log setting is on
  // (the player's own messages are printed either way).
  void ChangeDebugState();
  // The device's answer (none without the platform services: not low).
  static bool ChooseLowEffect();
  static bool IsLowEffectDevice(engine::PlatformKind platform, int memoryMB, int frequencyMHz, int cores);
  // Gun models, controllers and sounds from their folders, sorted by the models' numeric names.
  void GetAllGunsAnimAndSound();

  // The player-name check: at most 12 characters, only CJK ideographs, ASCII letters and digits,
  // and no banned pattern found in it.
  bool isWord(std::string_view name) const;
  // Reads "Data/MaskWord" and compiles its patterns (a routine started at creation).
  engine::Routine InitRegex();
  // Compiles the patterns in order, 1000 a frame (waiting a frame before each thousand); an
  // invalid pattern stops it there (logged), the ones before stay.
  engine::Routine CompileMaskWords(std::vector<Class::MaskWord> rows);

  // Level-table entry by level number (0 counts as 1), also kept as the current level; none
  // (logged) when the table has no such level.
  const Class::ListLevelData* GetlistLevelData(int index);
  // The scene number of the saved normal level; past the end of the table play starts again at 1.
  int GteSceneIndx();
  // One entry of the running level's results, by kind and level type (diamonds never below 0,
  // sums saturate at the int range).
  void AddAward(GamEnum::AwredType kind, int count, int addScore);
  // The arena score reached the pass mark of the saved arena level.
  bool isArenaPassed() const;
  // Listener of the shooting bus's GameOver: pass report, best-score uploads, the saved scores,
  // and 0.5 s of game time later the result panel (won) or the try-again panel.
  void GameOverLogicMananger(bool won);
  // Settles the level's diamonds (twice, as won, none; a rally keeps them for the home screen)
  // and, after a win with `isnextwave`, advances the normal or arena level.
  void LevelOverRewards(GamEnum::PassToReward kind, bool isnextwave);
  // Amounts the result panel leaves for the home screen.
  void GetGoldInLevel(double coins);
  void GetDiamondInLevet(int diamonds);
  // Credits to `record` (the copy a save writes) what the player earned and the game still holds
  // outside the record: the level's coins, diamonds and arena gun on their way home, the home
  // screen's reward in flight and unpaid offline income (ComposeGameController::AddUnpaid), and
  // the plain claim of a won level's open result panel (LevelUpGiveCoinPanel::AddUnpaid). Memory
  // is left alone: the amounts are still paid the usual way, once, and the next save holds them
  // where that payment put them.
  static void AddUnpaid(SaveDataCom& record);
  // Seconds of game time between the end of a level and its panel.
  static constexpr float kLevelEndPanelDelay = 0.5f;
  // Listeners of the home screen's video rewards.
  void WatchADToGetDiamond();
  void GetOneHourGold();
  static std::string GetGuideName(int id);
  static std::string GetLevetType(int type);

  // The configuration server's base URL setting followed by the request path; empty when the
  // base URL is not set (offline).
  static std::string ConfigureUrl();

 private:
  engine::Routine getconfig();
  // Starts the upload as a routine of the manager.
  void UploadScore(GamEnum::eRankType board, int score);
  void OpenLevelEndPanel();
};
