/*
 * Downloads three leaderboards and shows them as tabs of scrolling rows, along with the player's
 * own entry. OnEnter raises the waiting cover and starts DownLoad, which fetches the boards one
 * after another, closes the panel at the first failure, and otherwise fills the lists, turns on
 * the score tab and lowers the cover. Rows and the player's entry are read from RankClient's
 * boards when needed, so the panel holds no copy. Name and icon editing is passed to the
 * ChangeNamePanel component, which reports back through `onStored`.
 */
#include "panels/RankPanel.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wiring.h"
#include "foundation/ComAudio.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/RankClient.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TipsManager.h"
#include "panels/ChangeNamePanel.h"
#include "panels/PanelClick.h"
#include "panels/SetRankInfo.h"

namespace {

using GamEnum::eRankType;

// The order of the downloads; DownLoad stops at the first board that fails, so the later ones are
// not requested.
constexpr eRankType kBoards[] = {eRankType::Arena, eRankType::Distance, eRankType::Score};

void Show(engine::Entity* e, bool on) {
  if (e) e->SetActive(on);
}

// The board a tab's object is named after.
std::optional<eRankType> BoardNamed(const std::string& name) {
  // A tab's object must carry exactly the name NameOf gives its board; with another name the tab
  // still shows its list but leaves the player's entry unchanged.
  for (eRankType kind : kBoards)
    if (GamEnum::NameOf(kind) == name) return kind;
  return std::nullopt;
}

}  // namespace

RankPanel::RankPanel(const RankPanel& other)
    : PanelBase(other),
      Rank_First(other.Rank_First),
      Rank_Second(other.Rank_Second),
      Rank_Third(other.Rank_Third),
      btn_Close(other.btn_Close),
      btn_ChangeName(other.btn_ChangeName),
      ChangeNamePanel(other.ChangeNamePanel),
      WaitNetwork(other.WaitNetwork),
      Rank_Distance(other.Rank_Distance),
      Rank_Score(other.Rank_Score),
      Rank_Arena(other.Rank_Arena),
      Tog_Distance(other.Tog_Distance),
      Tog_Score(other.Tog_Score),
      Tog_Arena(other.Tog_Arena),
      PlayerInfo(other.PlayerInfo),
      UserRank(other.UserRank),
      UserName(other.UserName),
      UserScore(other.UserScore),
      UserHeadIcon(other.UserHeadIcon),
      UserRank123(other.UserRank123) {}

// Null without a client or without that board, so callers check the result before reading rows.
const RankData* RankPanel::Board(eRankType kind) {
  const RankClient* ranks = RankClient::Get();
  return ranks ? ranks->Board(kind) : nullptr;
}

void RankPanel::OnFirstFrame() { Init(); }

void RankPanel::Init() {
  if (inited_) return;
  inited_ = true;
  PanelClick::Bind(*this, btn_Close, &RankPanel::Close);
  PanelClick::Bind(*this, btn_ChangeName, &RankPanel::ShowHeadIcon);
  engine::Ref<RankPanel> self(this);
  for (const auto* tab : {&Tog_Distance, &Tog_Score, &Tog_Arena})
    if (engine::ui::Toggle* tog = tab->Get()) {
      // The toggle's event passes only the new state, so the handler keeps a reference to know
      // which tab changed.
      engine::Ref<engine::ui::Toggle> which(tog);
      tog->onValueChanged().Add([self, which](bool on) {
        if (RankPanel* p = self.Get()) p->OnRankTogChanged(on, which.Get());
      });
    }
  // The member ChangeNamePanel hides the class of the same name, so the type is written with a
  // leading `::`.
  if (::ChangeNamePanel* editor = ChangeNamePanel.Get())
    editor->onStored = [self] {
      if (RankPanel* p = self.Get()) p->ShowStored();
    };
}

void RankPanel::OnEnter() {
  // The first push runs before the panel's first frame: its buttons are bound here already.
  Init();
  PanelBase::OnEnter();
  if (::ChangeNamePanel* editor = ChangeNamePanel.Get()) {
    // An upload cut by an earlier close left its cover up.
    Show(editor->WaitNetwork.Get(), false);
    editor->CloseEditor();
  }
  Show(WaitNetwork.Get(), true);
  // Two downloads at once would share `_isDownLoadSucceed`, so an earlier one is stopped before
  // the next starts.
  StopRoutine(download_);
  download_ = StartRoutine(kDownloadRoutine, [this] { return DownLoad(); });
  InitHeadIcon();
}

void RankPanel::OnPause() { PanelBase::OnPause(); }

