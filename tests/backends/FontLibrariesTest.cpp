/*
 * Loads the SDL_ttf and fontconfig function tables and checks that each is there, printing the
 * loader's reason if not.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/FontLibraries.h"

namespace {

TEST(FontLibraries, TheInstalledTextLibrariesOpenWithEveryFunctionTheRendererCalls) {
  std::string why;
  const engine::backends::TtfApi* ttf = engine::backends::FontLibraries::Ttf(&why);
  // Fatal, because the next line calls through this pointer.
  ASSERT_NE(ttf, nullptr) << why;
  ASSERT_EQ(ttf->Init(), 0);
  // Pairs with Init, which counts its calls.
  ttf->Quit();
  const engine::backends::FontconfigApi* fc = engine::backends::FontLibraries::Fontconfig(&why);
  ASSERT_NE(fc, nullptr) << why;
  EXPECT_NE(fc->CharSetHasChar, nullptr);
}

}  // namespace
