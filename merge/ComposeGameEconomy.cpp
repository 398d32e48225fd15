// The controller's set-up, timers, currencies, experience and prices.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"
#include "merge/BoardServices.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/SpacesManager.h"
#include "merge/TableNumbers.h"

namespace {

// Bounds both the sprite loop in LoadTables and the length of the save's BeiList, so a change here
// also resizes saved price data.
constexpr int kGunCount = 40;
// FillSaveLists pads SpaceUseList to at least this length.
constexpr int kSpaceCount = 12;
// A floor for AchievementNumList that holds even when AchievementPool failed to load.
constexpr int kAchievementRows = 46;
// AddExp raises no level at or above this. Experience still accumulates there, without a refresh
// event once it reaches the threshold.
constexpr int kMaxPlayerLevel = 30;

// A data asset by path; a missing or unreadable one leaves the field empty.
template <class Pool>
std::shared_ptr<Pool> LoadPool() {
  std::string text, error;
  // This path returns null without logging. Only a text that loads but does not parse is logged
  // here, so users of the pools must check for null.
  if (!TableAsset::Text(Pool::kAsset, text, error)) return nullptr;
  auto pool = std::make_shared<Pool>();
  if (!Pool::Read(text, *pool, error)) {
    engine::Log::Error(error);
    return nullptr;
  }
  return pool;
}

// The error text is dropped, so a failed load is not reported here. ReadRows treats an empty
// result as a table without rows.
std::string LoadText(std::string_view path) {
  std::string text, error;
  TableAsset::Text(path, text, error);
  return text;
}

template <class Record>
std::vector<Record> ReadRows(const std::string& text) {
  std::vector<Record> rows;
  std::string error;
  if (!text.empty() && !Record::ReadTable(text, rows, error)) engine::Log::Error(error);
  return rows;
}

// The table's rows when every number the economy reads from them reads; none (logged) otherwise.
template <class Record>
std::vector<Record> Numbers(std::vector<Record> rows, std::string_view asset,
                            std::initializer_list<TableNumbers::Column<Record>> columns) {
  // One bad value in a listed column refuses the whole table. That is what lets the later stoi,
  // stof and stod calls on these columns run without catching exceptions. A column newly read as a
  // number should be listed in LoadTables too.
  const std::string error = TableNumbers::Check(asset, rows, columns);
  if (error.empty()) return rows;
  engine::Log::Error("Table refused: " + error);
  return {};
}

using TableNumbers::Kind;

// std::stoi throws on text that is not a number, so this is called only on columns that LoadTables
// has checked as Kind::Whole.
int ParseInt(const std::string& text) { return std::stoi(text); }

// Only grows: existing entries keep their values and a longer list is never cut, so saved progress
// survives a smaller table.
void PadTo(std::vector<int>& list, size_t size, int value) {
  if (list.size() < size) list.resize(size, value);
}

}  // namespace

// The kept reference is read only while the runtime exists, and is cleared in either case. The
// copy goes at once through DestroyNow, so a replacement can be made straight afterwards.
void ComposeGameController::ForgetKept() {
  if (ComposeGameController* kept = engine::Runtime::Exists() ? kept_.Get() : nullptr)
    engine::DestroyNow(&kept->entity());
  kept_ = nullptr;
}

void ComposeGameController::OnDestroyed() {
  // The shooting scenes keep reading the tables, pictures and income figure after "demo" is
  // gone: a copy answers for this controller until the next home scene. Its entity is inactive
  // before the copy is added, so the copy's hooks never run.
  if (instance.Get() != this || engine::Runtime::Get().quitting()) return;
  // The earlier copy goes first, so that at most one kept controller exists when the new one is
  // made from this object's present state.
  ForgetKept();
  kept_ = NewKeptHolder()->Add<ComposeGameController>(*this);
}

// The holder is made inactive before a controller is added to it, and is marked to outlive scene
// changes. Both callers depend on that order.
engine::Entity* ComposeGameController::NewKeptHolder() {
  engine::Entity* holder = engine::Entity::Create("ComposeGameController (kept)");
  holder->SetActive(false);
  engine::KeepAcrossScenes(holder);
  return holder;
}

// Does nothing when a controller already answers, or when the runtime is absent or quitting.
// Otherwise it builds a kept controller straight from the tables, without the timers, events and
// offline income that OnFirstFrame starts.
void ComposeGameController::KeepFromTables() {
  if (Instance() || !engine::Runtime::Exists() || engine::Runtime::Get().quitting()) return;
  ComposeGameController* copy = NewKeptHolder()->Add<ComposeGameController>();
  copy->LoadTables();
  copy->FillSaveLists();
  kept_ = copy;
}

