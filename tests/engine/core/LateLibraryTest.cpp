#include <gtest/gtest.h>

#include <string>

#include "engine/core/LateLibrary.h"

namespace {

using engine::LateLibrary;

TEST(LateLibrary, OpensByNameAndFindsItsFunctions) {
  LateLibrary m("libm.so.6");
  ASSERT_TRUE(m.open()) << m.error();
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(m.Get(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_TRUE(m.error().empty());
  // A missing function is null and named in the error.
  void (*none)() = +[] {};
  EXPECT_FALSE(m.Get(none, "zarnok_no_such_function"));
  EXPECT_EQ(none, nullptr);
  EXPECT_NE(m.error().find("zarnok_no_such_function"), std::string::npos) << m.error();
}

TEST(LateLibrary, AMissingLibrarySaysWhyAndGivesNoFunctions) {
  LateLibrary missing("libzarnok-not-installed.so.9");
  EXPECT_FALSE(missing.open());
  EXPECT_NE(missing.error().find("libzarnok-not-installed.so.9"), std::string::npos) << missing.error();
  int (*fn)() = nullptr;
  EXPECT_FALSE(missing.Get(fn, "anything"));
  EXPECT_EQ(fn, nullptr);
}

}  // namespace
