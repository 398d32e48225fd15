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
      : frame(Framed(rows, sprites, title, upload, parent)),
        card(*frame.card),
        panel(*frame.root->entity().template Add<P>()),
        rows_(rows) {}

  const PanelFrame frame;
  UiTransform& card;
  P& panel;

  // What the template registers: the backdrop's entity.
  engine::Entity* entity() const { return &frame.root->entity(); }
  // The close button placed by the row.
  engine::ui::Button& Close(const std::string& row) const {
    return *CloseButton(card, rows_[row]).entity().template Get<engine::ui::Button>();
  }

 private:
  static PanelFrame Framed(const Rows& rows, const std::string& sprites, const Words& title, Upload upload,
                           UiTransform* parent) {
    PanelFrame frame = Panel(parent, rows.root(), rows.layout(), sprites, title);
    if (upload == Upload::AtLoading) RegisterPictures(frame);
    return frame;
  }

  Rows rows_;
};

}  // namespace content::kit
