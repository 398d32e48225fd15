#pragma once

#include <vector>

#include "foundation/GunItemsCollection.h"

namespace SimpleShooting {

// A data asset of gun items; nothing reads it.
struct GunItemInfo {
  std::vector<GunItem> guns;
};

}  // namespace SimpleShooting
