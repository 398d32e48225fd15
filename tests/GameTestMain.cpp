// The main of every test binary of the game: each test starts and ends with every game global
// reset, whatever its fixture does, so no test sees another's save record, listeners or services.
#include <gtest/gtest.h>

#include "foundation/GameGlobals.h"

namespace {

class GameGlobalsReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { GameGlobals::ResetAll(); }
  void OnTestEnd(const ::testing::TestInfo&) override { GameGlobals::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new GameGlobalsReset);
  return RUN_ALL_TESTS();
}