// Rebuilds the table fields from the assets. Lists that are appended to are cleared first, so a
// second call does not double them.
void ComposeGameController::LoadTables() {
  const SaveDataCom& save = SaveDataCom::Instance();
  Sprite_Gun.clear();
  // Assets are numbered from 1 but the list from 0: gun id 0 has its picture in Gun/1, and id 39
  // in Gun/40.
  for (int k = 1; k <= kGunCount; ++k)
    Sprite_Gun.push_back(engine::Assets::Load<engine::Sprite>("ComResources/Gun/" + std::to_string(k)));

  // The save may name a variant of the gun table: its GunProp is appended to the asset path, and
  // without one the plain path is used.
  const std::string gunTable = std::string(GunPropertyData::kAsset) + save.GunProp.value_or("");
  gunPropertyDatas = Numbers(ReadRows<GunPropertyData>(LoadText(gunTable)), gunTable,
                             {{"revenuecycle", &GunPropertyData::revenuecycle, Kind::Amount},
                              {"profitPerSecond", &GunPropertyData::profitPerSecond, Kind::Amount},
                              {"planePrice", &GunPropertyData::planePrice, Kind::Amount},
                              {"planePriceCoefficient", &GunPropertyData::planePriceCoefficient, Kind::Decimal}});

  SignInPool = LoadPool<CompoundInterface::SignInPool>();
  AirDropPool = LoadPool<CompoundInterface::AirDropPool>();
  freeGiftPool = LoadText(FreeGiftInfo::kAsset);
  cardBuffInfo = LoadText(CardBuffInfo::kAsset);
  QuickBuyPool = LoadPool<CompoundInterface::QuickBuyPool>();
  TimeItemPool = LoadPool<CompoundInterface::TimeItemPool>();
  LuckyWheelPool = LoadPool<CompoundInterface::LuckyWheelPool>();
  AchievementPool = LoadPool<CompoundInterface::AchievementPool>();
  FreeLevelUpPool = LoadPool<CompoundInterface::FreeLevelUpPool>();
  PlayerLevelData = LoadText(PlayerLevelsInfo::kAsset);
  DailyMissionPool = LoadPool<CompoundInterface::DailyMissionPool>();
  OfflineIncomePool = LoadPool<CompoundInterface::OfflineIncomePool>();

  totleCard =
      Numbers(ReadRows<CardBuffInfo>(cardBuffInfo), CardBuffInfo::kAsset,
              {{"card1", &CardBuffInfo::card1, Kind::Whole}, {"discount", &CardBuffInfo::discount, Kind::Decimal}});
  card1List.clear();
  card2List.clear();
  for (const CardBuffInfo& card : totleCard) {
    // Parsing is possible because Numbers has already checked card1. Rows of a kind other than 1
    // or 2 stay in totleCard alone. Table order is kept, since the card level later serves as a
    // position in these lists.
    int kind = ParseInt(card.card1);
    if (kind == 1) card1List.push_back(card);
    if (kind == 2) card2List.push_back(card);
  }
  playerLevelsInfo = Numbers(ReadRows<PlayerLevelsInfo>(PlayerLevelData), PlayerLevelsInfo::kAsset,
                             {{"levelUpEXP", &PlayerLevelsInfo::levelUpEXP, Kind::Whole}});
  freeGiftInfo = Numbers(ReadRows<FreeGiftInfo>(freeGiftPool), FreeGiftInfo::kAsset,
                         {{"randomLevel1", &FreeGiftInfo::randomLevel1, Kind::Whole},
                          {"randomWeight", &FreeGiftInfo::randomWeight, Kind::Decimal},
                          {"randomLevel2", &FreeGiftInfo::randomLevel2, Kind::Whole}});
}

// Makes the save's optional lists exist and reach their working lengths. It is const because it
// changes the save, not the controller. LoadTables must run first, since AchievementPool supplies
// two of the lengths.
void ComposeGameController::FillSaveLists() const {
  SaveDataCom& save = SaveDataCom::Instance();
  if (!save.AchievementNumList) save.AchievementNumList.emplace();
  if (!save.AchievementGetList) save.AchievementGetList.emplace();
  if (!save.SpaceUseList) save.SpaceUseList.emplace();
  if (!save.BeiList) save.BeiList.emplace();
  // Padded twice so that the longer length wins: with 50 achievements in the pool the list reaches
  // 50, and with no pool it still reaches 46.
  PadTo(*save.AchievementNumList, kAchievementRows, 0);
  size_t achievements = AchievementPool ? AchievementPool->achievementDatas.size() : 0;
  PadTo(*save.AchievementNumList, achievements, 0);
  PadTo(*save.AchievementGetList, achievements, 0);
  std::vector<int>& spaces = *save.SpaceUseList;
  if (spaces.empty()) spaces.push_back(0);  // a new player starts with one level-1 gun
  // Entries hold gun ids from 0, and -1 marks a space with no gun, which the revenue sum skips. A
  // new save therefore becomes one 0 followed by eleven -1.
  PadTo(spaces, kSpaceCount, -1);
  // A multiplier of 1.0 leaves a gun at its table price. Multipliers already raised by purchases
  // are kept.
  if (save.BeiList->size() < kGunCount) save.BeiList->resize(kGunCount, 1.0);
}

