#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/CardBuffInfo.h"
#include "foundation/FreeGiftInfo.h"
#include "foundation/GunPropertyData.h"
#include "foundation/PlayerLevelsInfo.h"
#include "merge/AchievementPool.h"
#include "merge/AirDropPool.h"
#include "merge/DailyMissionPool.h"
#include "merge/FreeLevelUpPool.h"
#include "merge/LuckyWheelPool.h"
#include "merge/OfflineIncomePool.h"
#include "merge/QuickBuyPool.h"
#include "merge/SignInPool.h"
#include "merge/TimeItemPool.h"

class SpacesManager;
class SaveDataCom;
class BowsManager;

namespace engine {
class ParticleSystem;
}

// The merge economy's hub in the home scene: the gun table and the merge tables, the pictures,
// coins, diamonds, experience and prices, the income tick and the gun deliveries, the panel
// templates, the pending reward pair and the number format.
class ComposeGameController : public engine::Component {
 public:
  static inline engine::Ref<ComposeGameController> instance;
  // The controller of the home scene (none before the first one). Once "demo" is gone, a copy of
  // the last one answers with its tables, pictures and income figure: it sits on an inactive
  // entity kept across scenes, so it runs no hooks, routines or deliveries, yet has an entity.
  static ComposeGameController* Instance() {
    ComposeGameController* live = instance.Get();
    return live ? live : kept_.Get();
  }

  ComposeGameController() = default;
  ComposeGameController(const ComposeGameController&) = default;

  // The templates the panel stack builds panels from.
  std::vector<engine::Ref<engine::Entity>> PanelList;
  // Coins per second of the board, as the home screen shows it.
  double TotalMoney = 0;

  void OnCreate() override;

  // The shown form of an amount: below 1000 plain (whole) or with two decimals; from 1000 on two
  // decimals and one of the suffixes K M B T P E Z Y.
  static std::string GetString(double money);
  // The value of a table text: a decimal number with at most one suffix letter as its last
  // character. std::invalid_argument when the rest is not a number.
  static double GetDouble(const std::string& money);

  // ---- Board, tables and economy (what the shooting scenes keep reading lives on in the kept copy) ----
  engine::Ref<SpacesManager> spacesManager;
  engine::Ref<BowsManager> bowsManager;
  std::vector<GunPropertyData> gunPropertyDatas;
  std::shared_ptr<CompoundInterface::SignInPool> SignInPool;
  std::shared_ptr<CompoundInterface::AirDropPool> AirDropPool;
  std::shared_ptr<CompoundInterface::QuickBuyPool> QuickBuyPool;
  std::shared_ptr<CompoundInterface::TimeItemPool> TimeItemPool;
  std::shared_ptr<CompoundInterface::LuckyWheelPool> LuckyWheelPool;
  std::shared_ptr<CompoundInterface::FreeLevelUpPool> FreeLevelUpPool;
  std::shared_ptr<CompoundInterface::AchievementPool> AchievementPool;
  std::shared_ptr<CompoundInterface::DailyMissionPool> DailyMissionPool;
  std::shared_ptr<CompoundInterface::OfflineIncomePool> OfflineIncomePool;
  std::string freeGiftPool;
  std::string cardBuffInfo;
  std::string PlayerLevelData;
  std::vector<CardBuffInfo> totleCard;
  std::vector<CardBuffInfo> card1List;
  std::vector<CardBuffInfo> card2List;
  // Entry k: the picture of gun id k ("ComResources/Gun/" + (k + 1)).
  std::vector<std::shared_ptr<engine::Sprite>> Sprite_Gun;
  std::vector<PlayerLevelsInfo> playerLevelsInfo;
  std::vector<FreeGiftInfo> freeGiftInfo;
  engine::Ref<engine::Entity> recyleButtonImage;
  int NowMaxExp = 0;
  float FreshAirDropTime = 60;
  int freeNum = 0;
  int freeBigNum = 0;
  int LeftId = 0;
  int RightId = 0;
  engine::Ref<engine::Transform> occuedSpace;
  engine::Ref<engine::Entity> ParticlePool;
  engine::Ref<engine::Entity> WaitToDesPool;
  engine::Ref<engine::Entity> coinsImage;
  engine::Ref<engine::Entity> diamondImage;
  engine::Ref<engine::Entity> ComposeParticle, OpenBoxParticle, RecoverParticle, BolingbolingParticle, DiamondParticle,
      CoinsParticle, DropCoinsParticle;
  double nowBuyMoney = 0;
  bool isStoreBuy = false;
  float Discount = 1;
  std::string CoinCountStr;
  double CoinCount = 0;
  std::string DiamondCountStr;
  int DiamondCount = 0;
  float AddMoneytime = 0;
  float FreeGiftTime = 0;
  float FreeBigGiftTime = 0;
  bool gun4 = false;
  bool gun1 = false;
  bool gunBig1 = false;
  double offlineMoney = 0;
  bool waitToOpen = false;
  bool isFirst = false;

