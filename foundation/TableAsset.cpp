#include "foundation/TableAsset.h"

#include "engine/core/Assets.h"

namespace TableAsset {

bool Text(std::string_view path, std::string& text, std::string& error) {
  auto asset = engine::Assets::Load<engine::TextAsset>(path);
  if (!asset) {
    error = std::string(path) + ": the asset is missing";
    return false;
  }
  text = asset->text;
  return true;
}

}  // namespace TableAsset
