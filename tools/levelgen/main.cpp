// Writes the normal-level table. Usage: levelgen [output-file]
#include <cstdio>
#include <fstream>

#include "tools/levelgen/LevelGenerator.h"

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "assets/AssetsBundle/LevelInfo.json";
  // The seed is a fixed constant, so no run-time input other than the output path reaches the
  // table.
  Class::LevelData table = LevelGenerator::Generate(LevelGenerator::ShippedTemplates(), LevelGenerator::kSeed);
  std::ofstream out(path, std::ios::binary);
  out << LevelGenerator::ToJson(table);
  // One check after the write covers a failed open too: a stream that did not open stays failed
  // through the insertion.
  if (!out) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", path);
    return 1;
  }
  std::printf("levelgen: %zu levels written to %s\n", table.listLevelDatas.size(), path);
  return 0;
}
