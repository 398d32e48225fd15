// The shooting screen's fever display and the banner before a normal level's last wave.
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/ShootingUI.h"

namespace {
// Shows the fever's combo count and the banner before the last wave. InOutFeverTime resets the
// count, AddBossCombo raises it with each event, and the fever's end turns it into the total. The
// banner is a chain of tweens in which one step's end starts the next. RememberBannerStart has to
// run before the first banner, since every run begins by putting the parts back at the remembered
// positions.
constexpr const char* kComboKey = "combo";
constexpr int kFeverGuideLastLevel = 2;
const engine::Color kComboStart(0, 0.8f, 1, 1);
const engine::Color kComboEnd(1, 0.6f, 0, 1);
constexpr float kPulseScale = 1.1f, kPulseSeconds = 0.05f;
constexpr float kTotalTurn = 11, kTotalSeconds = 0.3f, kTotalStartScale = 10;
constexpr float kFlashIn = 0.1f, kFlashHold = 0.2f, kFlashOut = 0.4f;
constexpr float kBannerSlide = 0.5f, kBannerDrift = 1, kBannerTextX = 540;
// The screen is laid out on a 1080-wide reference.
constexpr float kReferenceWidth = 1080;

// Without a panel manager the key itself is shown, so the screen still has a text.
std::string Lang(const std::string& key) {
  const PanelManager* panels = PanelManager::instance.Get();
  return panels ? panels->GetStrLanguage(key) : key;
}

std::string ComboText(int count) { return Help::Format(Lang(kComboKey), std::to_string(count)); }

// The hint is for shootingLevel 2 and below.
bool FeverGuideLevel() { return SaveDataCom::Instance().shootingLevel <= kFeverGuideLastLevel; }
}  // namespace

// Copies references to widgets and leaves out running state: the count, tweens, start positions
// and listener flags. A copied rallyStartId_ or arenaStartId_ would make BindPress take the copy's
// button for bound already.
void ShootingUI::CopyFeverAndArena(const ShootingUI& other) {
  _TextBossCombo = other._TextBossCombo;
  _TextTotalCombo = other._TextTotalCombo;
  _TrTotalCombo = other._TrTotalCombo;
  FeverGuide = other.FeverGuide;
  ImageWhiteScreen = other.ImageWhiteScreen;
  ImageRedScreen = other.ImageRedScreen;
  bossText = other.bossText;
  bossBg = other.bossBg;
  _ArenaTip = other._ArenaTip;
  _RallyTip = other._RallyTip;
  _btnStartArena = other._btnStartArena;
  _btnStartRally = other._btnStartRally;
  _CoutDownParent = other._CoutDownParent;
  StartCountDown = other.StartCountDown;
  ArenaCountDownText = other.ArenaCountDownText;
  _textTotalArenaTime = other._textTotalArenaTime;
}

void ShootingUI::ListenFeverAndArena(bool on) {
  // A repeated call with the same value does nothing, so no listener is added twice.
  if (on == feverListening_) return;
  feverListening_ = on;
  EventCenter::SetListening(on, EventTypeEnum::FeverTime, CallBack<bool>(this, &ShootingUI::InOutFeverTime));
  EventCenter::SetListening(on, EventTypeEnum::BossCombo, CallBack<>(this, &ShootingUI::AddBossCombo));
  EventCenter::SetListening(on, EventTypeEnum::WhiteScreen, CallBack<>(this, &ShootingUI::WhiteScreen));
  EventCenter::SetListening(on, EventTypeEnum::ArenaBomb, CallBack<>(this, &ShootingUI::Bomb));
  // The hint listens only in the first levels; removal takes off only what was added.
  if (on) feverGuideListening_ = FeverGuideLevel();
  // The stored answer is used on removal because the level may have risen since: added at level 2
  // and removed at level 3, a fresh check would leave the listener in place.
  if (feverGuideListening_)
    EventCenter::SetListening(on, EventTypeEnum::FeverGuide, CallBack<bool>(this, &ShootingUI::ShowFeverGuide));
  if (!on) feverGuideListening_ = false;
}

