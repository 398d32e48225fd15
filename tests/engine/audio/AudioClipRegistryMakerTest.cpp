/*
 * Checks that a clip registered as a maker function is known by path at once, but built only on
 * the first Get and then shared by later ones.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClipRegistry.h"

namespace {

TEST(AudioClipRegistryMaker, MakesTheClipOnceOnFirstUse) {
  int made = 0;
  engine::AudioClipRegistry::RegisterMaker("Test/Lazy", [&made] {
    ++made;
    return std::make_shared<engine::AudioClip>("Lazy", std::vector<float>(100, 0.0f), 44100, 1);
  });
  EXPECT_TRUE(engine::AudioClipRegistry::Contains("Test/Lazy"));
  EXPECT_EQ(made, 0);
  auto first = engine::AudioClipRegistry::Get("Test/Lazy");
  auto second = engine::AudioClipRegistry::Get("Test/Lazy");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(engine::AudioClipRegistry::PathsIn("Test"), std::vector<std::string>{"Test/Lazy"});
  // The maker holds a reference to the local counter, so its entry is removed before the test
  // returns.
  engine::AudioClipRegistry::Remove("Test/Lazy");
}

}  // namespace
