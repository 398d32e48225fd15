// The soak's verdict on the GPU counts: growth is told from a peak by comparing a scene only
// with itself.
#include "tools/soak/GpuGrowth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using soak::GpuGrowth;
using soak::GpuSample;

// A sample every half minute: scene and texture count; the other counts held at rest values
// unless given.
struct Step {
  const char* scene;
  size_t textures;
  // With these defaults a case lists only scene and textures, as in {"demo", 123}, and the other
  // three counters stay level for the whole run.
  size_t meshes = 40;
  size_t texts = 30;
  int programs = 6;
};

// The position in the list becomes the time: step 0 is at 0 minutes, step 11 at 5.5. Two scenes in
// turn are therefore each sampled once a minute.
std::vector<GpuSample> Samples(const std::vector<Step>& steps) {
  std::vector<GpuSample> out;
  for (size_t i = 0; i < steps.size(); ++i)
    out.push_back({0.5 * static_cast<double>(i), steps[i].scene, steps[i].textures, steps[i].meshes, steps[i].texts,
                   steps[i].programs});
  return out;
}

// Home and a level in turn, `count` visits each, counts from `home` and `level`.
std::vector<Step> Alternating(int visits, size_t (*home)(int), size_t (*level)(int)) {
  std::vector<Step> steps;
  // Home comes first in each pair, so 6 visits give 12 steps with home at the even places, and the
  // run ends in the level. Both functions get the visit number, not the step number.
  for (int i = 0; i < visits; ++i) {
    steps.push_back({"demo", home(i)});
    steps.push_back({"SimpleMain3", level(i)});
  }
  return steps;
}

// A line matches only when it begins with scene, colon, counter and a space, as in "demo: textures
// ". The closing space makes the counter match as a whole word, and rfind from position 0 tests
// the start alone.
bool Names(const std::vector<std::string>& lines, const std::string& scene, const std::string& counter) {
  for (const std::string& line : lines)
    if (line.rfind(scene + ": " + counter + " ", 0) == 0) return true;
  return false;
}