// Has to read the positions before a banner has moved the parts; otherwise a place in mid-slide
// would become the start of later runs.
void ShootingUI::RememberBannerStart() {
  if (engine::ui::Text* text = bossText.Get())
    if (auto* t = text->entity().Get<engine::ui::UiTransform>()) bossTextStartPos = t->anchoredPosition();
  if (engine::ui::UiTransform* bg = bossBg.Get()) bossImageBGStartPos = bg->anchoredPosition();
}

void ShootingUI::InOutFeverTime(bool isInFever) {
  engine::ui::Text* counter = _TextBossCombo.Get();
  // A pulse still running would overwrite the scale that both branches set below.
  _BossComboScale.Kill();
  if (isInFever) {
    ShowTargetHp(false);
    // The reset comes before the counter check, so the total stays right even on a screen without
    // a counter text.
    _ComboTime = 0;
    if (_TrTotalCombo) _TrTotalCombo->entity().SetActive(false);
    if (!counter) return;
    // Undoes the 11-degree tilt that the end of the last fever left on the counter.
    counter->transform().SetLocalEulerAngles(engine::Vector3(0, 0, 0));
    counter->transform().SetLocalScale(engine::Vector3(1, 1, 1));
    counter->SetText(ComboText(0));
    counter->entity().SetActive(true);
    counter->SetColor(kComboStart);
    const GameManager* manager = GameManager::instance.Get();
    const float seconds = manager && manager->Config ? manager->Config->FeverTimeLength : 0.0f;
    _BossComboColor.Kill();
    // The colour works as a timer: it goes from blue to orange over the fever's length. It runs on
    // real time, so a slowed game does not stretch it.
    _BossComboColor = engine::tween::GraphicColor(*counter, kComboEnd, seconds).RealTime();
    return;
  }
  // The fever's end: the counter tilts and the total lands over it; both stay (game time).
  if (counter) {
    counter->transform().SetLocalScale(engine::Vector3(1, 1, 1));
    engine::tween::RotateLocal(counter->transform(), engine::Vector3(0, 0, kTotalTurn), kTotalSeconds);
  }
  if (engine::ui::Text* total = _TextTotalCombo.Get()) total->SetText("+" + std::to_string(_ComboTime));
  if (engine::Transform* total = _TrTotalCombo.Get()) {
    // The total starts ten times its size and shrinks to 1 in 0.3 s, which makes it look as if it
    // drops onto the counter.
    total->SetLocalScale(engine::Vector3(kTotalStartScale, kTotalStartScale, kTotalStartScale));
    total->entity().SetActive(true);
    engine::tween::Scale(*total, 1.0f, kTotalSeconds);
  }
}

void ShootingUI::AddBossCombo() {
  // Counted before the widget check, since the total at the fever's end is read from _ComboTime
  // and not from the text.
  _ComboTime += 1;
  engine::ui::Text* counter = _TextBossCombo.Get();
  if (!counter) return;
  counter->SetText(ComboText(_ComboTime));
  _BossComboScale.Kill();
  // Back to 1 before the new pulse: a pulse lasts 0.1 s, and one started from a half-swollen 1.05
  // would return to 1.05 and leave the counter too large.
  counter->transform().SetLocalScale(engine::Vector3(1, 1, 1));
  _BossComboScale =
      engine::tween::Scale(counter->transform(), kPulseScale, kPulseSeconds).Loop(2, engine::LoopType::Yoyo).RealTime();
}

// Goes to full white in 0.1 s, holds for 0.2 s and fades in 0.4 s. The image stays active
// afterwards with an alpha of 0.
void ShootingUI::WhiteScreen() {
  engine::ui::Image* flash = ImageWhiteScreen.Get();
  if (!flash) return;
  flash->entity().SetActive(true);
  engine::tween::KillTweensOf(flash);
  engine::Sequence seq = engine::tween::NewSequence(flash);
  seq.Append(engine::tween::GraphicColor(*flash, engine::Color(1, 1, 1, 1), kFlashIn))
      .AppendInterval(kFlashHold)
      .Append(engine::tween::GraphicColor(*flash, engine::Color(1, 1, 1, 0), kFlashOut));
}

