/*
 * Shows rising, fading number texts from three pools for hits, bombs and combos. OnCreate looks up
 * the templates and the markers under "Pool"; each public call picks a template, text and pause
 * and passes them to Show. Show reuses a free text or clones one, then runs a sequence whose last
 * callback frees the slot and lowers the count it raised.
 */
#include "shooting/play/LoseHpHud.h"

#include <sstream>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/UiTransform.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"

namespace {
engine::ui::Text* TextAt(engine::Transform* parent, std::string_view name) {
  engine::Transform* t = parent ? parent->Child(name) : nullptr;
  return t ? t->entity().Get<engine::ui::Text>() : nullptr;
}
// Gives 0,0 when the child is missing or is not a UI transform.
engine::Vector2 MarkerAt(engine::Transform* parent, std::string_view name) {
  engine::Transform* t = parent ? parent->Child(name) : nullptr;
  const auto* ui = t ? dynamic_cast<engine::ui::UiTransform*>(t) : nullptr;
  return ui ? ui->anchoredPosition() : engine::Vector2(0, 0);
}
int BombScore() {
  const GameManager* manager = GameManager::instance.Get();
  return manager && manager->Config ? manager->Config->ArenaBombScore : 0;
}
}  // namespace

void LoseHpHud::OnCreate() {
  _HudDic.clear();
  _HudBombDic.clear();
  _ComboDic.clear();
  _HudCount = 0;
  _poolParent = transform().Child("Pool");
  _tempText = TextAt(&transform(), "Hud");
  _tempScore = TextAt(&transform(), "Score");
  _tempCombo = TextAt(&transform(), "Combo");
  _xMin = MarkerAt(_poolParent.Get(), "Left").x;
  _xMax = MarkerAt(_poolParent.Get(), "Right").x;
  _yMid = MarkerAt(_poolParent.Get(), "Mid").y;
  _yHigh = MarkerAt(_poolParent.Get(), "Top").y;
}

void LoseHpHud::OnDestroyed() {
  for (auto& entry : _HudDic) entry.second.Kill();
  _HudDic.clear();
}

std::string LoseHpHud::Decimal(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

void LoseHpHud::ShowHud(float value, bool isBomb) {
  engine::ui::Text* tpl = _tempText.Get();
  std::string sign = "-";
  // A bomb ignores the passed value and keeps the "-" sign and the "Hud" template even in an arena
  // level.
  if (isBomb) {
    value = static_cast<float>(BombScore());
  } else {
    const GameManager* manager = GameManager::instance.Get();
    if (manager && manager->LevelType == GamEnum::eLevelType::Arena) {
      tpl = _tempScore.Get();
      sign = "+";
    }
  }
  Show(_HudDic, _HudCount, tpl, sign + Decimal(value), kPauseSeconds);
}

void LoseHpHud::ShowBomb() {
  Show(_HudBombDic, _BombCount, _tempText.Get(), "-" + std::to_string(BombScore()), kPauseSeconds);
}

void LoseHpHud::ShowCombo(int combo) {
  Show(_ComboDic, _ComboCount, _tempCombo.Get(), "+" + std::to_string(combo), kComboPauseSeconds);
}

void LoseHpHud::Show(Pool& pool, int& count, engine::ui::Text* tpl, const std::string& text, float pause) {
  engine::ui::Text* label = nullptr;
  // A clone is appended at the old size, so this is already its index; with three texts all
  // running, the fourth gets slot 3.
  size_t slot = pool.size();
  if (count < static_cast<int>(pool.size())) {
    for (size_t i = 0; i < pool.size(); ++i)
      if (!pool[i].second.IsActive() && pool[i].first) {
        slot = i;
        label = pool[i].first.Get();
        break;
      }
  } else if (tpl && _poolParent) {
    engine::Entity* copy = engine::Clone(tpl->entity(), _poolParent.Get(), false);
    label = copy ? copy->Get<engine::ui::Text>() : nullptr;
    if (label) pool.emplace_back(label, engine::Tween());
  }
  // Leaving before the count is raised matters, since no sequence would run to lower it again.
  if (!label) return;
  label->entity().SetActive(true);
  label->SetText(text);
  auto& t = static_cast<engine::ui::UiTransform&>(label->transform());
  // A text shown alone stays centred; others spread at random between the markers so they overlap
  // less.
  const float x = count == 0 ? 0.0f : engine::Random::Range(_xMin, _xMax);
  t.SetAnchoredPosition({x, 0});
  engine::Color start = label->color();
  start.a = 0;
  label->SetColor(start);
  // A hit lasts 0.2 + 0.2 + 1.5 = 1.9 seconds, a combo 0.2 + 1.5 + 1.5 = 3.2.
  engine::Sequence seq = engine::tween::NewSequence(this);
  seq.Append(engine::tween::AnchorPos(t, {x, _yMid}, kPopSeconds))
      .Join(engine::tween::GraphicFade(*label, 1, kPopSeconds))
      .AppendInterval(pause)
      .Append(engine::tween::AnchorPos(t, {x, _yHigh}, kRiseSeconds))
      .Join(engine::tween::GraphicFade(*label, 0, kRiseSeconds))
      .AppendCallback([&pool, &count, slot] {
        // The slot is kept as an index because the vector may move its entries when it grows.
        if (slot < pool.size()) pool[slot].second.Reset();
        --count;
      });
  pool[slot].second = seq;
  ++count;
}
