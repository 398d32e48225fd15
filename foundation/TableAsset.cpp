#include "foundation/TableAsset.h"

#include <utility>

#include "engine/core/Assets.h"

namespace TableAsset {

bool Text(std::string_view path, std::string& text, std::string& error) {
  auto asset = engine::Assets::Load<engine::TextAsset>(path);
  if (!asset) {
    error = std::string(path) + ": the asset is missing";
    return false;
  }
  // A text asset no one else holds is handed over, not copied (the level table is 400 KB).
  if (asset.use_count() == 1)
    text = std::move(asset->text);
  else
    text = asset->text;
  return true;
}

}  // namespace TableAsset
