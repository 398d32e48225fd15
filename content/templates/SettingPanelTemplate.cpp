#include "content/templates/SettingPanelTemplate.h"

#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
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

const kit::Layout& L() { return kit::Layout::Of("SettingPanel"); }
const kit::Placement& At(const std::string& row) { return L()["SettingPanel/Card/" + row]; }

// A row of one switch: its symbol, its caption and the switch.
FormKit::Switch SwitchRow(UiTransform& card, const std::string& row, const std::string& key, const std::string& button,
                          const std::shared_ptr<engine::Sprite>& symbol) {
  UiTransform& t = kit::Node(&card, At(row));
  kit::Fill(t, Hex(kMist), PictureNamed("ComResources/UI/ListView")).SetHitTestable(false);
  kit::Fill(kit::Node(&t, At(row + "/Icon")), Hex(kIndigo), symbol, false).SetHitTestable(false);
  ListPageKit::Caption(t, At(row + "/Caption"), 48, Hex(kInk), key, false);
  FormKit::Switch s = FormKit::OnOff(t, At(row + "/" + button));
  return s;
}

engine::Entity* BuildSettingPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "SettingPanel", L(), "ComResources/UI/SettingPanel");
  kit::RegisterPictures(frame);
  kit::Localise(*frame.title, "UI_Settings");
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<SettingPanel>();
  panel->btn_Close = &ListPageKit::CloseButton(card, At("btn_Close"));
  const FormKit::Switch sound =
      SwitchRow(card, "SoundRow", "UI_Sound", "btn_Sound", PictureNamed("ComResources/UI/Speaker"));
  panel->btn_Sound = sound.button;
  panel->onObj = sound.on;
  panel->offObj = sound.off;
  const FormKit::Switch vibrate =
      SwitchRow(card, "VibrateRow", "UI_Vibrate", "btn_Vibrate", PictureNamed("ComResources/UI/Phone"));
  panel->btn_Vibrate = vibrate.button;
  panel->vibrateOnObj = vibrate.on;
  panel->vibrateOffObj = vibrate.off;
  // The back door's button: nothing shows of it but the version line it carries.
  UiTransform& hidden = kit::Node(&card, At("fpsOpen"));
  kit::Fill(hidden, Hex(kWhite, 0)).SetHitTestable(true);
  panel->fpsOpen = hidden.entity().Add<engine::ui::Button>();
  panel->versonText = &kit::Label(hidden, At("fpsOpen/versonText"), 36, Hex(kViolet), {}, false);
  return &frame.root->entity();
}

}  // namespace

void RegisterSettingPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/SettingPanel", BuildSettingPanel);
}

}  // namespace content
