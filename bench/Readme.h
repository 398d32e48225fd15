#pragma once

#include <functional>
#include <string>

namespace bench {

// A row of the README's performance table. `benchmark` names a registered benchmark (its
// median real time per iteration, in nanoseconds, is multiplied by `scale`), or is empty and
// `measure` computes the figure itself.
struct Row {
  std::string benchmark;
  std::string what;
  std::string target;
  double scale = 1.0;
  std::string unit;
  double limit = 0;  // the target as a number in `unit`; 0 when the target is not a bound
  std::function<double()> measure;
};

int AddRow(Row row);

}  // namespace bench

#define ZARNOK_CAT2(a, b) a##b
#define ZARNOK_CAT(a, b) ZARNOK_CAT2(a, b)
// README_ROW(BM_Name, "what", "target", scale, "unit", limit)
#define README_ROW(bm, what, target, scale, unit, limit) \
  static const int ZARNOK_CAT(readme_row_, __LINE__) = ::bench::AddRow({#bm, what, target, scale, unit, limit, {}})
