#pragma once
// Reading a generated picture at a few named pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content_test {

struct Probe {
  const char* what;
  int x, y;  // pixels, row 0 at the bottom
  engine::Color expected;
};

inline void ExpectPixels(const std::shared_ptr<engine::Sprite>& sprite, const std::vector<Probe>& probes) {
  ASSERT_TRUE(sprite && sprite->texture());
  const engine::Texture& t = *sprite->texture();
  for (const Probe& p : probes) {
    const engine::Color c = t.GetPixel(p.x, p.y);
    EXPECT_NEAR(c.a, p.expected.a, 0.01f) << p.what;
    if (p.expected.a == 0) continue;  // a clear pixel's colour is never seen
    EXPECT_NEAR(c.r, p.expected.r, 0.01f) << p.what;
    EXPECT_NEAR(c.g, p.expected.g, 0.01f) << p.what;
    EXPECT_NEAR(c.b, p.expected.b, 0.01f) << p.what;
  }
}

}  // namespace content_test
