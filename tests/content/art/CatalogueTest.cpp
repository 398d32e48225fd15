// The picture catalogue: the one place content/ makes a texture or registers a picture, its start
// list (what the window uploads while the loading screen runs) and the look-up by name.
#include "content/art/Catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "tests/ExpectFaults.h"

namespace fs = std::filesystem;

namespace {

// Lines of content/ outside `allowed` (paths relative to the source root) that make a texture
// or register a picture or texture themselves.
std::vector<std::string> MakersOutside(const std::set<std::string>& allowed) {
  const fs::path root = ZARNOK_SOURCE_DIR;
  const std::regex maker(R"(make_shared<\s*(engine::)?Texture\s*>|\bengine::Texture\s*[({]\s*"|)"
                         R"(\b(Texture|Sprite)Registry::Register\b)");
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root / "content")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string path = fs::relative(entry.path(), root).generic_string();
    if (allowed.count(path)) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, maker)) out.push_back(path + ":" + std::to_string(n) + ": " + line);
  }
  return out;
}

TEST(Catalogue, NothingInContentButTheCatalogueMakesATextureOrRegistersAPicture) {
  EXPECT_EQ(MakersOutside({"content/art/Catalogue.cpp"}), std::vector<std::string>{});
  // The scan sees what it looks for: the catalogue itself makes and registers.
  EXPECT_GE(MakersOutside({}).size(), 3u);
}

TEST(Catalogue, TheStartListRegistersEachNameOnceAndTheLookUpGivesTheRegisteredPicture) {
  std::set<std::string> names;
  for (const content::CataloguePicture& picture : content::StartPictures())
    EXPECT_TRUE(names.insert(picture.name).second) << picture.name << " listed twice";
  ASSERT_GT(names.size(), 60u);
  content::RegisterStartPictures();
  for (const std::string& name : names) {
    const auto sprite = engine::SpriteRegistry::Get(name);
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_NE(sprite->texture(), nullptr) << name;
    // The window uploads registered textures: the start picture's own is registered with it.
    EXPECT_EQ(engine::TextureRegistry::Get(name), sprite->texture()) << name;
    EXPECT_EQ(sprite->name(), name);
    EXPECT_GT(sprite->texture()->width() * sprite->texture()->height(), 0) << name;
    EXPECT_EQ(content::PictureNamed(name), sprite) << name;
  }
  // Again: what is there stays (a window uploaded it already).
  const auto coin = engine::SpriteRegistry::Get("ComResources/Tips/Coin");
  content::RegisterStartPictures();
  EXPECT_EQ(engine::SpriteRegistry::Get("ComResources/Tips/Coin"), coin);
}

TEST(Catalogue, APictureDroppedFromTheRegistriesIsMadeAgainOnItsNextAskAndAnUnknownNameIsAFault) {
  const std::string name = "ComResources/UI/FormArrow";
  const auto first = content::PictureNamed(name);
  ASSERT_NE(first, nullptr);
  engine::SpriteRegistry::Remove(name);
  engine::TextureRegistry::Remove(name);
  const auto again = content::PictureNamed(name);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->texture()->pixels(), first->texture()->pixels()) << "the same painter paints the same picture";
  EXPECT_EQ(engine::SpriteRegistry::Get(name), again);
  const ExpectFaults unknown({"no start picture \"ComResources/UI/NoSuchPicture\""});
  EXPECT_EQ(content::PictureNamed("ComResources/UI/NoSuchPicture"), nullptr);
}

TEST(Catalogue, ARecipeMakesItsSizeBorderAndPainterIntoAFreshPicture) {
  int painted = 0;
  const content::PictureRecipe recipe{"Test/Catalogue/Fresh", 6, 4,
                                      [&painted](engine::Texture& t) {
                                        ++painted;
                                        t.SetPixel(1, 2, engine::Color(1, 0, 0, 1));
                                      },
                                      2};
  const auto a = content::MakePicture(recipe), b = content::MakePicture(recipe);
  EXPECT_NE(a, b);
  EXPECT_EQ(engine::SpriteRegistry::Get(recipe.name), nullptr) << "a fresh picture is registered nowhere";
  EXPECT_EQ(painted, 0) << "painted when its pixels are first read";
  EXPECT_EQ(a->size(), engine::Vector2(6, 4));
  EXPECT_EQ(a->border(), engine::Vector4(2, 2, 2, 2));
  EXPECT_EQ(a->texture()->GetPixel(1, 2), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(painted, 1);
  const auto registered = content::Registered(recipe);
  EXPECT_EQ(content::Registered(recipe), registered);
  EXPECT_EQ(engine::TextureRegistry::Get(recipe.name), registered->texture());
  engine::SpriteRegistry::Remove(recipe.name);
  engine::TextureRegistry::Remove(recipe.name);
}

}  // namespace
