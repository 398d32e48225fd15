#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// A pool of floating number texts that pop up, rise and fade: arena hit scores, arena bomb
// penalties and combo counts. A text is made only when every text of its kind is in use; a
// finished one is marked free and reused, so each pool grows to the most shown at one time.
class LoseHpHud : public engine::Component {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kPauseSeconds = 0.2f;
  static constexpr float kComboPauseSeconds = 1.5f;
  static constexpr float kRiseSeconds = 1.5f;

  // Entries in creation order: the text and its running sequence (empty: the text is free).
  using Pool = std::vector<std::pair<engine::Ref<engine::ui::Text>, engine::Tween>>;
  Pool _HudDic;
  Pool _HudBombDic;
  Pool _ComboDic;
  int _HudCount = 0;
  int _BombCount = 0;
  int _ComboCount = 0;
  engine::Ref<engine::Transform> _poolParent;
  engine::Ref<engine::ui::Text> _tempText;
  engine::Ref<engine::ui::Text> _tempScore;
  engine::Ref<engine::ui::Text> _tempCombo;
  float _xMin = 0, _xMax = 0;
  float _yMid = 0, _yHigh = 0;

  LoseHpHud() = default;
  // A copy finds its own pool parent, templates and markers when it is created.
  LoseHpHud(const LoseHpHud&) : engine::Component() {}

  void OnCreate() override;
  void OnDestroyed() override;

  // A score of an arena hit ("+5") or, in other levels and for bombs, a loss ("-2.5").
  void ShowHud(float value, bool isBomb);
  void ShowBomb();
  void ShowCombo(int combo);

  // The value in its shortest decimal form: 5, 2.5.
  static std::string Decimal(float value);

 private:
  void Show(Pool& pool, int& count, engine::ui::Text* tpl, const std::string& text, float pause);
};
