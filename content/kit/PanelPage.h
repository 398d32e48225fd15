#pragma once

#include <string>

#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTransform.h"

namespace content::kit {

// When a pop-up's card and band pictures go up: with the first frame that shows it, or while the
// loading screen runs (kit::RegisterPictures), for the panels the home screen opens at once.
enum class Upload { WhenShown, AtLoading };

// A pop-up template's start: kit::Panel's frame named after the root of its rows, and the panel
// component P on the backdrop.
template <class P>
class PanelPage {
 public:
  PanelPage(const Rows& rows, const std::string& sprites, const Words& title = {}, Upload upload = Upload::WhenShown,
            UiTransform* parent = nullptr)
      : rows_(rows), frame_(Panel(parent, rows.root(), rows.layout(), sprites, title)) {
    if (upload == Upload::AtLoading) RegisterPictures(frame_);
    panel_ = frame_.root->entity().template Add<P>();
  }

  const PanelFrame& frame() const { return frame_; }
  UiTransform& card() const { return *frame_.card; }
  P& panel() const { return *panel_; }
  // What the template registers: the backdrop's entity.
  engine::Entity* entity() const { return &frame_.root->entity(); }
  // The close button placed by the row.
  engine::ui::Button& Close(const std::string& row) const {
    return *CloseButton(*frame_.card, rows_[row]).entity().template Get<engine::ui::Button>();
  }

 private:
  Rows rows_;
  PanelFrame frame_;
  P* panel_ = nullptr;
};

}  // namespace content::kit
