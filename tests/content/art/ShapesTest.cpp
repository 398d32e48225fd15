// Registered pictures: made once, found by path, their pictures in the texture registry.
#include "content/art/Shapes.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderAssets.h"

namespace {

// The counter shows that the second call finds the sprite by its path and leaves the factory
// alone. The texture must be registered along with the sprite, under the same path.
TEST(Shapes, ARegisteredSpriteIsMadeOnceAndFoundByItsPath) {
  const std::string path = "Test/Shapes/Registered";
  int made = 0;
  auto make = [&] {
    ++made;
    return content::RoundedRect(path, 16, 4);
  };
  const auto first = content::Registered(path, make);
  const auto second = content::Registered(path, make);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(engine::SpriteRegistry::Get(path), first);
  EXPECT_EQ(engine::TextureRegistry::Get(path), first->texture());
}

// Only the sprite is registered beforehand, so a sprite alone is enough for the path to count as
// taken. The factory would build a different one, named Other.
TEST(Shapes, ASpriteAlreadyRegisteredAtThePathIsKept) {
  const std::string path = "Test/Shapes/Known";
  const auto known = content::RoundedRect(path, 8, 2);
  engine::SpriteRegistry::Register(path, known);
  const auto found = content::Registered(path, [] { return content::RoundedRect("Other", 8, 2); });
  EXPECT_EQ(found, known);
}

// A factory may return null: the caller gets the null back, and the path stays free in both
// registries.
TEST(Shapes, NothingMadeRegistersNothing) {
  const std::string path = "Test/Shapes/Nothing";
  EXPECT_FALSE(content::Registered(path, [] { return std::shared_ptr<engine::Sprite>(); }));
  EXPECT_FALSE(engine::SpriteRegistry::Get(path));
  EXPECT_FALSE(engine::TextureRegistry::Get(path));
}

}  // namespace
