// The main of every test binary of the game: each test starts and ends with every game global
// reset, whatever its fixture does, so no test sees another's save record, listeners or services;
// and a test fails on a fault it did not declare.
#include <gtest/gtest.h>

#include "foundation/GameGlobals.h"
#include "tests/ExpectFaults.h"

namespace {

class GameGlobalsReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { GameGlobals::ResetAll(); }
  void OnTestEnd(const ::testing::TestInfo&) override { GameGlobals::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  InstallFaultCheck();  // before the reset, so it ends each test after the reset has run
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameGlobalsReset);
  return RUN_ALL_TESTS();
}