  void OnFirstFrame() override;
  void Update() override;
  void OnDestroyed() override;
  void OnFocus(bool focused) override;

  void AddCoins(double coin);
  // Saturates at 0 and at the int range.
  void AddDiamond(int diamond);
  void AddExp(int exp);
  void GetMaxExp();
  void GetFreshDiscount();
  // Coin price of gun id i: the table price times its multiplier times the discount.
  double GetCoinPrice(int id) const;
  // After a coin purchase of gun id i: its next price rises by the row's coefficient.
  void RaiseCoinPrice(int id);
  void ChangeSpeed(float num);
  void StartSpeedTime();
  void StartIncomeTime();
  void StopIncomeTime();
  void PlayDropJinbi(bool on);
  double FreshRevenue() const;
  float GetTimeMoney(float seconds) const;
  void ComputeOfflineTime();
  // Coins for `seconds` away at `revenue` coins per second: every band below the one holding the
  // time pays one hour at its percentage, that band pays the part of the time inside it.
  static float OfflineIncome(const CompoundInterface::OfflineIncomePool* pool, float seconds, float revenue);
  // The longest time away that is paid: 9000 s plus the VIP level's minutes.
  int OfflineCapSeconds() const;
  // Credits to `record` (the copy a save writes) the unpaid offline income and the reward pair in
  // flight to the counters, of the live controller or the one kept after "demo".
  static void AddUnpaid(SaveDataCom& record);
  void FillBoxToEmpty(int count);
  void AddFreeGuns();
  void AddFreeBigGuns();
  void AddOneBigBox();
  bool CanOpenBigBox() const;
  void Add4Guns(int box);
  void OutWaitToAirDrop();
  // A pooled copy of `effect` under the key `name` (collected again after `lifetime` seconds),
  // put under ParticlePool at `position` and activated; its particle effect, which the caller
  // plays (null when the copy has none, or without a pool or a template).
  engine::ParticleSystem* CloneParToPlay(const std::string& name, engine::Entity* effect, float lifetime,
                                         const engine::Vector3& position);
  // Gun id drawn from a free-gift or air-drop row (1-based level from the row).
  static int ChooseLevel(float weight, int level1, int level2);
  // Destroys the copy kept after the last home scene.
  static void ForgetKept();
  // A run that begins in a level (a developer's --scene) has had no home scene: the copy that
  // answers for the controller is made from the save and the tables, and the save's lists are
  // filled as the home scene's first frame fills them. Nothing when a controller already answers.
  static void KeepFromTables();
  // The gun table (the save's variant), the gun pictures, the data pools and the card, level and
  // gift tables.
  void LoadTables();

 private:
  bool HasLevelRow(int level) const;
  bool HasFreeSpace() const;
  // 1-based gun levels drawn from the row of the highest level reached (1 without a table).
  int ChooseFreeGift() const;
  int ChooseAirDrop() const;
  // The save's lists as the board reads them: padded to their lengths, one level-1 gun on the
  // board of a new player.
  void FillSaveLists() const;
  // An inactive entity kept across scenes, for the copy that answers once "demo" is gone.
  static engine::Entity* NewKeptHolder();
  static inline engine::Ref<ComposeGameController> kept_;
};
