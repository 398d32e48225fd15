// Texts as the window draws them (the offscreen video driver, in this process): every key of
// the localisation table in both languages has a glyph for each of its characters, and the
// texts of the home screen, a level and its end, in English and in Chinese, are drawn whole
// (each shown text of the dump was drawn) without best fit shrinking them below a readable size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/backends/TextRenderer.h"
#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Utf8.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "foundation/StrLanguage.h"
#include "foundation/TableAsset.h"
#include "foundation/TiliManager.h"
#include "tests/TempFolder.h"
#include "tests/app/GameWindow.h"
#include "tests/app/SavedData.h"

namespace {

namespace fs = std::filesystem;
using engine::backends::TextRenderer;
using nlohmann::json;

// The smallest text a player reads without effort, in reference-screen pixels (1080 wide): 12
// pixels in the 540-pixel window.
constexpr float kReadable = 24;

class WindowTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This process draws in a window of the offscreen driver (EGL, no X server), silently.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    app_test::WithSavedData(
        dir / "data",
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          s.PlayerLevel = 5;
          s.MaxGunLevel = 6;
          s.CoinsNum = 123456789;
          s.DiamondNum = 12345;
          s.shootingLevel = 2;
          s.SpaceUseList = std::vector<int>{5, 4, 3, 2, 1, 0, -1, -1, -1, -1, -1, -1};
          TiliManager::SetTili(200);
        },
        true);
  }
  void TearDown() override {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
  }

  // What one window run drew: the renderer's report, and the texts each dump showed.
  struct Seen {
    std::vector<TextRenderer::Drawn> drawn;
    std::vector<json> dumps;
    float windowWidth = 0;
  };

  // The game in a window on the test's save, in `language`, playing each script in turn with a
  // dump after each; `extra` is called with the window's text renderer before it closes.
  Seen Play(const std::string& language, const std::vector<std::string>& scripts,
            const std::function<void(TextRenderer&)>& extra = {}) {
    Seen seen;
    const std::vector<std::string> args = {"--fast",
                                           "--seed",
                                           "4",
                                           "--now",
                                           "2026-12-18T12:00:00+01:00",
                                           "--data-dir",
                                           (dir / "data").string(),
                                           "--set",
                                           "http=scripted",
                                           "--set",
                                           "device.language=" + language};
    const app::ParsedOptions parsed = app::ParseOptions(args);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    SaveDataCom::DropInstance();
    {
      app_test::GameWindow game(parsed.options, args);
      EXPECT_TRUE(game.installed);
      EXPECT_TRUE(game.window) << game.why;
      engine::Runtime& rt = game.rt;
      app::DesktopBackend* const window = game.window.get();
      if (window) {
        TextRenderer& text = window->renderer().text();
        text.SetReporting(true);
        engine::Scenes::Load(app::FirstScene());
        for (const std::string& s : scripts) {
          app::ScriptPlayer player(app::ParseScript(s, "texts"), *window);
          // Frames between the looks are stepped undrawn (a sanitizer build draws slowly); the
          // look is drawn, so the report holds what that frame's texts came out as.
          while (player.BeforeFrame() == app::ScriptPlayer::Status::Running) {
            window->BeginFrame();
            rt.Step(1.0f / 60.0f);
          }
          window->EndFrame(1.0f / 60.0f);
          seen.dumps.push_back(engine::Dump::Build());
        }
        seen.windowWidth = static_cast<float>(window->renderer().width());
        if (extra) extra(text);
        seen.drawn = text.report();
      }
    }
    SaveDataCom::DropInstance();
    GameGlobals::ResetAll();
    return seen;
  }

  // The scripts of one visit: the home screen, the menu open, a level played, its end.
  static std::vector<std::string> Visit() {
    std::string shots;
    for (int i = 0; i < 60; ++i) shots += "tap 540 960\nframes 12\n";
    return {"wait 6\n", "wait 1\n", shots + "wait 2\n", "wait 8\n"};
  }

  test_support::TempFolder temp;
  fs::path dir = temp.path();
};

TEST_F(WindowTextTest, EveryKeyOfBothLanguagesHasAGlyphForEachCharacter) {
  std::string table, error;
  ASSERT_TRUE(TableAsset::Text(std::string(Class::StrLanguage::kAsset), table, error)) << error;
  std::vector<Class::StrLanguage> rows;
  ASSERT_TRUE(Class::StrLanguage::ReadTable(table, rows, error)) << error;
  ASSERT_FALSE(rows.empty());
  const Seen seen = Play("English", {"frames 2\n"}, [&](TextRenderer& text) {
    text.ClearReport();
    for (const Class::StrLanguage& row : rows)
      for (const std::string* t : {&row.CH, &row.EN}) {
        TextRenderer::Request q;
        q.text = *t;
        q.fontSize = 24;
        text.Get(q);
      }
  });
  ASSERT_FALSE(seen.drawn.empty()) << "the window drew no text";
  for (const TextRenderer::Drawn& d : seen.drawn)
    EXPECT_TRUE(d.missing.empty()) << d.text << ": " << engine::Utf8::Encode(d.missing);
}

