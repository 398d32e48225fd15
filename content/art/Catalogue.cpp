/*
 * Turns picture recipes into textures and sprites and keeps one shared sprite per path in the
 * engine's registries. RegisterStartPictures and PictureNamed both go through Registered, so
 * whichever asks first makes the picture and the other finds it there. MakeTexture and MakePicture
 * bypass the registries.
 */
#include "content/art/Catalogue.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace content {

std::shared_ptr<engine::Texture> MakeTexture(const PictureRecipe& recipe) {
  return std::make_shared<engine::Texture>(recipe.name, recipe.width, recipe.height, recipe.paint);
}

std::shared_ptr<engine::Sprite> MakePicture(const PictureRecipe& recipe) {
  auto sprite = std::make_shared<engine::Sprite>(recipe.name, MakeTexture(recipe));
  if (recipe.border > 0) sprite->SetBorder({recipe.border, recipe.border, recipe.border, recipe.border});
  return sprite;
}

std::shared_ptr<engine::Sprite> Registered(const std::string& path,
                                           const std::function<std::shared_ptr<engine::Sprite>()>& make) {
  if (auto known = engine::SpriteRegistry::Get(path)) return known;
  auto sprite = make();
  // A maker that gives nothing leaves the path unregistered, so the next call tries again.
  if (!sprite) return sprite;
  if (sprite->texture()) engine::TextureRegistry::Register(path, sprite->texture());
  engine::SpriteRegistry::Register(path, sprite);
  return sprite;
}

void RegisterStartPictures() {
  for (const CataloguePicture& picture : StartPictures()) Registered(picture.name, picture.make);
}

std::shared_ptr<engine::Sprite> PictureNamed(const std::string& name) {
  // Built on the first call. It points into the list StartPictures returns, so that list must not
  // change afterwards; of two equal names the first counts.
  static const std::map<std::string, const CataloguePicture*> byName = [] {
    std::map<std::string, const CataloguePicture*> out;
    for (const CataloguePicture& picture : StartPictures()) out.emplace(picture.name, &picture);
    return out;
  }();
  const auto found = byName.find(name);
  if (found == byName.end()) {
    engine::Log::Error("no start picture \"" + name + "\" in the catalogue");
    return nullptr;
  }
  return Registered(name, found->second->make);
}

}  // namespace content
