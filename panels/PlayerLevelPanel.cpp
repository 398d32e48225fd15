/*
 * Presents a level-up and pays its coins and diamonds, plain or doubled after a video. OnEnter
 * binds the buttons, copies the level table on the first push and lets SetData work out the
 * rewards, which wait in `coins` and `diamondNum` until Pay broadcasts them. SetData sets
 * `unpaid_` and Pay clears it; the click handlers and the video callback do nothing without it.
 * The board space takes a separate path: SetData broadcasts it at once, whether or not the rewards
 * are collected.
 */
#include "panels/PlayerLevelPanel.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"

namespace {

// A null start, a missing child and a child without a Text all give null, so callers can keep the
// reference they had.
engine::ui::Text* TextAt(engine::Transform* from, const char* path) {
  engine::Transform* t = from ? from->Child(path) : nullptr;
  return t ? t->entity().Get<engine::ui::Text>() : nullptr;
}

// A reward row is shown or hidden through its parent object.
void ShowRow(const engine::Ref<engine::Entity>& award, bool on) {
  if (engine::Entity* e = award.Get())
    if (engine::Transform* row = e->transform().parent()) row->entity().SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// Callers do their sums in 64 bits and cap them here, so a large total stops at the int limit
// instead of overflowing.
int SaturatedInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

// Amounts, level table and flags start at their defaults, so a copy loads the table itself on its
// first push.
PlayerLevelPanel::PlayerLevelPanel(const PlayerLevelPanel& other)
    : PanelBase(other),
      BG(other.BG),
      AdBtn(other.AdBtn),
      GetBtn(other.GetBtn),
      btn_Get(other.btn_Get),
      btn_Ad(other.btn_Ad),
      btn_AdGray(other.btn_AdGray),
      text_Level(other.text_Level),
      text_Gold(other.text_Gold),
      text_Diamond(other.text_Diamond),
      text_Space(other.text_Space),
      spaceAward(other.spaceAward),
      coinsAward(other.coinsAward),
      diamondAward(other.diamondAward),
      particle(other.particle) {}

void PlayerLevelPanel::OnFirstFrame() { Init(); }

void PlayerLevelPanel::Init() {
  if (inited_) return;
  inited_ = true;
  engine::Ref<PlayerLevelPanel> self(this);
  auto press = [self](engine::ui::Button* button, void (PlayerLevelPanel::*op)()) {
    UIEventListener::OnPress(button ? &button->entity() : nullptr, [self, op] {
      if (PlayerLevelPanel* p = self.Get()) (p->*op)();
    });
  };
  press(btn_Get.Get(), &PlayerLevelPanel::ClickGet);
  press(btn_Ad.Get(), &PlayerLevelPanel::ClickDouble);
  ComEventCenter::SetListening(true, ComEventTypeEnum::PlayerLevelUpAdDouble,
                               CallBack<>(this, &PlayerLevelPanel::DoubleCallBack));
  listening_ = true;
}

void PlayerLevelPanel::OnDestroyed() {
  if (listening_)
    ComEventCenter::SetListening(false, ComEventTypeEnum::PlayerLevelUpAdDouble,
                                 CallBack<>(this, &PlayerLevelPanel::DoubleCallBack));
  listening_ = false;
}

bool PlayerLevelPanel::Open() const { return OnPanelStack(); }

void PlayerLevelPanel::ShowParticles(bool on) {
  for (const engine::Ref<engine::Entity>& effect : particle)
    if (engine::Entity* e = effect.Get()) e->SetActive(on);
}

void PlayerLevelPanel::OnEnter() {
  // A first push enters before the first frame: the bindings cannot wait for it.
  const bool first = !inited_;
  // `first` is read above because Init sets `inited_`; read after this call it would be false each
  // time and the table would not load.
  Init();
  PanelBase::OnEnter();
  // Closing the panel stops the video wait, whose end would have brought the button back, so a
  // button left grey is restored here.
  if (engine::Entity* holder = AdBtn.Get(); holder && holder->activeInHierarchy())
    Help::SetBtnState(true, btn_Ad ? &btn_Ad->entity() : nullptr, btn_AdGray.Get());
  if (btn_Get) btn_Get->entity().SetActive(false);
  if (first) {
    if (const ComposeGameController* controller = ComposeGameController::Instance())
      PlayerLevelData = controller->playerLevelsInfo;
    // The three texts are looked up by path; where a path finds nothing, the reference already set
    // stays.
    if (engine::ui::Text* t = TextAt(diamondAward ? &diamondAward->transform() : nullptr, "DiamondText"))
      text_Diamond = t;
    if (engine::ui::Text* t = TextAt(coinsAward ? &coinsAward->transform() : nullptr, "CoinsText")) text_Gold = t;
    if (engine::ui::Text* t = TextAt(&transform(), "Bg (1)/SpaceText")) text_Space = t;
  }
  SetData();
  if (btn_Get) btn_Get->entity().SetActive(true);
  ShowParticles(true);
  ComAudio::Play(AudioType::LevelUp);
}

const PlayerLevelsInfo* PlayerLevelPanel::Row(int level) const {
  // The table holds levels as text, so the number is converted once and compared as a string.
  const std::string text = std::to_string(level);
  for (const PlayerLevelsInfo& row : PlayerLevelData)
    if (row.playerLevel == text) return &row;
  return nullptr;
}

// Each call below level 10 also broadcasts a board space, so calling this just to refresh the
// texts would give away another one.
void PlayerLevelPanel::SetData() {
  const int level = SaveDataCom::Instance().PlayerLevel;
  SetText(text_Level, std::to_string(level));
  double levelCoins = 0;
  int levelDiamonds = 0;
  if (const PlayerLevelsInfo* row = Row(level)) {
    try {
      // A value that cannot be read throws; catching it here leaves the coins at 0 and still lets
      // the diamonds be read.
      levelCoins = ComposeGameController::GetDouble(row->levelUpReward);
    } catch (const std::exception&) {
      engine::Log::Error("PlayerLevelPanel: level " + row->playerLevel + " has no coin reward \"" + row->levelUpReward +
                         "\"");
    }
    const std::string& d = row->rewardDiamond;
    // A failed parse leaves `levelDiamonds` at 0, so the panel still opens with whatever else the
    // level gives.
    if (std::from_chars(d.data(), d.data() + d.size(), levelDiamonds).ec != std::errc())
      engine::Log::Error("PlayerLevelPanel: level " + row->playerLevel + " has no diamond reward \"" + d + "\"");
  } else {
    engine::Log::Error("PlayerLevelPanel: no player-level row for level " + std::to_string(level));
  }
  levelCoins = std::max(0.0, levelCoins);
  levelDiamonds = std::max(0, levelDiamonds);
  // A level-up before the last one was collected: both wait together.
  if (unpaid_) {
    // With 100 coins and 5 diamonds waiting, a level worth 50 and 2 makes 150 and 7.
    coins += levelCoins;
    diamondNum = SaturatedInt(static_cast<long long>(diamondNum) + levelDiamonds);
  } else {
    coins = levelCoins;
    diamondNum = levelDiamonds;
  }
  unpaid_ = true;
  SetText(text_Gold, "+" + ComposeGameController::GetString(coins));
  SetText(text_Diamond, "+" + std::to_string(diamondNum));
  SetText(text_Space, "+1");
  // Judged on the totals, so a level without rewards still offers the video while earlier ones
  // wait.
  _isHasReward = diamondNum > 0 || coins > 0;
  ShowRow(diamondAward, diamondNum > 0);
  ShowRow(coinsAward, coins > 0);
  if (engine::Entity* holder = AdBtn.Get()) holder->SetActive(_isHasReward);
  // Level 9 with rewards gives height 1400, level 9 without gives 1250, and level 10 or above
  // gives 1100 either way.
  float height = kHeightNoSpace;
  if (level < kSpaceLevels) {
    ComEventCenter::Broadcast(ComEventTypeEnum::AddSpace);
    ShowRow(spaceAward, true);
    height = _isHasReward ? kHeightSpaceAndReward : kHeightSpaceOnly;
  } else {
    ShowRow(spaceAward, false);
  }
  if (engine::ui::UiTransform* bg = BG.Get()) bg->SetSizeDelta({bg->sizeDelta().x, height});
}

// The amounts come by value and `unpaid_` is cleared first. A level-up raised during the close or
// the broadcast therefore starts new amounts and cannot change what is being paid.
void PlayerLevelPanel::Pay(int diamonds, double coinsPaid) {
  unpaid_ = false;
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, diamonds, coinsPaid);
  ShowParticles(false);
}

void PlayerLevelPanel::ClickGet() {
  // Once per opening, and only while the panel is open.
  if (!unpaid_ || !Open()) return;
  // A video still playing for the double no longer pays: the plain reward settled it.
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
  Pay(diamondNum, coins);
  ComAudio::Play(AudioType::Medal);
}

void PlayerLevelPanel::ClickDouble() {
  if (!unpaid_ || !Open()) return;
  ADMgr* ads = ADMgr::instance.Get();
  if (ads && ads->GetVideo) {
    engine::Ref<PlayerLevelPanel> self(this);
    ads->ShowRewardedVideo(this, [self] {
      if (PlayerLevelPanel* p = self.Get()) p->DoubleCallBack();
    });
    return;
  }
  Help::SetBtnState(false, btn_Ad ? &btn_Ad->entity() : nullptr, btn_AdGray.Get());
  StopRoutine(videoWait_);
  engine::Ref<PlayerLevelPanel> self(this);
  // The retry goes through ClickDouble, which checks again that the panel is open and unpaid. It
  // runs only with a video loaded; otherwise the button just returns.
  videoWait_ = StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([self] {
                              PlayerLevelPanel* p = self.Get();
                              if (!p) return;
                              Help::SetBtnState(true, p->btn_Ad ? &p->btn_Ad->entity() : nullptr, p->btn_AdGray.Get());
                              if (ADMgr* a = ADMgr::instance.Get(); a && a->GetVideo) p->ClickDouble();
                            }));
}