// The order matters: GetMaxExp needs the level rows, FillSaveLists the achievement pool and
// GetFreshDiscount the card rows, all of which LoadTables provides.
void ComposeGameController::OnFirstFrame() {
  BoardServices::ClearPoolAndPanels();
  LoadTables();
  GetMaxExp();
  FillSaveLists();
  GetFreshDiscount();
  if (!BoardServices::EnteredLevel()) ComputeOfflineTime();
  StartSpeedTime();
  StartIncomeTime();
  OutWaitToAirDrop();
  BoardServices::PlayHomeMusic();
  // The first big box does not wait for the 59-second timer in Update; it comes as soon as
  // CanOpenBigBox allows it.
  StartRoutine("WaitToAddOneBigBox", [this]() -> engine::Routine {
    co_await engine::Wait::Until([this] { return CanOpenBigBox(); });
    freeBigNum = 1;
    AddFreeBigGuns();
  });
}

// Drives three independent timers: income, free guns and big boxes. They advance only in the
// "demo" scene and keep their values while another scene is active.
void ComposeGameController::Update() {
  if (engine::Scenes::ActiveName() != "demo") return;
  SaveDataCom& save = SaveDataCom::Instance();
  float dt = engine::Time::delta();
  AddMoneytime += dt;
  FreeGiftTime += dt;
  FreeBigGiftTime += dt;

  float speed = save.speed > 0 ? save.speed : 1.0f;  // a zero speed from a bad save would never pay
  // The pay interval is 3 seconds divided by speed: 3 s at speed 1, 1.5 s at speed 2. TotalMoney
  // is the figure that ComposeUIManager::FreshRevenue last stored.
  if (AddMoneytime >= (1.0f / speed) * 3.0f) {
    AddCoins(TotalMoney);
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshCoins);
    AddMoneytime = 0;
    // Sent after the payment, so the comparison uses the new balance.
    ComEventCenter::Broadcast<bool>(ComEventTypeEnum::ChangeBuyButtonSprite, save.CoinsNum >= nowBuyMoney);
  }
  if (FreeGiftTime >= 20) {
    SpacesManager* spaces = spacesManager.Get();
    if (spaces && !spaces->GetUnoccupied().empty() && save.HaveComputeEnterGame) {
      ++freeNum;
      AddFreeGuns();
    }
    // Reset even when no gun was given, so a full board is tried again after another 20 seconds,
    // not on the next frame.
    FreeGiftTime = 0;
  }
  // Unlike the free gun timer, this one is not reset while the box cannot open. It runs on past 59
  // and pays on the first frame that CanOpenBigBox agrees.
  if (FreeBigGiftTime >= 59 && CanOpenBigBox()) {
    freeBigNum = 1;
    AddFreeBigGuns();
    FreeBigGiftTime = 0;
  }
}

void ComposeGameController::OnFocus(bool focused) {
  if (!focused) {
    engine::GameLog::Info("离开游戏 激活推送");
    isFirst = true;  // the coming back is a return to pay
    return;
  }
  engine::GameLog::Info("返回到游戏 刷新用户数据");
  // Once per return: a focus gained with no loss before it (the launch's own) computes nothing.
  if (engine::Scenes::ActiveName() == "demo" && isFirst) {
    // The flag is cleared only when the return is handled. Focus regained in another scene leaves
    // it set for a later focus gain in "demo".
    isFirst = false;
    ComputeOfflineTime();
  }
}

// Also serves for spending, with a negative amount: 100 coins and -150 leave 0. A sum that
// overflows upwards keeps the old balance, while a sum that is not a number becomes 0.
void ComposeGameController::AddCoins(double coin) {
  SaveDataCom& save = SaveDataCom::Instance();
  double next = save.CoinsNum + coin;
  // Never below nothing, never a non-number.
  save.CoinsNum = std::isfinite(next) ? std::max(0.0, next) : (next > 0 ? save.CoinsNum : 0.0);
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshCoins);
  // Only a gain sends FreshBuyGun; spending refreshes just the coin display.
  if (coin > 0) ComEventCenter::Broadcast(ComEventTypeEnum::FreshBuyGun);
}

void ComposeGameController::AddDiamond(int diamond) {
  SaveDataCom& save = SaveDataCom::Instance();
  // Added in a wider type so the sum cannot overflow before it is clamped: 5 diamonds and -8 give
  // 0, and a sum past INT_MAX stays at INT_MAX.
  long long next = static_cast<long long>(save.DiamondNum) + diamond;
  save.DiamondNum = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshDiamond);
}

