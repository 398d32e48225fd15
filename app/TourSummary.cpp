/*
 * Collects what a run of the game showed and changed, and turns it into a short report. Watch
 * hooks Note to the end of each frame; Note copies the save's figures and passes the names of
 * showing panels to Saw, and Print just reads what they left. So Watch has to come before the
 * frames of interest and Print after them.
 */
#include "app/TourSummary.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/Runtime.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "shooting/play/UIManager.h"

namespace app {
namespace {
// Open and showing something: the home screen keeps an empty reward panel open at its start.
bool Showing(const engine::Component* panel) {
  if (!panel || !panel->entity().activeInHierarchy()) return false;
  // One active direct child is enough; a panel whose children are all inactive counts as not
  // showing.
  for (const engine::Transform* child : panel->transform().children())
    if (child->entity().activeInHierarchy()) return true;
  return false;
}
}  // namespace

void TourSummary::Watch(engine::Runtime& runtime) {
  // The callback keeps this object's address, so the object must stay in place for as long as the
  // runtime steps.
  runtime.AddSystem(engine::FramePhase::EndOfFrame, 0, [this] { Note(); });
}

void TourSummary::Note() {
  // The record is read where the game has read it; asking for it here would load it early.
  if (SaveDataCom::HasInstance()) {
    const SaveDataCom& s = SaveDataCom::Instance();
    after_ = Purse{s.CoinsNum, s.DiamondNum, s.shootingLevel};
    // Set once, from the first frame that finds the save, while after_ is overwritten each time;
    // so both are set or neither is.
    if (!before_) before_ = after_;
  }
  if (const PanelManager* home = PanelManager::instance.Get())
    for (const engine::Ref<PanelBase>& panel : home->panelBases)
      if (const PanelBase* p = panel.Get(); Showing(p)) Saw(p->entity().name());
  if (const UIManager* level = UIManager::_instance.Get())
    for (const auto& [kind, panel] : level->UIDic)
      if (const UIbBasic* p = panel.Get(); kind != GamEnum::PanelType::MainUI && Showing(p))
        Saw(p->entity().name());  // the level's HUD is one of its panels, but no pop-up
}

void TourSummary::Saw(const std::string& panel) {
  // A panel open for many frames is listed once, and panels of the same name share one entry.
  if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) panels_.push_back(panel);
}

void TourSummary::Print(std::ostream& out, const Where& where) const {
  out << "The tour played the game " << (where.offscreen ? "offscreen (no display found)" : "in the window") << " in "
      << std::lround(where.seconds) << " s, from a fresh save:\n";
  if (before_ && after_) {
    // The level is the next one to win, so the last one won is one less: going from 3 to 5 gives 2
    // won, levels 3 to 4.
    const int won = after_->level - before_->level;
    out << "  levels won: " << won;
    if (won == 1) out << " (level " << before_->level << ")";
    if (won > 1) out << " (levels " << before_->level << " to " << after_->level - 1 << ")";
    out << "\n  coins: " << ComposeGameController::GetString(before_->coins) << " before, "
        << ComposeGameController::GetString(after_->coins) << " after; diamonds: " << before_->diamonds << " before, "
        << after_->diamonds << " after\n";
  } else {
    out << "  the save was never read: nothing was played\n";
  }
  out << "  panels opened:";
  for (size_t i = 0; i < panels_.size(); ++i) out << (i ? ", " : " ") << panels_[i];
  out << (panels_.empty() ? " none\n" : "\n");
  out << "  pictures: " << where.pictures << " stops in " << where.folder.string()
      << ", all on one sheet: " << where.sheet.string() << "\n";
  out << "To play it in a window, start the game where there is a display: " << where.game.string() << "\n"
      << "  (add --data-dir " << where.save.string() << " to go on from where the tour ended, or --tour "
      << where.folder.string() << " to watch the tour there)\n";
}

}  // namespace app