TEST(GpuGrowth, FlatRunsPassThoughOneSceneDrawsMoreThanAnotherOrPeaksOnce) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Several of these runs hold a rise that must not count as growth. The late peak is one home
  // sample of 125 followed by two more at 123. The highest last sample is 158 after 150 to 152,
  // with no later visit to confirm it. The early rise ends at home's third visit, after which 123
  // repeats.
  const std::vector<Case> cases = {
      {"a level holds more than home", Alternating(
                                           6, [](int) -> size_t { return 123; }, [](int) -> size_t { return 160; })},
      {"home peaks once late (a pop-up's pictures up at the sample)",
       {{"demo", 123},
        {"SimpleMain3", 160},
        {"demo", 123},
        {"SimpleMain3", 160},
        {"demo", 123},
        {"SimpleMain3", 160},
        {"demo", 125},
        {"SimpleMain3", 160},
        {"demo", 123},
        {"SimpleMain3", 160},
        {"demo", 123}}},
      {"the level's last sample is its highest",
       {{"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 152},
        {"demo", 123},
        {"SimpleMain3", 151},
        {"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 158}}},
      {"counts rise while the first screens are drawn, then rest",
       {{"demo", 100},
        {"SimpleMain3", 140},
        {"demo", 118},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 150}}},
      {"a scene seen once, high, beside flat ones",
       {{"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 150},
        {"LoadingScene", 270},
        {"demo", 123},
        {"SimpleMain3", 150},
        {"demo", 123},
        {"SimpleMain3", 150}}},
      {"counts that fall",
       Alternating(
           6, [](int i) -> size_t { return 130 - i; }, [](int i) -> size_t { return 170 - 2 * i; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> grown = GpuGrowth(Samples(c.steps));
    EXPECT_TRUE(grown.empty()) << grown.front();
  }
}

TEST(GpuGrowth, GrowthFailsInTheSceneWhereItShows) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::pair<std::string, std::string>> grown;  // scene and counter named
    std::vector<std::string> flat;                           // scenes not named
  };
  // The slow leak goes from 123 to 127 in ten visits, since i / 2 adds one every second visit. The
  // half-way leak still reads 123 at i = 5 (118 + 5) and also ends at 127. The level that steps up
  // has four visits at 150 and four at 156, unlike a single peak. In the first case each scene
  // gains two a visit, which is one a sample because the scenes alternate.
  const std::vector<Case> cases = {
      {"everything one texture more at every sample",
       Alternating(
           6, [](int i) -> size_t { return 120 + 2 * i; }, [](int i) -> size_t { return 150 + 2 * i; }),
       {{"demo", "textures"}, {"SimpleMain3", "textures"}},
       {}},
      {"a leak at home, levels flat",
       Alternating(
           8, [](int i) -> size_t { return 123 + i; }, [](int) -> size_t { return 150; }),
       {{"demo", "textures"}},
       {"SimpleMain3"}},
      {"a slow leak: one texture every other visit home",
       Alternating(
           10, [](int i) -> size_t { return 123 + i / 2; }, [](int) -> size_t { return 150; }),
       {{"demo", "textures"}},
       {"SimpleMain3"}},
      {"a leak that starts half way",
       Alternating(
           10, [](int i) -> size_t { return i < 5 ? 123 : 118 + i; }, [](int) -> size_t { return 150; }),
       {{"demo", "textures"}},
       {"SimpleMain3"}},
      {"a level that steps up and stays there",
       Alternating(
           8, [](int) -> size_t { return 123; }, [](int i) -> size_t { return i < 4 ? 150 : 156; }),
       {{"SimpleMain3", "textures"}},
       {"demo"}},
      {"home steps up early, then keeps rising a little",
       Alternating(
           10, [](int i) -> size_t { return i < 2 ? 123 : 135 + i; }, [](int) -> size_t { return 150; }),
       {{"demo", "textures"}},
       {"SimpleMain3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> grown = GpuGrowth(Samples(c.steps));
    for (const auto& [scene, counter] : c.grown) EXPECT_TRUE(Names(grown, scene, counter)) << scene << " " << counter;
    // A flat scene must not be named for any of the four counters, while a grown scene is checked
    // only for the counter listed.
    for (const std::string& scene : c.flat)
      for (const char* counter : {"textures", "meshes", "texts", "programs"})
        EXPECT_FALSE(Names(grown, scene, counter));
  }
}

TEST(GpuGrowth, EachCountIsJudgedOnItsOwn) {
  std::vector<Step> steps;
  for (int i = 0; i < 12; ++i) {
    const bool home = i % 2 == 0;
    Step s{home ? "demo" : "SimpleMain3", home ? 123u : 150u};
    if (home) {
      // i counts samples, not visits, and is even here: over six visits meshes go 40, 42, up to 50
      // and programs 6, 7, up to 11.
      s.meshes = 40 + static_cast<size_t>(i);  // meshes left behind at every return
      s.programs = 6 + i / 2;                  // a shader program made each time
    } else {
      // Here i is odd, so texts go 31, 33, up to 41.
      s.texts = 30 + static_cast<size_t>(i);  // texts that pile up in levels
    }
    steps.push_back(s);
  }
  const std::vector<std::string> grown = GpuGrowth(Samples(steps));
  EXPECT_TRUE(Names(grown, "demo", "meshes"));
  EXPECT_TRUE(Names(grown, "demo", "programs"));
  EXPECT_TRUE(Names(grown, "SimpleMain3", "texts"));
  EXPECT_FALSE(Names(grown, "demo", "textures"));
  EXPECT_FALSE(Names(grown, "demo", "texts"));
  EXPECT_FALSE(Names(grown, "SimpleMain3", "meshes"));
  EXPECT_FALSE(Names(grown, "SimpleMain3", "programs"));
  // An assert, because front() on an empty vector is undefined.
  ASSERT_FALSE(grown.empty());
  EXPECT_NE(grown.front().find("against at most"), std::string::npos)
      << "the line gives the figures: " << grown.front();
}

}  // namespace
