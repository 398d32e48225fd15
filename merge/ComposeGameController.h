#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// The merge economy's hub in the home scene. So far it holds what the tips and the panel stack
// read: the income figure and the panel templates, plus the number format.
class ComposeGameController : public engine::Component {
 public:
  static inline engine::Ref<ComposeGameController> instance;
  // The controller of the home scene (none before the first one).
  static ComposeGameController* Instance() { return instance.Get(); }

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
};
