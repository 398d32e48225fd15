#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/CardBuffInfo.h"
#include "foundation/ComPanelType.h"
#include "foundation/SaveDataCom.h"
#include "merge/QuickBuyPool.h"

// The home screen of "demo": counters, income and speed displays, the speed-boost button, the
// flying air-drop button, the buy button, the mode buttons with their tickets, the red points and
// the menu buttons. It keeps display state only; every number comes from the save record or the
// economy controller, redrawn on the merge bus.
class ComposeUIManager : public engine::Component {
 public:
  ComposeUIManager() = default;
  ComposeUIManager(const ComposeUIManager&) = default;

  // ---- Scene references (set by the scene builder) ----
  engine::Ref<engine::Entity> btnConfig;
  engine::Ref<engine::ui::Slider> LevelSlider;
  engine::Ref<engine::Transform> CoinIcon;
  engine::Ref<engine::ui::Text> text_GunIncrease, text_Level, text_Gold, text_GoldSecond, text_Diamond;
  engine::Ref<engine::Entity> InCreaseObj;
  engine::Ref<engine::Entity> btn_ShowIncrease, btn_HideIncrease;
  engine::Ref<engine::Transform> Pointer;
  engine::Ref<engine::ui::Text> text_Income, text_Speed, text_NowLevel, text_BuyMoney, text_SpeedButton;
  engine::Ref<engine::ui::Text> text_RallyBest, text_RallyTickts, text_ArenaBest, text_ArenaTickts;
  engine::Ref<engine::ui::Text> text_DailyGiftNum;
  engine::Ref<engine::Entity> btn_Menu, btn_MenuClose, btn_RotateWheel;
  engine::Ref<engine::Entity> RotateWheel_Gray;
  engine::Ref<engine::Entity> btn_Gift, btn_VIP, btn_Change, btn_Start, btn_DistanceRace, btn_Double, btn_Buy, btn_Shop,
      btn_Setting, btn_SignIn, btn_Mission, btn_Charts, btn_Airdrop;
  engine::Ref<engine::Entity> btn_Rally, btn_Arena, btn_DailyAdGift, btn_GiftLimitTime, btn_Rank, btn_ChangeName;
  engine::Ref<engine::Entity> Store_RedPoint, VIP_RedPoint;
  // The limited-time gift: the button's holder (btn_GiftLimitTime's), its two icons, its
  // countdown and the particles of its coming and going.
  engine::Ref<engine::Transform> giftLimitBtnTrans;
  engine::Ref<engine::Entity> giftIcon, moneyIcon;
  engine::Ref<engine::ui::Text> limitTimeText;
  engine::Ref<engine::Entity> limitComeParticle, limieGoParticle;
  engine::Sequence _StoreRedTween;
  engine::Ref<engine::Entity> btnSpeedParticle;
  std::shared_ptr<engine::Sprite> Grey_sprite, Blue_sprite;
  engine::Ref<engine::Transform> smallPopStore;
  engine::Ref<engine::Entity> smallPopStoreCloseBtn;
  engine::Ref<engine::Entity> recyleButtonImage;
  engine::Ref<engine::ui::Image> redPoint1, redPointCheckIn, redPointTask;
  engine::Ref<engine::ui::Image> HeadIcon;
  engine::Ref<engine::Entity> LastPosObj;
  std::vector<engine::Ref<engine::Entity>> PanelList;
  engine::Ref<engine::Transform> JumpTriangle;
  engine::Ref<engine::Entity> SideMenu;    // the side menu frame the menu buttons open and close
  engine::Ref<engine::Entity> ChangeName;  // the name editor (not a stacked panel)
  bool isLevelConfiged = false;
  // The developer panel's scene choices; nothing reads them.
  std::string SceneName_Normal, SceneName_Arena, SceneName_Rally;
  // Read by nothing.
  engine::Ref<engine::Entity> UI;
  std::shared_ptr<CompoundInterface::QuickBuyPool> quickPool;
  std::vector<CardBuffInfo> card1List;
  engine::Ref<engine::ui::Text> text_Coins, text_Lv, text_Name;
  engine::Ref<engine::ui::Image> Icon;
  engine::Vector3 AirdropInitPos{0, 0, 0}, AirdropLastPos{0, 0, 0};
  engine::Ref<engine::Entity> noMoneyGuideObj;
  bool haveAchievementNoGet = false;
  bool haveDailyMissionNoGet = false;
  // The limited-time gift's state: money or gift icon, seconds until it comes back or leaves, the
  // money offer's cooling, and the countdown's text.
  bool isMoney = false;
  int activeLeftTime = 60;
  float unActiveLeftTime = 30;
  float moneyCoolingTime = 20;
  bool isCoolingMoney = false, isOpenGiftBox = false;
  std::string tempTime;
  bool MenuIsOpen = false;
  bool isOpen = false;
  engine::Vector3 vec12{1.2f, 1.2f, 1.2f};
  std::array<double, 5> biNum{19.644020080566406, 9.330883979797363, 4.432157516479492, 2.105268955230713, 1.0};
  double totalMoney = 0;
  engine::Tween AirMovetween;
  engine::Tween _CoinShake;

