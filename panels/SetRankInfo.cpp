/*
 * Fills one leaderboard row from a player's data. SetInfo looks up the row's parts itself, so it
 * may be called before the first frame, and it writes only to the parts that were found.
 */
#include "panels/SetRankInfo.h"

#include <string>

#include "engine/core/Entity.h"
#include "foundation/ResourceMananger.h"
#include "panels/RowParts.h"

void SetRankInfo::Find() {
  engine::Transform& row = transform();
  // A part is looked up only while its reference is empty, so refilling a row reuses the parts
  // already found.
  if (!_Rank) _Rank = RowParts::Text(row, "Index");
  if (!_HeadIcon) _HeadIcon = RowParts::Image(row, "Head/Head");
  if (!_Rank123) _Rank123 = RowParts::Image(row, "Index/Image");
  if (!_Score) _Score = RowParts::Text(row, "Score");
  if (!_Name) _Name = RowParts::Text(row, "PlayerName");
}

void SetRankInfo::SetInfo(const OtherPlayerData& data, int index, std::shared_ptr<engine::Sprite> sprite) {
  Find();
  // `index` counts from 0: index 0 shows "1".
  if (engine::ui::Text* t = _Rank.Get()) t->SetText(std::to_string(index + 1));
  if (engine::ui::Image* head = _HeadIcon.Get())
    if (ResourceMananger* resources = ResourceMananger::Instance()) head->SetSprite(resources->GetHeadIcon(data.avatar));
  if (engine::ui::Text* t = _Name.Get()) t->SetText(data.name);
  if (engine::ui::Text* t = _Score.Get()) t->SetText(std::to_string(data.score));
  if (engine::ui::Image* medal = _Rank123.Get()) {
    // The test must come before the move below, which empties `sprite`.
    medal->entity().SetActive(sprite != nullptr);
    if (sprite) medal->SetSprite(std::move(sprite));
  }
}
