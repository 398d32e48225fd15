#include <gtest/gtest.h>

#include <string>

#include "engine/core/LateLibrary.h"

namespace {

using engine::LateLibrary;
using engine::LibraryNames;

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

// Each platform's file name for a library, in one line per library; this build takes Debian's.
// A library a platform does not have (fontconfig on a phone) is missing there, with a reason.
TEST(LateLibrary, OpensTheNameOfThisPlatform) {
  LateLibrary m(
      LibraryNames{.debian = "libm.so.6", .android = "libm.so", .apple = "libSystem.B.dylib", .windows = "msvcrt.dll"});
  ASSERT_TRUE(m.open()) << m.error();
  EXPECT_EQ(m.fileName(), "libm.so.6");
  double (*cosine)(double) = nullptr;
  EXPECT_TRUE(m.Get(cosine, "cos"));
  LateLibrary none(LibraryNames{.debian = nullptr, .android = "libm.so"});
  EXPECT_FALSE(none.open());
  EXPECT_NE(none.error().find("not made for this platform"), std::string::npos) << none.error();
  // The game's late libraries by their Debian names, as setup.sh installs them.
  for (const char* name : {"libSDL2_ttf-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libfontconfig.so.1", "libcurl.so.4"}) {
    LateLibrary lib(LibraryNames{.debian = name});
    EXPECT_TRUE(lib.open()) << lib.error();
  }
}

}  // namespace
