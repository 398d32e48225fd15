// Every input kept for the fuzz targets (their seed corpus and what fuzzing found) replayed
// through the same readers and invariants in the ordinary build, under its sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace fuzz {
void PrintTo(const Target& t, std::ostream* out) { *out << t.name; }
}  // namespace fuzz

namespace {

std::vector<fs::path> Inputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const fs::path& folder : {fs::path(ZARNOK_SOURCE_DIR) / "fuzz/corpus" / target,
                                 fs::path(ZARNOK_SOURCE_DIR) / "tests/fuzz/cases" / target}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

class FuzzCasesTest : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzCasesTest, EveryKeptInputPassesItsReader) {
  const fuzz::Target& target = GetParam();
  const std::vector<fs::path> inputs = Inputs(target.name);
  EXPECT_FALSE(inputs.empty()) << "a target without a seed corpus in fuzz/corpus/" << target.name;
  for (const fs::path& file : inputs) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target.run(bytes.data(), bytes.size());  // a broken invariant aborts the test
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCasesTest, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& p) { return std::string(p.param.name); });

}  // namespace
