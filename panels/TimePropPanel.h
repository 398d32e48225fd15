#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/PanelBase.h"
#include "merge/TimeItemPool.h"

// Three time items for diamonds, each paying at once the coins the board earns in 4, 24 or 48
// hours at the income of the moment the panel opened. The panel stays open after a purchase.
class TimePropPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  static constexpr int kRows = 3;
  static constexpr double kSecondsOfFirst = 14400;
  static constexpr std::array<double, kRows> kTimes{1, 6, 12};

  engine::Ref<engine::ui::Button> btn_Close;
  engine::Ref<engine::Entity> PorpPool;
  std::vector<engine::Ref<engine::Transform>> PoropList;
  std::shared_ptr<CompoundInterface::TimeItemPool> timeItemPool;
  std::array<double, kRows> total{};
  int first = 0;

  TimePropPanel() = default;
  // A copy holds the template's references, no rows or amounts.
  TimePropPanel(const TimePropPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void SetInfo(int id, bool notFirst);
  // Row `index`'s buy button: its price in diamonds for its coins.
  void BuyItem(int index);
  void Close();

  // The coins of each row for an income of `perSecond` coins a second.
  static std::array<double, kRows> Amounts(double perSecond);

 private:
  void Init();
  bool Open() const { return OnPanelStack(); }
  bool inited_ = false;
};