// Looks up the threshold for the current level and announces the bar's fill. The true flag tells
// listeners to redraw the level as well. Without a matching row NowMaxExp keeps its earlier value
// and the bar shows full.
void ComposeGameController::GetMaxExp() {
  SaveDataCom& save = SaveDataCom::Instance();
  const std::string level = std::to_string(save.PlayerLevel);
  float fraction = 1;
  for (const PlayerLevelsInfo& row : playerLevelsInfo) {
    if (row.playerLevel != level) continue;
    NowMaxExp = ParseInt(row.levelUpEXP);
    fraction = NowMaxExp > 0 ? static_cast<float>(save.PlayerExp) / static_cast<float>(NowMaxExp) : 0.0f;
    break;
  }
  ComEventCenter::Broadcast<float, bool>(ComEventTypeEnum::FreshExp, fraction, true);
}

// Levels are compared as text, so a row matches only if written exactly as std::to_string writes
// the number: "5" matches level 5, "05" does not.
bool ComposeGameController::HasLevelRow(int level) const {
  const std::string text = std::to_string(level);
  return std::any_of(playerLevelsInfo.begin(), playerLevelsInfo.end(),
                     [&](const PlayerLevelsInfo& row) { return row.playerLevel == text; });
}

// Raises at most one level per call. With a threshold of 100, 90 experience plus 30 gives one
// level and 20 left over. A remainder that already meets the next threshold waits for the next
// call.
void ComposeGameController::AddExp(int exp) {
  SaveDataCom& save = SaveDataCom::Instance();
  long long sum = static_cast<long long>(save.PlayerExp) + exp;
  save.PlayerExp = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  if (save.PlayerExp < NowMaxExp) {
    float fraction = NowMaxExp > 0 ? static_cast<float>(save.PlayerExp) / static_cast<float>(NowMaxExp) : 0.0f;
    ComEventCenter::Broadcast<float, bool>(ComEventTypeEnum::FreshExp, fraction, false);
    return;
  }
  if (save.PlayerLevel >= kMaxPlayerLevel) return;
  // A level without a row has no threshold: it stays where it is rather than levelling on nothing.
  if (!HasLevelRow(save.PlayerLevel)) return;
  save.PlayerExp -= NowMaxExp;
  save.PlayerLevel += 1;
  BoardServices::PushPanel(ComPanelType::PlayerLevelPanel);
  // Must follow the level change: it loads the new level's threshold and sends the fill computed
  // from the remaining experience.
  GetMaxExp();
}

void ComposeGameController::GetFreshDiscount() {
  SaveDataCom& save = SaveDataCom::Instance();
  if (save.Card2Level == 0 || card2List.empty()) return;
  // Card levels count from 1 and rows from 0. A level beyond the table uses the last row; level 0
  // has already returned with Discount unchanged.
  int row = std::clamp(save.Card2Level, 1, static_cast<int>(card2List.size())) - 1;
  // The column is a percentage taken off: "20" gives a factor of 0.8.
  Discount = 1.0f - std::stof(card2List[static_cast<size_t>(row)].discount) * 0.01f;
}

double ComposeGameController::GetCoinPrice(int id) const {
  if (id < 0 || id >= static_cast<int>(gunPropertyDatas.size())) return 0;
  SaveDataCom& save = SaveDataCom::Instance();
  double bei =
      save.BeiList && id < static_cast<int>(save.BeiList->size()) ? (*save.BeiList)[static_cast<size_t>(id)] : 1.0;
  return GetDouble(gunPropertyDatas[static_cast<size_t>(id)].planePrice) * bei * static_cast<double>(Discount);
}

void ComposeGameController::RaiseCoinPrice(int id) {
  SaveDataCom& save = SaveDataCom::Instance();
  if (id < 0 || id >= static_cast<int>(gunPropertyDatas.size())) return;
  if (!save.BeiList) save.BeiList.emplace();
  if (save.BeiList->size() < kGunCount) save.BeiList->resize(kGunCount, 1.0);
  (*save.BeiList)[static_cast<size_t>(id)] *=
      std::stod(gunPropertyDatas[static_cast<size_t>(id)].planePriceCoefficient);
}

// Nothing else needs resetting: Update reads the saved speed each frame, so the new pay interval
// applies to the time already counted.
void ComposeGameController::ChangeSpeed(float num) {
  SaveDataCom::Instance().speed = num;
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshSpeed);
}

// The weight is the chance of level1: at 0.7 about seven draws in ten give level1, and at 0 the
// result is level2.
int ComposeGameController::ChooseLevel(float weight, int level1, int level2) {
  float r = engine::Random::Range(0.0f, 1.0f);
  return r >= weight ? level2 : level1;
}
