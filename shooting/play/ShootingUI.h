#pragma once

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTransform.h"
#include "shooting/play/UIbBasicHelp.h"

class BossTarget;
class EncourageLanguage;
class LoseHpHud;
class SelectDropDown;
namespace engine {
class MeshRenderer;
}

// The shooting screen (panel MainUI): level or distance, scores, diamonds, wave progress, the
// player's and the target's hit points, aim and scope, hints and praise, the gun-change button,
// the super-gun choice and the two switches. It is the main listener of the shooting bus and the
// one place where a shot's damage reaches its target. Set-up, listeners and texts live in
// ShootingUI.cpp, hit points and aim in ShootingUIHp.cpp, hints and praise in
// ShootingUITutorial.cpp.
class ShootingUI : public UIbBasicHelp {
 public:
  static constexpr const char* kEncourageTemplate = "UI/EncouragePanel";
  static constexpr const char* kLoseHpTemplate = "UI/LoseHp";

  // Texts and titles.
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> currentLevelText;
  engine::Ref<engine::ui::Text> nextLevelText;
  engine::Ref<engine::ui::Text> bestScoreText;
  engine::Ref<engine::ui::Text> diamondCountText;
  engine::Ref<engine::Entity> _DiamondParent;
  engine::Ref<engine::Entity> title_Normal;
  engine::Ref<engine::Entity> title_Rally;
  engine::Ref<engine::ui::Text> fresherGuidanceText;
  // Wave progress.
  engine::Ref<engine::ui::Slider> HasPassedSlider;
  engine::Ref<engine::ui::Slider> NotTooSlider;
  engine::Ref<engine::ui::Image> LevelPassed;
  engine::Ref<engine::ui::Image> LevelNext;
  // Rally and arena tips, shown by level type as the screen opens.
  engine::Ref<engine::Entity> _ArenaTip;
  engine::Ref<engine::Entity> _RallyTip;
  engine::Ref<engine::Entity> _btnStartArena;
  engine::Ref<engine::Entity> _btnStartRally;
  engine::Ref<engine::Entity> _CoutDownParent;
  engine::Ref<engine::ui::Text> StartCountDown;
  engine::Ref<engine::ui::Text> ArenaCountDownText;
  engine::Ref<engine::ui::Text> _textTotalArenaTime;
  // Target hit points: the bar and the lagging bar behind it.
  engine::Ref<engine::Entity> _TargetHpBG;
  engine::Ref<engine::ui::Slider> _TopHp;
  engine::Ref<engine::ui::Slider> _MidHp;
  float _midHpSlideSpeed = 0.002f;
  float _lerpValue = 0.1f;
  // One cell per hit point: a grey heart whose first child is the red fill.
  engine::Ref<engine::Transform> _PlayerHpGrid;
  // Full-screen blood images; the player flashes one at random on each hit point lost.
  std::vector<engine::Ref<engine::ui::Image>> PlayerBloodImage;
  std::vector<engine::Tween> seqList;
  // A hit-point bar kept from an earlier screen, hidden: the fill, the red trail behind it and
  // the trail's running slide. Only SetPlayerHpBar uses them, and nothing calls it.
  engine::Ref<engine::ui::Image> _PlayerHp, _PlayerHpRed;
  engine::Tween _PlayerHpSeq;
  // Aim, fire mark and the sniper's scope with its 1-second count-down ring.
  engine::Ref<engine::Entity> _ImageAim;
  engine::Ref<engine::ui::Image> _ImageFire;
  engine::Tween _FireTween;
  engine::Ref<engine::Entity> _ImageScope;
  engine::Ref<engine::ui::Image> _ScopeAmount;
  engine::Tween _ScopeCountDown;
  // The running punch of the target hit last, and the one block both flashes write.
  engine::Tween scaleSeq;
  engine::PropertyBlock MatPropBlock;
  // Praise and streak words.
  engine::Ref<engine::Entity> tempResource;
  std::vector<std::string> doubleEncourage{"Nice Shot!", "Cool!",     "Neat!",    "Great!",
                                           "Wonderful",  "Fantastic", "Awesome!", "Amazing!"};
  std::vector<std::string> threbleEncourage{"Brilliant!", "Unbelievable!", "Gorgeous!", "Marvelous!", "Incredible!"};
  int _EncourageCount = 0;
  int _Combo = 0;
  engine::Ref<LoseHpHud> _LoseHpHud;
  // Buttons and switches.
  engine::Ref<engine::Entity> ChangeGun;
  // The skill button is the super-gun drop-down's own button.
  engine::Ref<engine::Entity> SkillButton;
  engine::Ref<SelectDropDown> selectSuperGuns;
  // The super-gun choice answers only while the player is not running.
  bool canClickSkill = true;
  std::vector<engine::Ref<engine::Entity>> bullets;
  engine::Ref<engine::ui::Toggle> settingButton;
  engine::Ref<engine::Entity> volumeOn;
  engine::Ref<engine::Entity> volumeOff;
  engine::Ref<engine::Entity> vibrateOn;
  engine::Ref<engine::Entity> vibrateOff;
  // The trial-gun offer covers the screen.
  bool isBlocked = false;
  int EnterTime = 0;

