#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/RankData.h"

// One row of a leaderboard: place, avatar, name, score and the medal of the first three. Its
// parts are the row's children "Index", "Head/Head", "Index/Image", "Score" and "PlayerName".
class SetRankInfo : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _Rank;
  engine::Ref<engine::ui::Image> _HeadIcon;
  engine::Ref<engine::ui::Image> _Rank123;
  engine::Ref<engine::ui::Text> _Score;
  engine::Ref<engine::ui::Text> _Name;

  SetRankInfo() = default;
  SetRankInfo(const SetRankInfo&) = default;

  void OnFirstFrame() override { Find(); }

  // The row of place `index` + 1; the medal is hidden when `sprite` is none.
  void SetInfo(const OtherPlayerData& data, int index, std::shared_ptr<engine::Sprite> sprite);

 private:
  // Looks up the parts not known yet (a part the row lacks is logged).
  void Find();
};