void ShootingUI::ShowFeverGuide(bool isShow) {
  if (engine::Entity* hint = FeverGuide.Get()) hint->SetActive(isShow);
}

void ShootingUI::BannerBeforeLastWave() {
  const GameManager* manager = GameManager::instance.Get();
  if (!manager || manager->LevelType != GamEnum::eLevelType::Normal || !manager->WaveLevelData) return;
  const WaveMananger* registry = WaveMananger::Get();
  // Compares the index with the number of waves, not with that number less one: with 5 waves the
  // banner runs when GetCurrentIndex gives 5.
  if (registry && registry->GetCurrentIndex(0) == static_cast<int>(manager->WaveLevelData->waveDatas.size()))
    BossComingAnim();
}

void ShootingUI::BC() { BossComingAnim(); }

// Three steps, 2 s in all: slide in (0.5 s), drift (1 s), slide out (0.5 s). The background
// travels left throughout; the text goes to x 540, waits out the drift there and leaves to the
// right.
void ShootingUI::BossComingAnim() {
  engine::ui::Text* text = bossText.Get();
  engine::ui::UiTransform* bg = bossBg.Get();
  if (!text || !bg) return;
  auto* textAt = text->entity().Get<engine::ui::UiTransform>();
  if (!textAt) return;
  const GameManager* manager = GameManager::instance.Get();
  text->SetText(Lang(manager && manager->isBossLevel ? "Boss" : "Rewards"));
  engine::tween::KillTweensOf(textAt);
  engine::tween::KillTweensOf(bg);
  // The background's moves are relative, so a run begun from a half-finished one would end in the
  // wrong place without this reset.
  textAt->SetAnchoredPosition(bossTextStartPos);
  bg->SetAnchoredPosition(bossImageBGStartPos);
  // Off the screen between runs, the banner is hidden.
  text->entity().SetActive(true);
  bg->entity().SetActive(true);
  const auto* screen = entity().Get<engine::ui::UiTransform>();
  // A missing or zero-width screen rect falls back to 1080, since a width of 0 would cut the
  // slides short.
  const float width = screen && screen->rect().width > 0 ? screen->rect().width : kReferenceWidth;
  // Half the screen plus two background widths: with both 1080 wide this is -2700. The same
  // distance serves for the slide in and the slide out.
  const float bgOut = -(0.5f * width + 2 * bg->rect().width);
  const float textOut = width + 2 * textAt->rect().width;
  engine::tween::AnchorPosX(*bg, bgOut, kBannerSlide).Relative().RealTime();
  engine::Ref<engine::ui::UiTransform> bgRef = bg, textRef = textAt;
  // Unlike the other moves this one is absolute, so the text stops at x 540 wherever it started.
  engine::tween::AnchorPosX(*textAt, kBannerTextX, kBannerSlide)
      .RealTime()
      .WhenDone([bgRef, textRef, width, bgOut, textOut] {
        // The parts are looked up again at each step, because they may have gone while the
        // previous tween ran.
        engine::ui::UiTransform* b = bgRef.Get();
        if (!b) return;
        engine::tween::AnchorPosX(*b, -width / 10, kBannerDrift)
            .Relative()
            .RealTime()
            .WhenDone([bgRef, textRef, bgOut, textOut] {
              if (engine::ui::UiTransform* b2 = bgRef.Get())
                engine::tween::AnchorPosX(*b2, bgOut, kBannerSlide).Relative().RealTime();
              engine::ui::UiTransform* t = textRef.Get();
              if (!t) return;
              // Both parts leave at the same moment and take 0.5 s, so the end of the text's slide
              // can hide the two together.
              engine::tween::AnchorPosX(*t, textOut, kBannerSlide).Relative().RealTime().WhenDone([bgRef, textRef] {
                for (engine::ui::UiTransform* part : {bgRef.Get(), textRef.Get()})
                  if (part) part->entity().SetActive(false);
              });
            });
      });
}
