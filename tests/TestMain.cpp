// The main of every test binary of the engine and the tools: a test fails on a fault it did not
// declare.
#include <gtest/gtest.h>

#include "tests/ExpectFaults.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  InstallFaultCheck();
  return RUN_ALL_TESTS();
}
