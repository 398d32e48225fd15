#pragma once

#include <string>

// Where the save file lives: "<persistent data folder>/ComData/ComSave". The data folder is the
// running platform's (the --data-dir setting), read on each use so that every runtime of a test
// process can have its own.
class GetConst {
 public:
  static std::string SAVEDATA_DIRECTORY();
  static std::string SAVEDATA_FILENAME();
};
