#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shooting/levels/LevelData.h"

// Builds the normal-level table: 300 levels of 10 waves, drawn from the template names below with a
// fixed seed, so every run gives the same table.
class LevelGenerator {
 public:
  struct Templates {
    std::vector<std::string> easy1;        // level 1's barriers, in order
    std::vector<std::string> easy2;        // level 2's barriers, in order
    std::vector<std::string> cube;         // cube-shaped normal barriers (also the boss waves')
    std::vector<std::string> notCube;      // the other normal barriers
    std::vector<std::string> diamond;      // diamond-wave barriers
    std::vector<std::string> targets;      // normal targets
    std::vector<std::string> bossTargets;  // boss targets
    // From kFirstMovingLevel on: barriers of the moving families (swings, paths, fairground),
    // moving gem waves and moving bosses, laid over the draws above.
    std::vector<std::string> moving;
    std::vector<std::string> movingPickUps;
    std::vector<std::string> movingBosses;
  };

  static constexpr int kLevels = 300;
  static constexpr int kWaves = 10;
  static constexpr int kScenes = 27;
  static constexpr uint64_t kSeed = 20190101;
  // The first-run guide's level and the four after it keep their plain barriers.
  static constexpr int kFirstMovingLevel = 6;

  // How many of a level's nine normal waves carry a moving-family barrier: none before
  // kFirstMovingLevel, then one, one more every 25 levels, at most four.
  static int MovingWaves(int level);

  // The template names the shipped content provides (listed in assets/README.md).
  static Templates ShippedTemplates();

  static Class::LevelData Generate(const Templates& templates, uint64_t seed);
  // One line of compact JSON and a line end, fields in record order, empty names as null.
  static std::string ToJson(const Class::LevelData& table);
};
