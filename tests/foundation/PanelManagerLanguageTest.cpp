/*
 * Checks how the panel manager picks a text column by system language and turns a key into its
 * text. A test builds a World, may point the asset root at a table it wrote itself, and then calls
 * PanelManager::Instance(), which logs the language and reads the table. The table must therefore
 * be in place, and the log capture open, before that call.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/PanelManager.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

// A data folder of its own with a localisation table written by the test.
class Language : public ::testing::Test {
 protected:
  void UseTable(const std::string& json) {
    startup_test::WriteFile(assets.path() / "Data/StrLanguage.json", json);
    engine::Assets::SetRoot(assets.path());
  }
  // The asset root is a static setting that outlasts the fixture; without this a later test would
  // read this test's folder.
  void TearDown() override { engine::Assets::SetRoot(startup_test::SourceDir() / "assets"); }

  static engine::PlatformSettings Speaking(const std::string& language) {
    engine::PlatformSettings s = World::Settings();
    s.device.language = language;
    return s;
  }
  startup_test::TempFolder assets;
};

// In this raw literal \\n stays two backslashes and an n. JSON reading leaves one backslash and an
// n, which the manager must turn into the line break the expected texts hold.
constexpr const char* kTable = R"([
  {"key":"Prop_Pistol","CH":"手枪\\n射速快","EN":"Pistol\\nfast"},
  {"key":"Twice","CH":"第一","EN":"first"},
  {"key":"Twice","CH":"第二","EN":"second"},
  {"key":"After","CH":"之后","EN":"after"}
])";

TEST_F(Language, TheSystemLanguageChoosesTheColumn) {
  const ExpectFaults declared{"PanelManager: Data/StrLanguage repeats the key \"Twice\"; the first row "};
  struct Case {
    const char* language;
    const char* text;
  };
  // All three Chinese names read CH. Japanese has no column and falls back to EN.
  for (const Case& c :
       {Case{"ChineseSimplified", "手枪\n射速快"}, Case{"ChineseTraditional", "手枪\n射速快"},
        Case{"Chinese", "手枪\n射速快"}, Case{"English", "Pistol\nfast"}, Case{"Japanese", "Pistol\nfast"}}) {
    SCOPED_TRACE(c.language);
    World w(Speaking(c.language));
    UseTable(kTable);
    engine::LogCapture log;
    PanelManager* panels = PanelManager::Instance();
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(log.ContainsError(std::string("Language") + c.language));
    EXPECT_EQ(panels->GetStrLanguage("Prop_Pistol"), c.text);
  }
}

TEST_F(Language, AMissingKeyComesBackUnchangedAndARepeatedKeyKeepsItsFirstRow) {
  const ExpectFaults declared{"PanelManager: Data/StrLanguage repeats the key \"Twice\"; the first row "};
  World w;
  UseTable(kTable);
  engine::LogCapture log;
  PanelManager* panels = PanelManager::Instance();
  // The line-break conversion is for found texts; a missing key keeps its backslash and n.
  EXPECT_EQ(panels->GetStrLanguage("NoSuchKey\\n"), "NoSuchKey\\n");
  EXPECT_EQ(panels->GetStrLanguage("Twice"), "first");
  EXPECT_EQ(panels->GetStrLanguage("After"), "after");  // loading went on past the repeat
  EXPECT_EQ(log.CountErrors(), 2u);                     // the language line and the repeat
  EXPECT_TRUE(log.ContainsError("\"Twice\""));
}

TEST_F(Language, AnUnreadableTableLeavesEveryKeyAsItIs) {
  const ExpectFaults declared{"PanelManager: Data/StrLanguage row 0: field \"EN\" is missing"};
  World w;
  UseTable(R"([{"key":"A","CH":"甲"}])");
  engine::LogCapture log;
  // The row does have a CH text, but without EN it is not usable, so the lookup falls back to the
  // key.
  EXPECT_EQ(PanelManager::Instance()->GetStrLanguage("A"), "A");
  EXPECT_TRUE(log.ContainsError("Data/StrLanguage"));
}

TEST_F(Language, TheShippedTableCarriesTheLoadingTips) {
  World w;
  PanelManager* panels = PanelManager::Instance();
  for (const char* key : {"Prop_Pistol", "Prop_Shot", "Prop_Auto", "Prop_Snipe", "Prop_Diamond"})
    EXPECT_NE(panels->GetStrLanguage(key), key) << key;
}

TEST_F(Language, ThePanelManagerOutlivesItsScene) {
  World w;
  PanelManager* panels = PanelManager::Instance();
  w.rt.Step(1 / 60.0f);
  engine::Scenes::Register("Other", [] {});
  engine::Scenes::Load("Other");
  w.rt.Step(1 / 60.0f);
  EXPECT_EQ(PanelManager::Instance(), panels);
}

}  // namespace
