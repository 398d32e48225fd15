// The crash context lives in fixed buffers: whatever length a key or scene name has (a script may
// name any key), it is cut to fit and the record stays readable.
#include "engine/core/CrashContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Written() {
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  CrashContext::Write(fileno(file));
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CrashContext, LongKeyAndSceneNamesAreCutToFitTheirRecord) {
  struct Case {
    size_t length;
    bool down;
    std::string line;  // as written, after "  frame 7: "
  };
  const std::string a30(30, 'a');
  const std::vector<Case> cases = {
      {0, true, "key  down"},
      {5, false, "key aaaaa up"},
      {22, true, "key " + std::string(22, 'a') + " down"},
      {23, true, "key " + std::string(22, 'a') + " down"},  // one byte over: cut, no overflow
      {24, false, "key " + std::string(24, 'a') + " up"},
      {30, false, "key " + std::string(24, 'a') + " up"},
      {4096, true, "key " + std::string(22, 'a') + " down"},
  };
  CrashContext::SetFrame(7);
  CrashContext::SetScene(std::string(500, 's'));
  for (const Case& c : cases) CrashContext::RecordKey(std::string(c.length, 'a'), c.down);
  const std::vector<std::string> lines = Lines(Written());
  ASSERT_GE(lines.size(), cases.size());
  EXPECT_EQ(lines[2], "scene: " + std::string(63, 's'));
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string& line = lines[lines.size() - cases.size() + i];
    EXPECT_EQ(line, "  frame 7: " + cases[i].line) << "a name of " << cases[i].length << " bytes";
  }
}

}  // namespace
}  // namespace engine
