#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shooting/play/GunData.h"

// The sniper prototype's guns in the order of the models under its gun root, as a data asset
// kept by path ("Data/GunsCollection").
struct GunsCollection {
  static constexpr const char* kPath = "Data/GunsCollection";
  std::vector<GunData> allGuns;

  static void Register(std::string_view path, std::shared_ptr<const GunsCollection> collection);
  // Null when nothing is kept under the path.
  static std::shared_ptr<const GunsCollection> Load(std::string_view path);
};
