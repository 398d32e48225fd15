// A screen's layout table: a row may name the picture its widget wears in a seventh column; a
// row of any other width, or a picture column that is not a name, refuses the table.
#include "content/kit/Layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using content::kit::Layout;

TEST(Layout, ARowMayNameThePictureItsWidgetWears) {
  Layout layout;
  std::string error;
  ASSERT_TRUE(Layout::Parse("Test", R"({"rows": [["A", "center", 1, 2, 30, 40],
      ["A/B", "top-left", 0, 0, 10, 10, "ComResources/UI/Coin"]]})",
                            layout, error))
      << error;
  EXPECT_EQ(layout["A"].picture, "");
  EXPECT_EQ(layout["A/B"].picture, "ComResources/UI/Coin");
  EXPECT_EQ(layout["A/B"].size.x, 10);
}

TEST(Layout, ABadPictureColumnRefusesTheTableNamingRowAndColumn) {
  const struct {
    const char* what;
    const char* row;
    const char* error;
  } cases[] = {
      {"an empty name", R"(["A", "center", 0, 0, 1, 1, ""])",
       "Layouts/Test row 1 column 7 (picture): not a picture name"},
      {"a number", R"(["A", "center", 0, 0, 1, 1, 5])", "Layouts/Test row 1 column 7 (picture): not a picture name"},
      {"an eighth column", R"(["A", "center", 0, 0, 1, 1, "P", "Q"])", "Layouts/Test row 1: expected 6 or 7 columns"},
      {"five columns", R"(["A", "center", 0, 0, 1])", "Layouts/Test row 1: expected 6 or 7 columns"},
  };
  for (const auto& c : cases) {
    Layout layout;
    std::string error;
    EXPECT_FALSE(Layout::Parse("Test", std::string(R"({"rows": [)") + c.row + "]}", layout, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

}  // namespace