  void OnCreate() override;
  void OnFirstFrame() override;
  // The references the home screen's builder sets (ComposeUIManagerWiring.cpp).
  void ListWiring(engine::Wiring& wiring) const override;
  void OnDestroyed() override;

  // ---- Counters and displays ----
  void Refresh();
  void SetDailyAd();
  void SetHeadIcon();
  void FreshDiamond();
  void FreshCoins();
  void FreshIncome();
  void FreshSpeedy();
  void FreshRevenue();
  void FreshExpSlider(float value, bool levelUp);
  void SetGunIncrease(int gunLevel);
  void FreshSpeedTime();
  void AirdropMove();
  void CoinShake(bool isShake);
  void OpenStorePopSmall();
  void CloseStorePopSmall();
  // The reward hand-over: the amounts join the controller's pending pair (a pair not yet
  // credited grows) and the reward panel opens to show and credit them.
  void OpenRewardPanel(int diamonds, double coins);

  // ---- Start pop-ups ----
  // The first-run guide, the rating prompt, the store offer once a launch, what the last level
  // left to pay and the arena's reward gun.
  void ShowPopPanel();
  // The rating prompt 1 s later, once per save.
  void ShowGoodComment();
  // The store offer when the next buff card of either series is affordable.
  void ShowStorePanel();
  float price1 = 0, price2 = 0, maxPrice = 0;
  static constexpr const char* kRoutineGoodComment = "WaitSomeSecond";

  // ---- Level starts ----
  // A normal level: the level table's scene for the current level.
  void ClickStartGame();
  // A rally or arena level on one of the mode's maps, for a ticket; a locked mode or no ticket
  // shows its notice or video offer and starts nothing.
  void RallayClick();
  void ArenaClick();

  // ---- Mode buttons and red points ----
  // The rally button's best score or lock and its tickets; locked below the rally's level.
  void SetRallyBtnText();
  // The arena button's best score or lock and its tickets; locked below the arena's gun level.
  void SetArenaBtnText();
  // The rally video fills the tickets; the arena video adds one.
  void AddRallyTimes();
  void AddArenaTimes();
  // The daily missions' reset on a new day, then every red point.
  void CheckAllRedPoint();
  // A mission or achievement reward waits.
  bool CheckTaskPoint();
  // A daily mission is done and its reward not taken.
  static bool DailyMissionWaiting(const SaveDataCom& save);
  // A VIP level-up is due.
  bool CheckVIPRed() const;
  // The limited gift's daily coin offers come back after a day.
  void CheckTimes();
  // A new day against a stored date: a later local calendar date.
  static bool IsLaterDay(const engine::DateTime& now, const engine::DateTime& stored);