void RankPanel::OnResume() { PanelBase::OnResume(); }

void RankPanel::OnExit() {
  PanelBase::OnExit();
  StopRoutine(download_);
  download_ = {};
}

engine::Routine RankPanel::DownLoad() {
  for (eRankType kind : kBoards) {
    // A download that never answers counts as failed.
    _isDownLoadSucceed = false;
    if (RankClient* ranks = RankClient::Get()) {
      // The result comes through the callback, not through the awaited handle; the routine resumes
      // once the request has ended and then reads the flag.
      const engine::RoutineHandle got =
          StartRoutine(ranks->GetRankData(kind, {this, [this](bool ok) { DownLoadSucceed(ok); }}));
      co_await got;
    }
    // Success alone is not enough: the board must exist and hold rows. Without a client the flag
    // stays false, which ends here too.
    if (!_isDownLoadSucceed || !Board(kind) || !Board(kind)->hasRows) {
      engine::Log::Info("RankPanel: the " + GamEnum::NameOf(kind) + " board did not download");
      // Close stops `download_`, the routine this line runs in, so nothing but the tip and the
      // return may follow.
      Close();
      if (TipsManager* tips = TipsManager::Instance()) tips->TipsString(TipsType::CheckNetwork, engine::Color::White());
      co_return;
    }
  }
  engine::Ref<RankPanel> self(this);
  // Holds `self` by reference because it is called only within this routine; the inner callback
  // copies it, since cells may be filled after the routine has ended.
  const auto start = [&self](const engine::Ref<ScrollMove>& list, eRankType kind,
                             void (RankPanel::*fill)(engine::Entity*, int)) {
    ScrollMove* scroll = list.Get();
    const RankData* board = Board(kind);
    if (!scroll || !board) return;
    scroll->initScrollview(
        [self, fill](engine::Entity* cell, int index) {
          if (RankPanel* p = self.Get()) (p->*fill)(cell, index);
        },
        static_cast<int>(board->rank_data.size()), 0);
  };
  start(Rank_Distance, eRankType::Distance, &RankPanel::InitRank_Distance);
  start(Rank_Arena, eRankType::Arena, &RankPanel::InitRank_Arena);
  start(Rank_Score, eRankType::Score, &RankPanel::InitRank_Score);
  // These two calls hide the other lists directly, without changing the toggles themselves.
  OnRankTogChanged(false, Tog_Distance.Get());
  OnRankTogChanged(false, Tog_Arena.Get());
  if (engine::ui::Toggle* score = Tog_Score.Get()) score->SetIsOn(true);
  // Lowered last, so the cover stays up until the lists are set and the tab is chosen.
  Show(WaitNetwork.Get(), false);
}

// Counts from 0: 0, 1 and 2 give the first, second and third medal, while 3 or -1 gives a null
// sprite and false. `sprite` is written in every case, so a caller may ignore the result.
bool RankPanel::isRank123(int index, std::shared_ptr<engine::Sprite>& sprite) const {
  sprite = index == 0 ? Rank_First : index == 1 ? Rank_Second : index == 2 ? Rank_Third : nullptr;
  return index >= 0 && index <= 2;
}

void RankPanel::FillRow(eRankType kind, engine::Entity* cell, int index) {
  const RankData* board = Board(kind);
  // The board is looked up anew on each call, so the index is checked against its present size,
  // not the count the list was started with.
  if (!cell || !board || index < 0 || index >= static_cast<int>(board->rank_data.size())) {
    engine::Log::Error("RankPanel: no row " + std::to_string(index) + " on the " + GamEnum::NameOf(kind) + " board");
    return;
  }
  auto* row = cell->Get<SetRankInfo>();
  if (!row) {
    engine::Log::Error("RankPanel: the row " + cell->name() + " has no SetRankInfo");
    return;
  }
  // A recycled row is named by the place it shows, so a look at the screen tells the rows apart.
  cell->SetName(std::to_string(index));
  std::shared_ptr<engine::Sprite> medal;
  isRank123(index, medal);
  row->SetInfo(board->rank_data[static_cast<size_t>(index)], index, medal);
}

// The list's callback passes only a cell and an index, so each of these three fixes the board for
// FillRow.
void RankPanel::InitRank_Score(engine::Entity* cell, int index) { FillRow(eRankType::Score, cell, index); }
void RankPanel::InitRank_Distance(engine::Entity* cell, int index) { FillRow(eRankType::Distance, cell, index); }
void RankPanel::InitRank_Arena(engine::Entity* cell, int index) { FillRow(eRankType::Arena, cell, index); }

