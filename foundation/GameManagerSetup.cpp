/*
 * Sets up what the manager needs for a run: the level table, event listeners, tuning, effects
 * level and gun collection. InitGame registers the listeners and sets isInit, and OnDestroyed uses
 * that flag to know whether there is anything to remove. The gift and tuning loaders read into
 * locals and publish only on success, so a failure is logged and leaves the old value. The last
 * two methods answer reward events by broadcasting an amount on the same bus.
 */
#include <algorithm>
#include <charconv>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/DailyAdGift.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/GunItemsCollection.h"
#include "foundation/Help.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"
#include "merge/ComposeGameController.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/WaveTarget.h"

namespace {
// A gun model's name read as a whole decimal number; none for any other name.
std::optional<long long> GunNumber(const std::string& name) {
  long long value = 0;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, value);
  // from_chars stops at the first character it cannot use, so a name counts only when ptr reaches
  // its end: "12" gives 12, "12a" gives none.
  if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace

void GameManager::InitGame() {
  // Read here, as a step of the set-up, although the home screen never looks at the 300 levels:
  // leaving the read to the first use would spare a start about a seventh of its work.
  LevelData.ReadOnFirstUse([] { return Help::GetWaveDataJsonToObject(); });
  // Asking for the value forces the read now; the line above only registers the reader.
  LevelData.has_value();
  WaveDataAwared = ::WaveDataAwared();
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack<bool>(this, &GameManager::GameOverLogicMananger));
  ComEventCenter::AddListener(ComEventTypeEnum::WatchAdToGetGole, EventCallBack<>(this, &GameManager::GetOneHourGold));
  ComEventCenter::AddListener(ComEventTypeEnum::WatchADToGetDiamond_Tips,
                              EventCallBack<>(this, &GameManager::WatchADToGetDiamond));
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  // Set last: GteSceneIndx calls InitGame whenever this is false, and a second run would go
  // through the registrations again.
  isInit = true;
}

void GameManager::OnDestroyed() {
  if (!isInit) return;
  // The tables may already be cleared at tear-down: nothing left to remove then.
  try {
    // The callback is built again from the same object and method as in InitGame, so the two
    // places must stay alike. Each removal has its own try, so an error from one does not skip the
    // others.
    EventCenter::RemoveListener(EventTypeEnum::GameOver, CallBack<bool>(this, &GameManager::GameOverLogicMananger));
  } catch (const EventBusError&) {
  }
  try {
    ComEventCenter::RemoveListener(ComEventTypeEnum::WatchAdToGetGole,
                                   EventCallBack<>(this, &GameManager::GetOneHourGold));
  } catch (const EventBusError&) {
  }
  try {
    ComEventCenter::RemoveListener(ComEventTypeEnum::WatchADToGetDiamond_Tips,
                                   EventCallBack<>(this, &GameManager::WatchADToGetDiamond));
  } catch (const EventBusError&) {
  }
}

void GameManager::LoadDailyAdGift() {
  std::string error;
  std::vector<Class::DailyAdGift> rows;
  if (TableAsset::ReadTable<Class::DailyAdGift>(rows, error))
    DailyAdGift = std::move(rows);
  else
    engine::Log::Error("GameManager: " + error);
}

void GameManager::LoadWaveTarget() {
  std::string text, error;
  ::WaveTarget tuning;
  if (TableAsset::Text(kWaveTargetPath, text, error) && ::WaveTarget::FromJson(text, tuning, error))
    WaveTargetInfo = std::make_shared<const ::WaveTarget>(std::move(tuning));
  else
    engine::Log::Error("GameManager: " + error);
}

void GameManager::ChangeDebugState() {
  // The settings are read only once the platform has started.
  const bool setting = engine::Platform::Started() && engine::Platform::Get().settings().log;
  engine::Log::SetEnabled(SaveDataCom::Instance().OpenMobleDebug || setting);
}

bool GameManager::IsLowEffectDevice(engine::PlatformKind platform, int memoryMB, int frequencyMHz, int cores) {
  if (platform != engine::PlatformKind::Android) return false;
  // One weak figure is enough. 4096 MB, 2000 MHz and 4 cores is not low, because a value equal to
  // its limit passes.
  if (memoryMB < kLowEffectMemoryMB || frequencyMHz < kLowEffectFrequencyMHz) return true;
  return cores < kLowEffectCores;
}

bool GameManager::ChooseLowEffect() {
  if (!engine::Platform::Started()) return false;
  const engine::DeviceInfo& device = engine::Platform::Get().device();
  return IsLowEffectDevice(device.platform(), device.memoryMB(), device.cpuFrequencyMHz(), device.cpuCount());
}

void GameManager::GetAllGunsAnimAndSound() {
  GunItemsCollection collection;
  allGameObjs.clear();
  for (const auto& model : engine::Assets::LoadAll<engine::Entity>("GunsPrefab")) allGameObjs.emplace_back(model.get());
  allAnimatorControllers = engine::Assets::LoadAll<engine::AnimatorController>("GunsAnimationControllers");
  allGunsAudios = engine::Assets::LoadAll<engine::AudioClip>("GunsAudios");
  collection.normalBulletAudios = engine::Assets::LoadAll<engine::AudioClip>("NormalGunsBulletsAudios");
  collection.shotGunBulletAudios = engine::Assets::LoadAll<engine::AudioClip>("ShotGunsBulletsAudios");
  // The three folders hold their assets in matching order (the loader orders each by name).
  for (size_t i = 0; i < allGameObjs.size(); ++i) {
    // Index i pairs the three lists, so pairing must happen before the sort, and a model that is
    // gone is skipped without shifting the others.
    engine::Entity* model = allGameObjs[i].Get();
    if (!model) continue;
    // A model beyond the end of a shorter list gets a null controller or sound and is still
    // listed.
    collection.allGunItems.emplace_back(model->name(), model,
                                        i < allAnimatorControllers.size() ? allAnimatorControllers[i] : nullptr,
                                        i < allGunsAudios.size() ? allGunsAudios[i] : nullptr);
  }
  for (const GunItem& item : collection.allGunItems)
    if (!GunNumber(item.gunName))
      engine::Log::Error("GameManager: gun model \"" + item.gunName + "\" is not named by a number");
  // Sorts by value, so "2" comes before "10", where text order would reverse them. Names that are
  // no number go last, in the order they had; allGameObjs and its two companion lists keep the
  // loader's order.
  std::stable_sort(collection.allGunItems.begin(), collection.allGunItems.end(),
                   [](const GunItem& a, const GunItem& b) {
                     const auto na = GunNumber(a.gunName), nb = GunNumber(b.gunName);
                     if (na && nb) return *na < *nb;
                     return na.has_value() && !nb.has_value();
                   });
  gunItemsCollection = std::move(collection);
}

void GameManager::WatchADToGetDiamond() {
  // The pair is diamonds, then coins; this one sends no coins.
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel,
                                         SaveDataCom::Instance().CurDayGetDianmondCount, 0.0);
}

void GameManager::GetOneHourGold() {
  const ComposeGameController* controller = ComposeGameController::Instance();
  // Without a controller the rate is 0. At 2.5 a second, an hour is worth 9000.
  const double perSecond = controller ? controller->TotalMoney : 0.0;
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 0, perSecond * 3600.0);
}
