#include "foundation/SetTextValue.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/ui/ScreenScaler.h"
#include "foundation/PanelManager.h"

float SetTextValue::MatchFor(float screenWidth, float screenHeight) {
  // 1080 x 2400 is 0.45 and gives 0; 1536 x 2048 is 0.75 and gives 1. A height of 0 also gives 1,
  // without dividing.
  return screenHeight > 0 && screenWidth / screenHeight < 0.6f ? 0.0f : 1.0f;
}

void SetTextValue::OnCreate() {
  if (auto* scaler = entity().Get<engine::ui::ScreenScaler>())
    scaler->SetMatchWidthOrHeight(
        MatchFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
}

void SetTextValue::OnFirstFrame() {
  PanelManager* panels = PanelManager::Instance();
  for (engine::ui::Text* text : entity().GetAllInChildren<engine::ui::Text>(true)) {
    // Only the slant is dropped: bold italic stays bold, italic becomes normal, and other styles
    // are left alone.
    if (text->style() == engine::ui::FontStyle::BoldItalic)
      text->SetStyle(engine::ui::FontStyle::Bold);
    else if (text->style() == engine::ui::FontStyle::Italic)
      text->SetStyle(engine::ui::FontStyle::Normal);
    // A scene that names no font keeps the renderer's default.
    if (panels && !panels->Font_ch.empty()) text->SetFont(panels->Font_ch);
  }
  // Entries whose text is gone are skipped. Without a panel manager the raw key is shown, so the
  // text still gets a value.
  for (const Key_Text& entry : TextK_V)
    if (engine::ui::Text* text = entry.text.Get())
      text->SetText(panels ? panels->GetStrLanguage(entry.key) : entry.key);
}