// Turning a tab off only hides its list; turning it on also refreshes the player's entry from that
// board.
void RankPanel::OnRankTogChanged(bool isOn, engine::ui::Toggle* tog) {
  if (!tog) return;
  if (isOn)
    if (const std::optional<eRankType> kind = BoardNamed(tog->entity().name()))
      if (const RankData* board = Board(*kind)) InitUserInfo(board->user_rank_data);
  if (engine::Transform* view = tog->transform().Child("Scroll View")) view->entity().SetActive(isOn);
}

void RankPanel::InitUserInfo(const MyPlayerData& data) {
  Show(PlayerInfo.Get(), true);
  if (engine::ui::Image* medal = UserRank123.Get()) {
    std::shared_ptr<engine::Sprite> sprite;
    const bool shown = isRank123(data.rank, sprite);
    medal->entity().SetActive(shown);
    // Outside the top three the medal object is hidden and its old sprite is left in place.
    if (shown) medal->SetSprite(sprite);
  }
  // -1 stands for no place and shows `kNoRank` instead of a number.
  if (engine::ui::Text* t = UserRank.Get())
    t->SetText(data.rank == -1 ? std::string(kNoRank) : std::to_string(data.rank));
  if (engine::ui::Text* t = UserScore.Get()) t->SetText(std::to_string(data.score));
  // A name the player already has is kept whatever the server sends. Without a GameManager the
  // server's name cannot be checked, so a fresh one is made.
  if (::ChangeNamePanel::StoredName().empty()) {
    // A name from the server stands only when the game's own check passes it.
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->isWord(data.name))
      SaveDataCom::Instance().PlayerName = data.name;
    else
      ::ChangeNamePanel::FreshName(*this);
  }
  // Comes last because it reads the saved name that the lines above may just have set.
  ShowStored();
}

// Reads the saved data, not the board, so it also serves the editor's `onStored` report.
void RankPanel::ShowStored() {
  if (engine::ui::Text* t = UserName.Get()) t->SetText(::ChangeNamePanel::StoredName());
  if (engine::ui::Image* head = UserHeadIcon.Get())
    if (ResourceMananger* resources = ResourceMananger::Instance())
      head->SetSprite(resources->GetHeadIcon(SaveDataCom::Instance().HeadIcon));
}

void RankPanel::ShowHeadIcon() {
  ::ChangeNamePanel* editor = ChangeNamePanel.Get();
  if (!editor) return;
  editor->entity().SetActive(true);
  editor->ShowHeadIcon();
}

void RankPanel::UploadName() {
  if (::ChangeNamePanel* editor = ChangeNamePanel.Get()) editor->UploadName();
}

void RankPanel::InitHeadIcon() {
  if (::ChangeNamePanel* editor = ChangeNamePanel.Get()) editor->InitHeadIcon();
}

void RankPanel::Clear() {
  for (const auto* list : {&Rank_Distance, &Rank_Score, &Rank_Arena})
    if (ScrollMove* scroll = list->Get()) scroll->Clear();
}

// Also called by DownLoad on a failure, so the click sound plays then too. The routine is stopped
// before the panel closes, so a late answer cannot refill the cleared lists.
void RankPanel::Close() {
  Clear();
  ComAudio::Play(AudioType::Click);
  StopRoutine(download_);
  download_ = {};
  // Only this panel closes, whatever stands above it.
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void RankPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_ChangeName", btn_ChangeName);
  wiring.Need("ChangeNamePanel", ChangeNamePanel);
  wiring.Need("WaitNetwork", WaitNetwork);
  wiring.Need("Rank_Distance", Rank_Distance);
  wiring.Need("Rank_Score", Rank_Score);
  wiring.Need("Rank_Arena", Rank_Arena);
  wiring.Need("Tog_Distance", Tog_Distance);
  wiring.Need("Tog_Score", Tog_Score);
  wiring.Need("Tog_Arena", Tog_Arena);
  wiring.Need("PlayerInfo", PlayerInfo);
  wiring.Need("UserRank", UserRank);
  wiring.Need("UserName", UserName);
  wiring.Need("UserScore", UserScore);
  wiring.Need("UserHeadIcon", UserHeadIcon);
  wiring.Need("UserRank123", UserRank123);
  // The medal sprites are shared pointers, not Refs, so they are passed as a plain null test.
  wiring.Need("Rank_First", Rank_First != nullptr);
  wiring.Need("Rank_Second", Rank_Second != nullptr);
  wiring.Need("Rank_Third", Rank_Third != nullptr);
}