  // ---- Buttons and the side menu ----
  // Opens a panel kind (nothing opens for a kind without a template; the stack logs it) and
  // hides the name editor.
  void OpenPanel(ComPanelType type);
  // Slides the side menu out, or closes it when it is open or still sliding.
  void ClickMenu();
  // Slides it back; refused while it slides.
  void CloseMenu();
  // Shows the name editor and opens it.
  void ShowChangeName();
  // Opens the developer's level set-up, which keeps this screen.
  void ShowConfigPanel();
  // The home screen above `e` (a panel or editor under it), else the first one found.
  static ComposeUIManager* Above(const engine::Entity& e);
  // The wheel and the time-item button come with player level 5.
  void UnlockRotate();

  // ---- The buy button ----
  void GetItem();
  void GetFreshItem();
  void FreshBuyItem();
  void ChangeBuySprite(bool affordable);
  void ClickBuy();
  // The price of gun id g as the button offers it.
  static double Price(int g);
  // The offer among 0-based candidate ids with their prices: the last candidate whose price over
  // its weight is at most the one before it over that one's weight (candidate 0 when none).
  static int ChooseOffer(const std::vector<int>& ids, const std::vector<double>& prices,
                         const std::array<double, 5>& weights);

  // ---- The limited-time gift (ComposeUIManagerLimitGift.cpp), dormant as shipped ----
  // Hides the button, binds its click and starts the two routines that would bring it.
  void InitLimitGift();
  // As shipped both end at their first step.
  engine::Routine ShowLimitGift(bool money);
  engine::Routine CheckIsMoney();
  // The gift icon with no coin offers left today or without money, else the money icon.
  void SetLimitGiftIcon();
  // Brings the button (scales in) and restarts its 30 s stay.
  void OutLimitBox();
  // The stay counted in physics steps, shown in limitTimeText; then the button leaves.
  engine::Routine WaitHalfMinitusToUnActive();
  // The button leaves; the money offer cools for 20 s; it comes back a minute later.
  void UnShowLimitGift();
  engine::Routine WaitSomeTimeToOpenMoney();
  engine::Routine WaitOneMinitusToActive();
  // The button's click: a rewarded video paying GiveLimitGift.
  void ClickLimitGift();
  // An hour of income (one coin offer less today), or four guns; then the button leaves. Also on
  // the bus's WatchADToGetLimitGift, which nothing sends.
  void GiveLimitGift();
  // "00:" and the seconds in "0.00" with ':' for the point ("00:0" below 10 s).
  static std::string LimitTimeText(float seconds);
  // Started by nothing: the arena button's text a second later.
  engine::Routine ArenaCountDown();
  // Bound by nothing: the sorting order of the buy button's canvas.
  void SetButtonBuy(int num);
  // Does nothing; called by nothing.
  void ChangeAddContent();
  static constexpr const char* kRoutineLimitLeave = "WaitHalfMinitusToUnActive";
  static constexpr const char* kRoutineLimitCooling = "WaitSomeTimeToOpenMoney";
  static constexpr const char* kRoutineLimitReturn = "WaitOneMinitusToActive";

  static constexpr const char* kRoutineSpeedButton = "SetSpeedButtonShow";
  static constexpr const char* kRoutineCloseAirButton = "waitToCloseAirbutton";
  static constexpr const char* kRoutineNoMoneyGuide = "CloseNoMoneyGuide";

 private:
  static void Show(const engine::Ref<engine::Entity>& e, bool on);
  static void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value);
  void InitBtnEvent();
  void InitIncrease();
  void Listen(bool add);
  // A pointer-down binding of a home-screen button (the click gate holds it).
  void OnPress(engine::Entity* button, std::function<void(ComposeUIManager&)> handler);
  // What slides: the frame carrying the menu's buttons, else the menu button itself.
  engine::Transform* MenuBody() const;
  void FadeBackdrop(float alpha);
  // The first-run guide past its first step starts levels itself: the buttons wait.
  static bool GuideHoldsStarts();
  // `first` plus a random number below `count`.
  static int RandomMap(int first, int count);
  // "SimpleMain" + the number through the loading scene.
  void EnterLevel(int sceneNumber);
  // The rally and arena buttons appear once the first-run guide is done and the mode is open.
  void RevealModeButtons();
  void HideLimitGift();
  bool listening_ = false;
};