  ShootingUI() = default;
  // Scene-set references and tuning only; nothing that runs.
  ShootingUI(const ShootingUI& other);

  // The scene-set fields, each with the row of the built screen it stands at: one list binds them
  // (BindFields, once the builder has built the screen under this entity) and checks them.
  void ListWiring(engine::Wiring& wiring) const override;
  void BindFields();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // Shows the screen, picks the fight music, decides the trial-gun offer, fills the texts and
  // follows the player's runs.
  void OPenPnael() override;
  // Hides the screen, stops following the runs and stops the screen's routines.
  void ClosePanel() override;

  // Level (or distance) and next, charge icons, diamonds and the switch icons.
  void UIUpdate();
  // Score and best score by level type; raises the week's rally or arena best.
  void ShowScore();
  // Titles, tips and the score text by level type, as the screen opens.
  void SetScoreText();
  // The level colour on the progress images and the bars; in a normal level the progress
  // sliders then get the level's wave count once the level record exists.
  void SetLevelBg_Color(const engine::Color& colour);
  engine::Color levelBgColor = engine::Color::White();
  void SmallWavePassed();
  void SkillGasToZero() { UIUpdate(); }
  // The trial-gun offer covers (true) or uncovers the fight widgets and the touch surface.
  void SampleShowed(bool isShow);
  void ClickChange();
  // The drop-down's choice: super gun `index` into the player's hand for one charge. An index that
  // names none of the player's super guns is refused and logged; a second choice before the shot
  // swaps the gun without spending again.
  void SelectSuperGuns(int index);
  void ReleaseSkillCallBack();
  void ResetSkillButton() {}
  void VolumeSwitch();
  void VibrageSwitch();

  // The offer point catches up with the level; the 0-based trial gun there, -1 elsewhere. An
  // interval of 0 or less turns the schedule off; a negative TryGunLv reads as 0.
  static int TrialGunAt(int& openTryGunLv, int shootingLevel, int interval, int tryGunLv, int bestGun, int topGun);

  // Hit points, target bar, aim and scope.
  void InitHp();
  void ShowTargetHp(bool val);
  void SetPlayerHp(int value, bool isInit);
  // The bar at `ratio` (0..1) at once; the red trail slides after it in 0.3 s.
  void SetPlayerHpBar(float ratio);
  void HurtTarget(float damage, BossTarget* target);
  void ShowFireAim();
  void TargetScale(BossTarget* target);
  // The metallic flash of a hit renderer (a boss's also whitens), put back 0.09 s later.
  void FlashHit(engine::MeshRenderer& renderer, bool boss);
  void ShowAim(bool val);
  void ShowScope(bool val);
  void ScopeCountDown(bool isOn);
  // An arena shot on a barrier: it swells to 1.2 and back (0.05 s, 0.1 s); a pop still running is
  // restarted from the barrier's scale before it.
  void BarrierScale(engine::Entity* barrier);
  void HideElementsForRunNext();
  void UnhideElementsForRunNext();
  // The lag bar's routine runs.
  bool LagRunning() const { return static_cast<bool>(lag_); }

