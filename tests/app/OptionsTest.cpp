/*
 * Checks the command line from both ends: ParseOptions is called on argument lists and judged by
 * the error text and options it returns, while app::Main runs against string streams to show the
 * exit code and which stream gets the usage. The last test instead reads the parser's source and a
 * settings document under ZARNOK_SOURCE_DIR, so it needs the source tree at run time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "engine/platform/PlatformSettings.h"

namespace {

TEST(OptionsTest, ReadsEveryOption) {
  const app::ParsedOptions p = app::ParseOptions({"--headless", "--frames",
                                                  "120",        "--fast",
                                                  "--seed",     "99",
                                                  "--now",      "2026-12-18T10:00:00+01:00",
                                                  "--data-dir", "/tmp/z",
                                                  "--settings", "s.json",
                                                  "--script",   "run.txt",
                                                  "--set",      "appVersion=2",
                                                  "--set",      "http=scripted",
                                                  "--record",   "played.txt"});
  // An empty error means the list was accepted; stopping here shows the parser's message instead
  // of a row of wrong fields.
  ASSERT_EQ(p.error, "");
  const app::Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fast);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 99u);
  EXPECT_EQ(o.now, "2026-12-18T10:00:00+01:00");
  EXPECT_EQ(o.dataDir, "/tmp/z");
  EXPECT_EQ(o.settingsFile, "s.json");
  EXPECT_EQ(o.scriptFile, "run.txt");
  EXPECT_EQ(o.recordFile, "played.txt");
  // Repeated --set options add up in the order given, each kept as one unsplit KEY=VALUE string.
  EXPECT_EQ(o.sets, (std::vector<std::string>{"appVersion=2", "http=scripted"}));
  // An empty argument list is valid, and what it leaves unset must test as false.
  const app::Options none = app::ParseOptions({}).options;
  EXPECT_FALSE(none.headless || none.fast || none.frames || none.seed || none.scriptFile || none.recordFile);
}

TEST(OptionsTest, RejectsWhatItCannotRead) {
  struct Case {
    std::vector<std::string> args;
    // Only a fragment of the expected message, so the wording around it may change.
    const char* error;
  };
  // A missing value and an empty one are separate errors. Numbers must be plain decimal and fit:
  // 99999999999999999999 is beyond 64 bits and must be refused, not wrapped or clamped.
  const std::vector<Case> cases = {
      {{"--window"}, "unknown option '--window'"},
      {{"--headless", "extra"}, "unknown option 'extra'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number of frames"},
      {{"--frames", "-3"}, "whole number of frames"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--now", "yesterday"}, "ISO 8601"},
      {{"--script"}, "--script needs a value"},
      {{"--record"}, "--record needs a value"},
      {{"--set", "novalue"}, "--set needs KEY=VALUE"},
      {{"--set", "=3"}, "--set needs KEY=VALUE"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
      {{"--frames", "99999999999999999999"}, "whole number of frames"},
      {{"--frames", "0x10"}, "whole number of frames"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
  };
  for (const Case& c : cases) {
    const app::ParsedOptions p = app::ParseOptions(c.args);
    // If a bad list were accepted, the error would be empty and the search would fail too.
    // Printing args[0] requires at least one argument in every case.
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.args[0] << " gave: " << p.error;
  }
}

TEST(OptionsTest, UnknownFlagPrintsTheUsageAndFails) {
  std::ostringstream out, err;
  EXPECT_NE(app::Main({"--headless", "--bogus"}, out, err), 0);
  EXPECT_NE(err.str().find("unknown option '--bogus'"), std::string::npos);
  EXPECT_NE(err.str().find("usage: zarnok"), std::string::npos);
  // The usage goes to the error stream here, whereas --help prints it to the normal output.
  EXPECT_EQ(out.str(), "");
}

TEST(OptionsTest, HelpPrintsTheUsageAndSucceeds) {
  std::ostringstream out, err;
  EXPECT_EQ(app::Main({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("--script FILE"), std::string::npos);
  EXPECT_NE(out.str().find("--record FILE"), std::string::npos);
}

// Every option the parser takes is in the usage, and the usage's pointer to the settings leads
// to a table naming every key the settings take.
TEST(OptionsTest, HelpListsEveryOptionAndWhereTheSettingsAre) {
  const std::string usage = app::Usage();
  std::ifstream source(std::string(ZARNOK_SOURCE_DIR) + "/app/Options.cpp");
  std::stringstream code;
  code << source.rdbuf();
  const std::string text = code.str();
  // The re delimiter is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string.
  const std::regex option(R"re(arg == "(--[a-z-]+)")re");
  int options = 0;
  // The spaces around the name force a whole match: "--set" is not satisfied by the entry for
  // "--settings".
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it, ++options)
    EXPECT_NE(usage.find("  " + (*it)[1].str() + " "), std::string::npos) << (*it)[1] << " is not in the usage";
  // Without this floor an unreadable source file, or comparisons written another way, would give
  // no matches and pass unnoticed.
  EXPECT_GE(options, 13) << "the parser's options were not found in app/Options.cpp";

  const std::string table = "docs/engine/platform.md";
  ASSERT_NE(usage.find(table), std::string::npos);
  std::ifstream doc(std::string(ZARNOK_SOURCE_DIR) + "/" + table);
  std::string rows;
  for (std::string line; std::getline(doc, line);)
    if (line.find("  | `") == 0) rows += line + "\n";
  // With backticks on both sides, a key that merely begins another key's name does not count as
  // documented.
  for (const std::string& key : engine::PlatformSettings::Keys()) {
    // A row names the key, alone or beside others of its group ("`device.memoryMB`, ...").
    EXPECT_NE(rows.find("`" + key + "`"), std::string::npos) << key << " has no row in " << table;
  }
}

}  // namespace
