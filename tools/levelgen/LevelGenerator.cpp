/*
 * Builds the level table from lists of template names and a seed, and writes it as JSON. Generate
 * checks the lists, draws the scene order, fills each level's waves, and then lets the moving
 * families replace some of the names. Base draws and moving draws come from separate random
 * streams. The order of draws is part of the result: adding, dropping or moving one changes what
 * later draws of that stream return.
 */
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // Uniform in [0, n).
  size_t Below(size_t n) {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The remainder needs n above 0, so Pick must be given a list with at least one entry.
    return static_cast<size_t>(z % n);
  }
  template <class T>
  const T& Pick(const std::vector<T>& list) {
    return list[Below(list.size())];
  }

 private:
  uint64_t state_;
};

std::vector<std::string> Numbered(const std::string& base, int count) {
  std::vector<std::string> out;
  // Numbers below 10 get a leading zero, so a count of 10 ends in 09, 10.
  for (int i = 1; i <= count; ++i) out.push_back(base + (i < 10 ? "0" : "") + std::to_string(i));
  return out;
}

// Scene numbers: level 1 plays scene 4, level 2 scene 27; blocks of 27 levels from level 27 on (the
// first block being levels 1..26) never repeat a scene within the block.
std::vector<int> SceneNumbers(Random& random) {
  // Slot 0 stays unused so that the level number is the index.
  std::vector<int> scenes(LevelGenerator::kLevels + 1, 0);
  std::vector<int> unused;
  auto refill = [&] {
    unused.clear();
    for (int s = 1; s <= LevelGenerator::kScenes; ++s) unused.push_back(s);
  };
  refill();
  for (int level = 1; level <= LevelGenerator::kLevels; ++level) {
    // Refills at levels 27, 54 and so on. Levels 1 to 26 use 26 of the 27 scenes and each later
    // block at most 27, so the list is never empty at a draw. A scene may still return just across
    // a block border.
    if (level % LevelGenerator::kScenes == 0) refill();
    int scene = 0;
    if (level == 1)
      scene = 4;
    else if (level == 2)
      scene = 27;
    else
      scene = unused[random.Below(unused.size())];
    // This also removes the fixed scenes of levels 1 and 2, which keeps them from being drawn
    // again before level 27.
    unused.erase(std::remove(unused.begin(), unused.end(), scene), unused.end());
    scenes[level] = scene;
  }
  return scenes;
}

// From kFirstMovingLevel on: MovingWaves(level) of the normal waves, at random, take a moving
// barrier each (no two the same), and a boss or gem wave takes a moving boss or moving gems one
// time in two.
void LayMovingFamilies(const LevelGenerator::Templates& t, Random& moves, Class::ListLevelData& row) {
  const int count = LevelGenerator::MovingWaves(row.Level);
  if (count == 0) return;
  std::vector<size_t> waves;
  // Leaves out the last wave, which is the boss or gem wave and is handled separately below.
  for (size_t w = 0; w + 1 < row.waveDatas.size(); ++w) waves.push_back(w);
  std::vector<std::string> left = t.moving;
  // Stops early when waves or names run out. The chosen wave and name are both erased, so no wave
  // is overwritten twice.
  for (int n = 0; n < count && !waves.empty() && !left.empty(); ++n) {
    const size_t at = moves.Below(waves.size());
    const size_t pick = moves.Below(left.size());
    row.waveDatas[waves[at]].BarrierName = left[pick];
    waves.erase(waves.begin() + static_cast<std::ptrdiff_t>(at));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  Class::waveData& last = row.waveDatas.back();
  // One draw serves both cases below, since Generate makes the last wave either a boss or a gem
  // wave. A boss changes only its target and keeps its barrier.
  const bool swap = moves.Below(2) == 1;
  if (last.isBoss && swap && !t.movingBosses.empty()) last.BossTargetName = moves.Pick(t.movingBosses);
  if (last.WaveType == GamEnum::WaveType::Diamond && swap && !t.movingPickUps.empty())
    last.BarrierName = moves.Pick(t.movingPickUps);
}

// The double nearest the float's shortest text, so 1.05f is written as 1.05.
double ShortestDouble(float f) {
  char buf[32];
  // Gives the fewest digits that read back as the same float; a direct cast of 1.05f to double
  // would print as 1.0499999523162842.
  auto result = std::to_chars(buf, buf + sizeof buf, f);
  return std::stod(std::string(buf, result.ptr));
}

}  // namespace

LevelGenerator::Templates LevelGenerator::ShippedTemplates() {
  Templates t;
  t.easy1 = Numbered("Barrier_Easy1_", 9);
  t.easy2 = Numbered("Barrier_Easy2_", 10);
  t.cube = Numbered("Barrier_Cube_", 8);
  t.notCube = Numbered("Barrier_Frame_", 8);
  t.diamond = Numbered("Diamond_", 4);
  t.targets = {"Target", "Target1", "Target2"};
  t.bossTargets = Numbered("BossTarget_", 3);
  t.moving = Numbered("Barrier_Swing_", 6);
  for (const auto& list : {Numbered("Barrier_Path_", 5), Numbered("Barrier_Fair_", 6)})
    t.moving.insert(t.moving.end(), list.begin(), list.end());
  t.movingPickUps = Numbered("PickUp_", 4);
  t.movingBosses = {"BossTarget_04", "BossTarget_05", "BossTarget_06"};
  return t;
}