  // Hints, praise and streaks.
  void ChangeGuide(bool isDead, bool isDouble);
  void DoubleScore();
  void ThrebleScore();
  void KillCombo(int count);
  void EncourageDestroy();
  void ShowCombo();
  // The floating-number pool, made from "UI/LoseHp" under the screen on first use.
  LoseHpHud* GetLoseHpHud();

  // Fever, boss banner, arena
  // The fever's combo counter and, after it, the total ("+" and the count).
  engine::Ref<engine::ui::Text> _TextBossCombo;
  engine::Ref<engine::ui::Text> _TextTotalCombo;
  engine::Ref<engine::Transform> _TrTotalCombo;
  int _ComboTime = 0;
  engine::Tween _BossComboScale;
  engine::Tween _BossComboColor;
  engine::Ref<engine::Entity> FeverGuide;
  engine::Ref<engine::ui::Image> ImageWhiteScreen;
  engine::Ref<engine::ui::Image> ImageRedScreen;
  // The banner before a normal level's last wave, and where its parts start.
  engine::Ref<engine::ui::Text> bossText;
  engine::Ref<engine::ui::UiTransform> bossBg;
  engine::Vector2 bossTextStartPos{0, 0};
  engine::Vector2 bossImageBGStartPos{0, 0};
  // The authored widgets of this block, for the copy constructor.
  void CopyFeverAndArena(const ShootingUI& other);
  // The fever's, the banner's and the arena's listeners, on or off (called by set-up and removal).
  void ListenFeverAndArena(bool on);
  // Remembers where the banner's parts start (the screen's first frame).
  void RememberBannerStart();
  void InOutFeverTime(bool isInFever);
  void AddBossCombo();
  void WhiteScreen();
  void ShowFeverGuide(bool isShow);
  // The banner: "Boss" when the level's last wave is a boss, else "Rewards"; on real time.
  void BC();
  void BossComingAnim();
  // A run toward a normal level's last wave runs the banner (part of HideElementsForRunNext).
  void BannerBeforeLastWave();
  // The rally and arena tips with their start buttons, and the arena clock's first text.
  void OpenArenaAndRallyStart();
  void StartRally();
  void StartArena();
  // An arena hit's damage number (not for 0).
  void ShowHud(float value);
  // A shot bomb: red flash, its number, and the arena score down by ArenaBombScore.
  void Bomb();
  // The start count-down, then the clock (game time).
  engine::Routine StartCountDownRoutine();
  engine::Routine ArenaClock();
  bool feverListening_ = false;
  bool feverGuideListening_ = false;
  int rallyStartId_ = 0;
  int arenaStartId_ = 0;

 private:
  template <class Self>
  static void Fields(Self& self, engine::Wiring& wiring);
  void FollowRuns(bool follow);
  void Listen(bool on);
  void OfferTrialGun();
  void BindButtons();
  void OnPress(engine::Entity* button, void (ShootingUI::*action)());
  void PlayFightMusic();
  engine::Routine SetProgressWhenLevelKnown(engine::Color colour);
  engine::Routine LagRoutine();
  // A praise or streak panel from the template under the screen (null without the template).
  EncourageLanguage* NewEncourage();
  void Praise(const std::vector<std::string>& words, int times);

  bool following_ = false;
  bool listening_ = false;
  engine::RoutineHandle lag_;
  struct BarrierPop {
    engine::Ref<engine::Entity> barrier;
    engine::Vector3 scale{1, 1, 1};
    engine::Tween pop;
  };
  // Barriers whose pop still runs, with their scale before it.
  std::vector<BarrierPop> _BarrierScaleQueue;
};
