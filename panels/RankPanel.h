#pragma once

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/PanelBase.h"
#include "foundation/RankData.h"
#include "foundation/ScrollMove.h"
#include "foundation/eRankType.h"

class ChangeNamePanel;

// The three leaderboards of the rank server (score, rally distance, arena) as tabs of recycled
// rows with the player's own row, and the name and avatar editor inside. Each opening downloads
// the arena, distance and score boards in turn; a failure closes the panel with the network
// notice, and closing the panel stops the download.
class RankPanel : public PanelBase {
 public:
  static constexpr const char* kDownloadRoutine = "DownLoadRank";
  static constexpr const char* kNoRank = "---";

  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  std::shared_ptr<engine::Sprite> Rank_First, Rank_Second, Rank_Third;
  engine::Ref<engine::ui::Button> btn_Close, btn_ChangeName;
  // The editor inside the panel: its upload button, avatar grid, texts and picked avatar are its
  // own fields.
  engine::Ref<::ChangeNamePanel> ChangeNamePanel;
  // The cover over the boards while they download.
  engine::Ref<engine::Entity> WaitNetwork;
  engine::Ref<ScrollMove> Rank_Distance, Rank_Score, Rank_Arena;
  // Each tab's object is named after its board and holds the board's "Scroll View".
  engine::Ref<engine::ui::Toggle> Tog_Distance, Tog_Score, Tog_Arena;
  engine::Ref<engine::Entity> PlayerInfo;
  engine::Ref<engine::ui::Text> UserRank, UserName, UserScore;
  engine::Ref<engine::ui::Image> UserHeadIcon, UserRank123;
  bool _isDownLoadSucceed = false;

  RankPanel() = default;
  // A copy holds the template's references and pictures, none of the original's bindings.
  RankPanel(const RankPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void Close();
  void Clear();
  // Shows the editor with the current name.
  void ShowHeadIcon();
  void UploadName();
  void OnRankTogChanged(bool isOn, engine::ui::Toggle* tog);
  void InitUserInfo(const MyPlayerData& data);
  void DownLoadSucceed(bool value) { _isDownLoadSucceed = value; }
  void InitRank_Score(engine::Entity* cell, int index);
  void InitRank_Distance(engine::Entity* cell, int index);
  void InitRank_Arena(engine::Entity* cell, int index);
  void InitHeadIcon();
  // The medal of a place (index 0, 1, 2), with a flag; none below the third.
  bool isRank123(int index, std::shared_ptr<engine::Sprite>& sprite) const;

  bool Downloading() const { return download_.running(); }

 private:
  void Init();
  // The three boards in turn, then the lists; a failure closes the panel.
  engine::Routine DownLoad();
  void FillRow(GamEnum::eRankType kind, engine::Entity* cell, int index);
  // The player's row again after the editor stored a name or an avatar.
  void ShowStored();
  static const RankData* Board(GamEnum::eRankType kind);

  bool inited_ = false;
  engine::RoutineHandle download_;
};
