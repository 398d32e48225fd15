#pragma once
// Whether the texts on the screen can be read: each shown text against its outline, or, without
// one, against what is drawn under it, at a contrast ratio of at least 4.5:1 (the WCAG ratio of
// relative luminances). Texts at alpha 0 or fading are left out.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace layout_test {

inline constexpr double kMinContrast = 4.5;

// The WCAG contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const engine::Color& a, const engine::Color& b);

// Every text drawn now whose contrast is below kMinContrast, one line each naming its path, its
// string, the two colours and the ratio.
std::vector<std::string> ContrastFaults();

}  // namespace layout_test
