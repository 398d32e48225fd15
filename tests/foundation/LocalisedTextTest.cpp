/*
 * Clones a label from a template in two languages and checks that the copy keeps its built text
 * while inactive, takes the translation of its key on its first active frame, and leaves the
 * template as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "foundation/LocalisedText.h"
#include "foundation/PanelManager.h"
#include "tests/foundation/StartupHarness.h"

// A fixed text built into a template (before any table is read, the same for every language)
// shows the player's language once a copy of it first shows in a scene.

namespace {

using startup_test::World;

TEST(LocalisedText, ACopyOfATemplateShowsThePlayersLanguageWhenItFirstShows) {
  struct Case {
    const char* language;
    const char* text;
  };
  // The English text equals the key, so only the Chinese row shows a visible change.
  for (const Case& c : {Case{"ChineseSimplified", "点击枪械试射"}, Case{"English", "Tap the gun to fire it"}}) {
    SCOPED_TRACE(c.language);
    engine::PlatformSettings settings = World::Settings();
    // Set before the world is constructed from these settings.
    settings.device.language = c.language;
    World w(settings);
    engine::Templates::Register("Test/LocalisedLabel", [] {
      engine::Entity* e = engine::Entity::Create("Label");
      e->Add<engine::ui::Text>()->SetText("Tap the gun to fire it");
      e->Add<LocalisedText>()->key = "Tap the gun to fire it";
      return e;
    });
    engine::Entity* prototype = engine::Templates::Get("Test/LocalisedLabel");
    ASSERT_NE(prototype, nullptr);
    engine::Entity* copy = engine::Clone(*prototype, nullptr);
    // Switched off before any frame runs, so the copy has not yet shown.
    copy->SetActive(false);
    w.rt.StepFrames(2);
    auto* text = copy->Get<engine::ui::Text>();
    EXPECT_EQ(text->text(), "Tap the gun to fire it") << "the key until it shows";
    copy->SetActive(true);
    w.rt.StepFrames(1);
    EXPECT_EQ(text->text(), c.text);
    EXPECT_EQ(prototype->Get<engine::ui::Text>()->text(), "Tap the gun to fire it") << "the template stays as built";
    // Clears the registry so that the next row registers the path afresh.
    engine::Templates::UnregisterAll();
  }
}

}  // namespace
