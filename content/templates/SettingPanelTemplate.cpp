/*
 * Fills the settings panel with a sound switch, a vibration switch and a clear button that carries
 * the version line. RegisterComPanel is given the layout rows, the title and FillSettingPanel as
 * the callback that puts the contents on the card. SwitchRow builds each switch line, and its
 * parts are copied into the panel's fields.
 */
#include "content/templates/SettingPanelTemplate.h"

#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/FormKit.h"
#include "content/templates/ListPageKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"
#include "panels/SettingPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// The second string is the path prefix for the short row names used below: "SoundRow" stands for
// "SettingPanel/Card/SoundRow".
constexpr kit::Rows kRows{"SettingPanel", "SettingPanel/Card/"};

// A row of one switch: its symbol, its caption and the switch.
FormKit::Switch SwitchRow(UiTransform& card, const std::string& row, const std::string& key, const std::string& button,
                          const std::shared_ptr<engine::Sprite>& symbol) {
  // The row's parts are looked up under its own name: "SoundRow" with "btn_Sound" reads
  // "SoundRow/Icon", "SoundRow/Caption" and "SoundRow/btn_Sound". A new switch needs these rows in
  // the table.
  UiTransform& t = ListPageKit::Well(card, kRows[row]);
  kit::Picture(t, kRows[row + "/Icon"], symbol, Hex(kIndigo));
  ListPageKit::Caption(t, kRows[row + "/Caption"], 48, Hex(kInk), key, false);
  FormKit::Switch s = FormKit::OnOff(t, kRows[row + "/" + button]);
  return s;
}

void FillSettingPanel(const kit::PanelPage<SettingPanel>& frame, SettingPanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close");
  const FormKit::Switch sound =
      SwitchRow(frame.card, "SoundRow", "UI_Sound", "btn_Sound", PictureNamed("ComResources/UI/Speaker"));
  // A switch comes back as three parts: the button to press and the two objects for its on and off
  // states.
  panel.btn_Sound = sound.button;
  panel.onObj = sound.on;
  panel.offObj = sound.off;
  const FormKit::Switch vibrate =
      SwitchRow(frame.card, "VibrateRow", "UI_Vibrate", "btn_Vibrate", PictureNamed("ComResources/UI/Phone"));
  panel.btn_Vibrate = vibrate.button;
  panel.vibrateOnObj = vibrate.on;
  panel.vibrateOffObj = vibrate.off;
  // The back door's button: nothing shows of it but the version line it carries.
  UiTransform& hidden = kit::Node(&frame.card, kRows["fpsOpen"]);
  // Alpha 0 makes the face invisible, and hit testing is switched on explicitly so that the unseen
  // area still takes the tap.
  kit::Fill(hidden, Hex(kWhite, 0)).SetHitTestable(true);
  panel.fpsOpen = hidden.entity().Add<engine::ui::Button>();
  panel.versonText = &kit::Label(hidden, kRows["fpsOpen/versonText"], 36, Hex(kViolet), {}, false);
}

}  // namespace

void RegisterSettingPanelTemplate() {
  RegisterComPanel<SettingPanel>(kRows, "ComResources/UI/SettingPanel", kit::Key("UI_Settings"), kit::Upload::AtLoading,
                                 FillSettingPanel);
}

}  // namespace content