int LevelGenerator::MovingWaves(int level) {
  if (level < kFirstMovingLevel) return 0;
  // Levels 6 to 30 get one, 31 to 55 two, 56 to 80 three, and 81 onwards four.
  return std::min(4, 1 + (level - kFirstMovingLevel) / 25);
}

Class::LevelData LevelGenerator::Generate(const Templates& t, uint64_t seed) {
  // Cube and other barriers together must number at least nine, because from level 3 on the nine
  // normal waves of a level each use up a different one. The moving lists may be empty; their
  // replacements are then skipped.
  if (t.easy1.empty() || t.easy2.empty() || t.cube.empty() || t.diamond.empty() || t.targets.empty() ||
      t.bossTargets.empty() || t.cube.size() + t.notCube.size() < kWaves - 1)
    throw std::invalid_argument("level generator: a template list is empty or too short");
  Random random(seed);
  // The moving families are drawn from a stream of their own, so every other draw of the table
  // stays what it was before they came.
  Random moves(seed ^ 0x6D6F76696E67ull);
  // Draws the scenes of all levels before any barrier, so these are the first numbers taken from
  // the base stream.
  std::vector<int> scenes = SceneNumbers(random);
  std::vector<std::string> normal = t.cube;
  normal.insert(normal.end(), t.notCube.begin(), t.notCube.end());

  Class::LevelData table;
  for (int level = 1; level <= kLevels; ++level) {
    Class::ListLevelData row;
    row.Level = level;
    row.sceneIndex = scenes[level];
    const int hp = 2 * level;
    // The integer division raises the speed by 0.05 every ten levels: level 25 gives 22 / 20 =
    // 1.1, and from level 60 it stays at 1.3.
    const float speed = static_cast<float>(std::min(20 + level / 10, 26)) / 20.0f;
    std::vector<std::string> left = normal;  // normal barriers not yet used in this level
    for (int w = 1; w <= kWaves; ++w) {
      Class::waveData wave;
      wave.wave = w;
      wave.speed = speed;
      wave.MaxHP = hp;
      const bool last = w == kWaves;
      // Levels 1, 2 and every odd level end with a boss; even levels from 4 on end with a gem
      // wave.
      const bool boss = last && (level <= 2 || level % 2 == 1);
      const bool diamond = last && !boss;
      if (level == 1) {
        // The first wave of level 1 is given no barrier; waves 2 to 10 take the names in order,
        // starting over if the list is shorter than nine.
        if (w > 1) wave.BarrierName = t.easy1[(w - 2) % t.easy1.size()];
      } else if (level == 2) {
        wave.BarrierName = t.easy2[(w - 1) % t.easy2.size()];
      } else if (diamond) {
        wave.BarrierName = random.Pick(t.diamond);
      } else if (boss) {
        wave.BarrierName = random.Pick(t.cube);
      } else {
        size_t i = random.Below(left.size());
        wave.BarrierName = left[i];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      }
      if (boss) {
        wave.WaveType = GamEnum::WaveType::Boss;
        wave.isBoss = true;
        // Twice the hit points of the level's other waves: at level 5, 20 against 10.
        wave.MaxHP = 4 * level;
        wave.BossTargetName = random.Pick(t.bossTargets);
      } else if (diamond) {
        wave.WaveType = GamEnum::WaveType::Diamond;
      } else {
        wave.WaveType = GamEnum::WaveType::Common;
        wave.TargteName = random.Pick(t.targets);
      }
      row.waveDatas.push_back(std::move(wave));
    }
    // Has to follow the wave loop, because it reads the finished last wave's type and overwrites
    // barrier and target names already drawn.
    LayMovingFamilies(t, moves, row);
    table.listLevelDatas.push_back(std::move(row));
  }
  return table;
}

std::string LevelGenerator::ToJson(const Class::LevelData& table) {
  using nlohmann::ordered_json;
  auto name = [](const std::string& s) { return s.empty() ? ordered_json(nullptr) : ordered_json(s); };
  ordered_json levels = ordered_json::array();
  for (const auto& level : table.listLevelDatas) {
    ordered_json waves = ordered_json::array();
    for (const auto& w : level.waveDatas) {
      // The ordered type keeps keys as they are inserted, so the order of these assignments is the
      // field order in the output; the plain json type would sort them.
      ordered_json j;
      j["WaveType"] = static_cast<int>(w.WaveType);
      j["wave"] = w.wave;
      j["TargteName"] = name(w.TargteName);
      j["BarrierName"] = name(w.BarrierName);
      j["BossTargetName"] = name(w.BossTargetName);
      j["isBoss"] = w.isBoss;
      j["MaxHP"] = w.MaxHP;
      j["speed"] = ShortestDouble(w.speed);
      waves.push_back(std::move(j));
    }
    ordered_json l;
    l["Level"] = level.Level;
    l["waveDatas"] = std::move(waves);
    l["sceneIndex"] = level.sceneIndex;
    levels.push_back(std::move(l));
  }
  ordered_json root;
  root["listLevelDatas"] = std::move(levels);
  return root.dump() + "\n";
}
