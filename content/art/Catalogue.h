#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

// The one place content/ makes its pictures. A generated picture is a name, a size and a painter;
// the painters live in content/art beside this file. The pictures the game registers at start
// are listed here once: the window uploads every registered picture while the loading screen
// runs, so a picture of that list never goes up in a later frame.
namespace content {

// A generated picture: what it is called, how big it is and what paints it (into a clear picture
// of that size, when its pixels are first read: drawn or uploaded). `border` slices it that many
// pixels in from every side, so it stretches to any card.
struct PictureRecipe {
  std::string name;
  int width = 0;
  int height = 0;
  std::function<void(engine::Texture&)> paint;
  float border = 0;
};

// The picture of `recipe` as a texture, or as a new sprite over the whole of it: a copy of its own,
// registered nowhere.
std::shared_ptr<engine::Texture> MakeTexture(const PictureRecipe& recipe);
std::shared_ptr<engine::Sprite> MakePicture(const PictureRecipe& recipe);

// The sprite registered at `path`; the first call makes it with `make` and registers it and its
// picture. A picture registered when the game starts is uploaded by the window while the loading
// screen runs, not in the first frame of the scene that shows it.
std::shared_ptr<engine::Sprite> Registered(const std::string& path,
                                           const std::function<std::shared_ptr<engine::Sprite>()>& make);
inline std::shared_ptr<engine::Sprite> Registered(const PictureRecipe& recipe) {
  return Registered(recipe.name, [&] { return MakePicture(recipe); });
}

// The pictures registered at start, by name; each entry makes its picture (its size and painter
// are the maker's).
struct CataloguePicture {
  std::string name;
  std::function<std::shared_ptr<engine::Sprite>()> make;
};
const std::vector<CataloguePicture>& StartPictures();
// Registers every picture of StartPictures() not registered yet (a later call keeps those there).
void RegisterStartPictures();
// The start picture named `name`, registered on first ask; an unknown name is a fault and gives
// no sprite.
std::shared_ptr<engine::Sprite> PictureNamed(const std::string& name);

}  // namespace content
