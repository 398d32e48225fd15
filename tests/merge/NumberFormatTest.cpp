#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "merge/ComposeGameController.h"

namespace {

struct Shown {
  double money;
  const char* text;
};

TEST(NumberFormat, GetStringTable) {
  const Shown cases[] = {
      {0, "0"},
      {999, "999"},
      {999.5, "999.50"},
      {12.5, "12.50"},
      {-1.5, "-1.50"},
      {-5000, "-5000"},  // negative amounts never get a suffix
      {-2147483648.0, "-2147483648"},
      // Beyond 32 bits the whole-number test fails instead of wrapping.
      {-2147483649.0, "-2147483649.00"},
      {-1e10, "-10000000000.00"},
      {1000, "1.00K"},
      {999999, "1000.00K"},  // rounds up at two decimals but stays in the K row
      {1e6, "1.00M"},
      {1.5e9, "1.50B"},
      {999999995903.0, "1000.00B"},
      {999999995904.0, "1.00T"},  // the single-precision bound, not 10^12
      {1e15, "1.00P"},
      {9.999999843067494e17, "1.00E"},
      {1.0000000200408773e21, "1.00Z"},
      {1.0000000138484279e24, "1.00Y"},
      {1e27, "1000.00Y"},
  };
  for (const Shown& c : cases) EXPECT_EQ(ComposeGameController::GetString(c.money), c.text) << c.money;
}

struct Parsed {
  const char* text;
  double value;
};

TEST(NumberFormat, GetDoubleTable) {
  const Parsed cases[] = {
      {"100", 100},
      {"12.5K", 12500},
      {"3M", 3e6},
      {"1.5B", 1.5e9},
      {"1T", 999999995904.0},  // single-precision scales from T on
      {"2T", 2 * 999999995904.0},
      {"1P", 999999986991104.0},
      {"1E", 9.999999843067494e17},
      {"1Z", 1.0000000200408773e21},
      {"1Y", 1.0000000138484279e24},
      {"-2K", -2000},
      {"0.001", 0.001},
  };
  for (const Parsed& c : cases) EXPECT_DOUBLE_EQ(ComposeGameController::GetDouble(c.text), c.value) << c.text;
}

TEST(NumberFormat, GetDoubleRefusesWhatIsNotANumberWithOneLastLetter) {
  // Lower case is no suffix; the letter must be last; one letter only; an empty text is no number.
  for (const char* text : {"1.5k", "", "K", "1K5", "1KM", "abc", "1.2.3"})
    EXPECT_THROW(ComposeGameController::GetDouble(text), std::invalid_argument) << text;
}

TEST(NumberFormat, ShownAmountsReadBack) {
  for (double money : {1234.0, 5.5e6, 7.25e9, 3e12}) {
    const std::string shown = ComposeGameController::GetString(money);
    EXPECT_NEAR(ComposeGameController::GetDouble(shown), money, money * 0.01) << shown;
  }
}

}  // namespace