// Both the ad callback and the PlayerLevelUpAdDouble event lead here; the first to arrive pays and
// clears `unpaid_`.
void PlayerLevelPanel::DoubleCallBack() {
  // A reward that comes after the rewards were collected pays nothing.
  if (!unpaid_) return;
  const double twice = coins * 2;
  // Widened before doubling: 1500000000 diamonds become 3000000000 in 64 bits, then are capped at
  // 2147483647.
  Pay(SaturatedInt(static_cast<long long>(diamondNum) * 2), twice);
}

void PlayerLevelPanel::OnPause() {}

void PlayerLevelPanel::OnResume() {}

// The amounts and `unpaid_` are left alone, so rewards not collected before a close are added to
// those of the next opening.
void PlayerLevelPanel::OnExit() {
  PanelBase::OnExit();
  ShowParticles(false);
  StopRoutine(videoWait_);
  videoWait_ = {};
}

// The gold, diamond and space texts are not demanded, since OnEnter looks them up by path.
void PlayerLevelPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("BG", BG);
  wiring.Need("AdBtn", AdBtn);
  wiring.Need("btn_Get", btn_Get);
  wiring.Need("btn_Ad", btn_Ad);
  wiring.Need("btn_AdGray", btn_AdGray);
  wiring.Need("text_Level", text_Level);
  wiring.Need("spaceAward", spaceAward);
  wiring.Need("coinsAward", coinsAward);
  wiring.Need("diamondAward", diamondAward);
  wiring.Need("particle", !particle.empty());
}
