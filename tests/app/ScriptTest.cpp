/*
 * Checks how script text becomes either a list of commands or one error message. ParseScript gets
 * its text straight from memory, and the name passed beside it turns up at the front of its
 * errors. The tests read a result in two ways: an empty error means the commands can be used, and
 * a set error comes with no commands. LoadScript is tried on real paths, where the failure comes
 * from the file system and not from a line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "app/Script.h"

using app::Command;

namespace {

TEST(ScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  const app::Script s = app::ParseScript(
      "# a comment\n"
      "tap 540 960\n"
      "\n"
      "drag 100 200 300 400.5\n"
      "drag 0 0 1080 1920 1.5\n"
      "key Space\n"
      "wait 0.25\n"
      "frames 12\n"
      "focus lost\n"
      "focus gained\n"
      "dump out/state one.json\n"
      "screenshot shot.png\n"
      "quit\n",
      "run.txt");
  ASSERT_EQ(s.error, "");
  // Thirteen lines go in; the comment and the blank one yield no command, which leaves 11.
  ASSERT_EQ(s.commands.size(), 11u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, Command::Kind::Tap);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_FLOAT_EQ(c[0].x1, 540);
  EXPECT_FLOAT_EQ(c[0].y1, 960);
  EXPECT_EQ(c[1].kind, Command::Kind::Drag);
  EXPECT_FLOAT_EQ(c[1].y2, 400.5f);
  EXPECT_DOUBLE_EQ(c[1].seconds, 0.3);  // the default drag length
  EXPECT_DOUBLE_EQ(c[2].seconds, 1.5);
  EXPECT_EQ(c[3].kind, Command::Kind::Key);
  // The script says "Space": key names are stored in lower case.
  EXPECT_EQ(c[3].text, "space");
  EXPECT_DOUBLE_EQ(c[4].seconds, 0.25);
  EXPECT_EQ(c[5].frames, 12);
  EXPECT_FALSE(c[6].focused);
  EXPECT_TRUE(c[7].focused);
  EXPECT_EQ(c[8].kind, Command::Kind::Dump);
  // The file name runs to the end of the line, so its space does not split it.
  EXPECT_EQ(c[8].text, "out/state one.json");
  EXPECT_EQ(c[9].kind, Command::Kind::Screenshot);
  EXPECT_EQ(c[10].kind, Command::Kind::Quit);
  EXPECT_EQ(c[10].line, 13);
}

TEST(ScriptTest, ABadLineIsReportedWithItsNumberAndNothingIsKept) {
  struct Case {
    const char* line;
    // Looked for anywhere in the error, so a fragment such as "whole number" is enough.
    const char* why;
  };
  const std::vector<Case> cases = {
      {"tapp 1 2", "unknown command 'tapp'"},
      {"tap 1", "tap needs X Y"},
      {"tap one 2", "'one' is not a number"},
      {"tap 1 2000", "point (1, 2000) is off the 1080x1920 screen"},
      {"tap -1 5", "off the 1080x1920 screen"},
      {"drag 1 2 3", "drag needs X1 Y1 X2 Y2 [SECONDS]"},
      {"drag 1 2 3 4 -1", "a drag takes 0 to 10000000 seconds"},
      {"drag 1 2 3 4 1e30", "a drag takes 0 to 10000000 seconds"},
      {"wait", "wait needs SECONDS"},
      {"wait -2", "wait takes 0 to 10000000 seconds"},
      {"wait 1e300", "wait takes 0 to 10000000 seconds"},
      {"wait nan", "is not a number"},
      {"wait inf", "is not a number"},
      {"frames 2.5", "whole number"},
      // Numbers beyond what they count in are refused, not cast (1e19 frames do not fit).
      {"frames 1e19", "frames needs a whole number of frames from 0 to 1000000000000"},
      {"frames -1", "whole number"},
      // Only plain decimals: hexadecimal is not read as a number.
      {"tap 0x10 5", "'0x10' is not a number"},
      {"tap 1e400 5", "'1e400' is not a number"},
      {"tap 5, 5", "'5,' is not a number"},
      {"focus away", "focus needs lost or gained"},
      {"dump", "dump needs a FILE"},
      {"quit now", "quit takes nothing"},
      {"key", "key needs one key name"},
  };
  for (const Case& c : cases) {
    // A valid command and a comment come first, so the bad line is the third.
    const app::Script s = app::ParseScript(std::string("frames 1\n# note\n") + c.line + "\nquit\n", "bad.txt");
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(s.error.rfind("bad.txt line 3: ", 0), 0u) << c.line << " -> " << s.error;
    EXPECT_NE(s.error.find(c.why), std::string::npos) << c.line << " -> " << s.error;
    // The valid "frames 1" before the bad line must be dropped too.
    EXPECT_TRUE(s.commands.empty()) << c.line;
  }
}

TEST(ScriptTest, AnUnreadableFileIsAnError) {
  const app::Script s = app::LoadScript("/nonexistent/zarnok-script.txt");
  EXPECT_NE(s.error.find("the script /nonexistent/zarnok-script.txt cannot be read: it does not exist"),
            std::string::npos)
      << s.error;
  // A folder is not a script.
  const app::Script folder = app::LoadScript(std::filesystem::temp_directory_path().string());
  EXPECT_NE(folder.error.find("is a folder, not a file"), std::string::npos) << folder.error;
}

}  // namespace
