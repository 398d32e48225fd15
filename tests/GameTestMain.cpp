// The main of every test binary of the game: each test starts and ends with every game global
// reset, whatever its fixture does, so no test sees another's save record, listeners or services;
// and a test fails on a fault it did not declare.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "foundation/GameGlobals.h"
#include "tests/ExpectFaults.h"

namespace {

class GameGlobalsReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { GameGlobals::ResetAll(); }
  void OnTestEnd(const ::testing::TestInfo&) override { GameGlobals::ResetAll(); }
};

// A test that starts no platform saves into the default data folder. Each test process gets one
// of its own: parallel tests never replace or clear each other's files, and a developer's own
// save is never touched.
std::filesystem::path OwnDataHome() {
  std::string name = (std::filesystem::temp_directory_path() / "zarnok-test-home-XXXXXX").string();
  if (!::mkdtemp(name.data())) return {};
  ::setenv("XDG_DATA_HOME", name.c_str(), 1);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  InstallFaultCheck();  // before the reset, so it ends each test after the reset has run
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameGlobalsReset);
  const std::filesystem::path home = OwnDataHome();
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  if (!home.empty()) std::filesystem::remove_all(home, ec);
  return result;
}