TEST_F(WindowTextTest, ShownTextsAreDrawnWholeAndReadableInBothLanguages) {
  for (const std::string language : {"English", "ChineseSimplified"}) {
    SCOPED_TRACE(language);
    // The first run finds the menu button; the second opens it between the home screen and the level.
    std::vector<std::string> scripts = Visit();
    const Seen probe = Play(language, {"wait 6\n"});
    ASSERT_FALSE(probe.dumps.empty());
    for (const json& e : probe.dumps[0]["entities"]) {
      const std::string path = e.value("path", "");
      if (path.size() >= 9 && path.compare(path.size() - 9, 9, "/btn_Menu") == 0 && e.contains("rect")) {
        const json& r = e["rect"];
        scripts[1] = "tap " + std::to_string(r["x"].get<int>() + r["w"].get<int>() / 2) + " " +
                     std::to_string(r["y"].get<int>() + r["h"].get<int>() / 2) + "\nwait 1\n";
      }
    }
    // With these coins the home start offers the next buff card (its texts are drawn in the first
    // dump): the player closes it before the menu.
    for (const json& e : probe.dumps[0]["entities"]) {
      const std::string path = e.value("path", "");
      const std::string close = "StorePopPanel/Card/btn_Close";
      if (path.size() >= close.size() && path.compare(path.size() - close.size(), close.size(), close) == 0 &&
          e.contains("rect")) {
        const json& r = e["rect"];
        scripts[1] = "tap " + std::to_string(r["x"].get<int>() + r["w"].get<int>() / 2) + " " +
                     std::to_string(r["y"].get<int>() + r["h"].get<int>() / 2) + "\nwait 1\n" + scripts[1];
      }
    }
    // The level: START (found the same way) after closing the menu again.
    const json& home = probe.dumps[0];
    for (const json& e : home["entities"]) {
      const std::string path = e.value("path", "");
      if (path.size() >= 10 && path.compare(path.size() - 10, 10, "/btn_Start") == 0 && e.contains("rect")) {
        const json& r = e["rect"];
        scripts[2] = "tap " + std::to_string(r["x"].get<int>() + r["w"].get<int>() / 2) + " " +
                     std::to_string(r["y"].get<int>() + r["h"].get<int>() / 2) + "\nwait 6\n" + scripts[2];
      }
    }
    const Seen seen = Play(language, scripts);
    ASSERT_GT(seen.windowWidth, 0);
    const float scale = engine::Screen::kReferenceWidth / seen.windowWidth;
    std::set<std::string> drawnTexts;
    for (const TextRenderer::Drawn& d : seen.drawn) {
      drawnTexts.insert(d.text);
      EXPECT_TRUE(d.missing.empty()) << d.text << ": " << engine::Utf8::Encode(d.missing);
      if (d.bestFit && d.usedSize < d.askedSize) {
        EXPECT_GE(d.usedSize * scale, kReadable) << "\"" << d.text << "\" shrunk from " << d.askedSize * scale << " to "
                                                 << d.usedSize * scale << " reference pixels";
      }
    }
    ASSERT_EQ(seen.dumps.size(), scripts.size());
    EXPECT_EQ(seen.dumps[0]["activeScene"], "demo");
    EXPECT_EQ(seen.dumps[2]["activeScene"].get<std::string>().rfind("SimpleMain", 0), 0u);
    // Every text a dump shows on screen, at full opacity, was drawn.
    int shown = 0;
    for (const json& dump : seen.dumps)
      for (const json& e : dump["entities"]) {
        if (!e.contains("text") || !e.contains("rect")) continue;
        const std::string t = e["text"].get<std::string>();
        if (t.empty() || t.find_first_not_of(" \n") == std::string::npos || e.value("alpha", 1.0) < 0.99) continue;
        // Mid-animation (a pop-up scaling in or out) it is drawn at another size or not at all.
        const json& sc = e.contains("scale") ? e["scale"] : json(1.0);
        const double sx = sc.is_array() ? sc[0].get<double>() : sc.is_number() ? sc.get<double>() : 1.0;
        const double sy = sc.is_array() ? sc[1].get<double>() : sx;
        if (sx < 0.99 || sy < 0.99) continue;
        const json& r = e["rect"];
        if (r["x"].get<double>() + r["w"].get<double>() <= 0 || r["x"].get<double>() >= 1080 ||
            r["y"].get<double>() + r["h"].get<double>() <= 0 || r["y"].get<double>() >= 1920)
          continue;
        ++shown;
        EXPECT_TRUE(drawnTexts.count(t)) << e["path"] << " shows \"" << t << "\" that was never drawn";
      }
    EXPECT_GT(shown, 10) << "the screens showed texts";
  }
}

}  // namespace
