#pragma once

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "shooting/play/UIbBasicHelp.h"

// The shooting screen (panel MainUI). So far it holds what the player drives: the player's
// hit-point cells and blood flashes, the target's hit-point bar, the aim, and the skill choice
// that is off while the player runs. Its texts, scores and the shooting bus's listeners are not
// built here.
class BossTarget;

class ShootingUI : public UIbBasicHelp {
 public:
  // One cell per hit point: a grey heart whose first child is the red fill.
  engine::Ref<engine::Transform> _PlayerHpGrid;
  // Full-screen blood images; the player flashes one at random on each hit point lost.
  std::vector<engine::Ref<engine::ui::Image>> PlayerBloodImage;
  std::vector<engine::Tween> seqList;
  engine::Ref<engine::Entity> _TargetHpBG;
  engine::Ref<engine::ui::Slider> _TopHp;
  engine::Ref<engine::ui::Slider> _MidHp;
  engine::Ref<engine::Entity> _ImageAim;
  // The sniper's scope and its 1-second count-down ring.
  engine::Ref<engine::Entity> _ImageScope;
  engine::Ref<engine::ui::Image> _ScopeAmount;
  engine::Tween _ScopeCountDown;
  // The trial-gun offer covers the screen.
  bool isBlocked = false;
  // The super-gun choice answers only while the player is not running.
  bool canClickSkill = true;

  ShootingUI() = default;
  ShootingUI(const ShootingUI& other);

  void OnFirstFrame() override;
  void OnDestroyed() override;

  // Shows the screen and follows the player's runs.
  void OPenPnael() override;
  // Hides the screen, stops following the runs and stops the screen's routines.
  void ClosePanel() override;

  // Both target bars shown and full.
  void InitHp();
  // The target bar, shown only when asked, not covered, and in a normal level whose current
  // line-0 wave has a target.
  void ShowTargetHp(bool val);
  // The player's cells, shown only in normal levels that start with at least 2 hit points: filled
  // afresh (isInit) or the cell at index `value` emptied.
  void SetPlayerHp(int value, bool isInit);
  // The aim cross, shown only when asked, without a sniper gun in hand, and not covered.
  void ShowAim(bool val);
  void ShowScope(bool val);
  // On: the ring shown full and emptied over 1 s of real time. Off: stopped, hidden, full again.
  void ScopeCountDown(bool isOn);
  // An arena shot on a barrier: it swells to 1.2 and back (0.05 s, 0.1 s); a pop still running is
  // restarted from the barrier's scale before it.
  void BarrierScale(engine::Entity* barrier);
  // The shot's damage reaches its target here (a shot without one is ignored), and the target
  // bar shows the hit points left.
  void HurtTarget(float damage, BossTarget* target);
  void HideElementsForRunNext();
  // The level's colour (its barriers' tint), kept for the screen's background.
  void SetLevelBg_Color(const engine::Color& colour) { levelBgColor = colour; }
  engine::Color levelBgColor = engine::Color::White();
  void UnhideElementsForRunNext();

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
  engine::Ref<engine::Entity> _ArenaTip;
  engine::Ref<engine::Entity> _RallyTip;
  engine::Ref<engine::Entity> _btnStartArena;
  engine::Ref<engine::Entity> _btnStartRally;
  engine::Ref<engine::Entity> _CoutDownParent;
  engine::Ref<engine::ui::Text> StartCountDown;
  // The arena clock: whole seconds, a colon and the sixtieths of the running second.
  engine::Ref<engine::ui::Text> ArenaCountDownText;
  engine::Ref<engine::ui::Text> _textTotalArenaTime;
  // The floating damage and bomb numbers, made on first use from this template.
  static constexpr const char* kLoseHpTemplate = "UI/LoseHp";
  engine::Ref<engine::ui::Text> _LoseHpHud;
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
  void FollowRuns(bool follow);
  bool following_ = false;
  struct BarrierPop {
    engine::Ref<engine::Entity> barrier;
    engine::Vector3 scale{1, 1, 1};
    engine::Tween pop;
  };
  // Barriers whose pop still runs, with their scale before it.
  std::vector<BarrierPop> _BarrierScaleQueue;
};
