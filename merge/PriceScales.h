#pragma once

#include <array>

// The letters of a price, K to Y. Reading a price text, the letter multiplies the number by
// `factor` (from B on, the powers of ten rounded to single precision, held as doubles); showing an
// amount, it takes the first letter whose next factor it is below (Y for everything above) and
// is multiplied by `multiplier`.
struct PriceScale {
  char letter;
  double factor;
  double multiplier;
};

inline constexpr std::array<PriceScale, 8> kPriceScales = {{
    {'K', 1000.0, 1e-3},
    {'M', 1000000.0, 1e-6},
    {'B', 1e9, 1e-9},
    {'T', 999999995904.0, 1e-12},
    {'P', 999999986991104.0, 1e-15},
    {'E', 9.999999843067494e17, 1e-18},
    {'Z', 1.0000000200408773e21, 1e-21},
    {'Y', 1.0000000138484279e24, 1e-24},
}};
