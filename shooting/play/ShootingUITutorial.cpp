// The shooting screen's coaching and cheering: the first level's hints, the one-time barrier
// warning, praise for double-zone hits and the arena's kill-streak calls.
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/EncourageLanguage.h"
#include "shooting/play/LoseHpHud.h"
#include "shooting/play/ShootingUI.h"

namespace {
// The three texts double as language keys: Localised looks them up and returns them unchanged when
// there is no panel manager.
constexpr const char* kTapHint = "Tap screen to shoot";
constexpr const char* kBarrierHint = "Take care of barriers";
constexpr const char* kBarrierWarning = "Be careful! shooting obstacle will lose your HP";

std::string Localised(const std::string& key) {
  const PanelManager* panels = PanelManager::instance.Get();
  return panels ? panels->GetStrLanguage(key) : key;
}

// Gives 0 when no level is loaded, so Praise then shows a score of 0.
int LevelNumber() {
  const GameManager* manager = GameManager::instance.Get();
  return manager && manager->WaveLevelData ? manager->WaveLevelData->Level : 0;
}
}  // namespace

// Runs only in normal levels. A call with isDead handles the barrier warning and returns before
// the wave hints, so that warning does not depend on the player's level.
void ShootingUI::ChangeGuide(bool isDead, bool /*isDouble*/) {
  const GameManager* manager = GameManager::instance.Get();
  if (manager && manager->LevelType != GamEnum::eLevelType::Normal) return;
  engine::ui::Text* hint = fresherGuidanceText.Get();
  SaveDataCom& save = SaveDataCom::Instance();
  if (isDead) {
    // The saved flag makes this a one-time text; it is set even when there is no hint text to
    // write to.
    if (save.ShootingPassLoseBlend) return;
    if (hint) hint->SetText(Localised(kBarrierWarning));
    save.ShootingPassLoseBlend = true;
    return;
  }
  // The wave on screen: the registry's index names the next wave to open, one past it.
  const WaveMananger* registry = WaveMananger::Get();
  // A registry index of 2 means wave 1 is on screen and gives the tap hint. Without a registry the
  // index is 0, which matches no hint.
  const int index = registry ? registry->GetCurrentIndex(0) - 1 : 0;
  // ShootingNowStep marks how far the coaching has got. With step 1 and wave 1 the tap hint shows
  // and the step becomes 2; a second call on wave 1 then finds 1 < 2 and hides the hint.
  if (save.PlayerLevel != 1 || index < save.ShootingNowStep) {
    if (hint) hint->entity().SetActive(false);
    return;
  }
  switch (index) {
    case 1:
    case 2:
      if (hint) {
        hint->SetText(Localised(index == 1 ? kTapHint : kBarrierHint));
        hint->entity().SetActive(true);
      }
      ++save.ShootingNowStep;
      break;
    case 4:
      if (hint) {
        hint->SetText("");
        hint->entity().SetActive(false);
      }
      ++save.ShootingNowStep;
      break;
    default:
      if (hint) hint->SetText("");
      break;
  }
}

// The wired template is preferred and the named one is the fallback. The result can be null, so
// callers must test it before use.
EncourageLanguage* ShootingUI::NewEncourage() {
  engine::Entity* tpl = tempResource.Get();
  if (!tpl) tpl = engine::Templates::Get(kEncourageTemplate);
  engine::Entity* copy = tpl ? engine::Clone(*tpl, &transform(), false) : nullptr;
  if (!copy) return nullptr;
  copy->SetActive(true);
  return copy->Get<EncourageLanguage>();
}

// Praise is dropped while an earlier panel is still counted; EncourageDestroy must lower the count
// before the next one can show.
void ShootingUI::Praise(const std::vector<std::string>& words, int times) {
  if (_EncourageCount > 0) return;
  // Counted only when a panel exists to count it down again.
  EncourageLanguage* panel = NewEncourage();
  if (!panel) return;
  ++_EncourageCount;
  // The last word of the list is never drawn.
  const int drawable = static_cast<int>(words.size()) - 1;
  // Four words give a drawable of 3 and a pick from index 0 to 2. A list of one word or none gives
  // 0 or -1, and the panel keeps its own text.
  if (engine::ui::Text* word = panel->encourageLang.Get(); word && drawable > 0)
    word->SetText(Localised(words[static_cast<size_t>(engine::Random::Range(0, drawable))]));
  // The figure is the multiplier times the level number: a double hit on level 7 shows 14.
  if (engine::ui::Text* score = panel->encourageScore.Get()) score->SetText(std::to_string(times * LevelNumber()));
}

void ShootingUI::DoubleScore() { Praise(threbleEncourage, 2); }

void ShootingUI::ThrebleScore() { Praise(doubleEncourage, 3); }

// A count of 1 reads "Double Kill" and 3 reads "Ultra Kill". Outside 1..3 the template's text
// stays, which also keeps the array index in range.
void ShootingUI::KillCombo(int count) {
  EncourageLanguage* panel = NewEncourage();
  if (!panel) return;
  static constexpr const char* kCalls[] = {"Double Kill", "Triple Kill", "Ultra Kill"};
  if (engine::ui::Text* word = panel->encourageLang.Get(); word && count >= 1 && count <= 3)
    word->SetText(Localised(kCalls[count - 1]));
  if (engine::ui::Text* score = panel->encourageScore.Get()) score->entity().SetActive(false);
}

void ShootingUI::EncourageDestroy() { --_EncourageCount; }

void ShootingUI::ShowCombo() {
  ++_Combo;
  if (LoseHpHud* hud = GetLoseHpHud()) hud->ShowCombo(_Combo);
}

// The hud is made on first use and kept in _LoseHpHud; if that reference yields nothing, another
// copy is cloned. Null means no template or no such component, and ShowCombo then still counts the
// hit.
LoseHpHud* ShootingUI::GetLoseHpHud() {
  if (LoseHpHud* hud = _LoseHpHud.Get()) return hud;
  engine::Entity* tpl = engine::Templates::Get(kLoseHpTemplate);
  engine::Entity* copy = tpl ? engine::Clone(*tpl, &transform(), false) : nullptr;
  if (!copy) return nullptr;
  copy->SetActive(true);
  _LoseHpHud = copy->Get<LoseHpHud>();
  return _LoseHpHud.Get();
}
