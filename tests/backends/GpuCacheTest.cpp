#include "engine/backends/GpuCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "tests/backends/GlFixture.h"

// The smaller mipmap levels are made on the CPU; every texel of the level above counts once.

namespace {
using engine::backends::GpuCache;

// One grey value per texel, row by row, as RGBA with the alpha channel its own ramp.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < values.size(); ++i) {
    const auto v = static_cast<uint8_t>(values[i]);
    rgba.insert(rgba.end(), {v, v, v, static_cast<uint8_t>(255 - i)});
  }
  return rgba;
}

std::vector<int> Channel(const std::vector<uint8_t>& rgba, int channel) {
  std::vector<int> out;
  for (size_t i = static_cast<size_t>(channel); i < rgba.size(); i += 4) out.push_back(rgba[i]);
  return out;
}

TEST(GpuCacheMipmaps, EachTexelIsTheMeanOfTheBlockItCovers) {
  const struct {
    const char* what;
    int width, height;
    std::vector<int> grey;
    std::vector<int> want;
  } cases[] = {
      {"2x2 to one texel, rounded to nearest", 2, 2, {0, 255, 255, 255}, {191}},
      {"4x2 to two texels, left and right blocks apart", 4, 2, {0, 0, 200, 200, 0, 0, 200, 100}, {0, 175}},
      {"3x1: the odd column joins the last block", 3, 1, {30, 60, 90}, {60}},
      {"5x2: two texels, the second of three columns", 5, 2, {10, 10, 40, 40, 100, 10, 10, 40, 40, 100}, {10, 60}},
      {"1x4: a column halves in height only", 1, 4, {0, 100, 200, 250}, {50, 225}},
      {"1x3: the odd row joins the block", 1, 3, {0, 30, 90}, {40}},
      {"2x1 to one texel", 2, 1, {1, 2}, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> half = GpuCache::HalfSize(Grey(c.grey), c.width, c.height);
    EXPECT_EQ(Channel(half, 0), c.want);
    EXPECT_EQ(Channel(half, 1), c.want);
    EXPECT_EQ(Channel(half, 2), c.want);
  }
}

TEST(GpuCacheMipmaps, AlphaIsAveragedLikeTheColours) {
  // Alpha 255, 254, 253, 252 (the ramp): the mean 253.5 rounds to 254.
  const std::vector<uint8_t> half = GpuCache::HalfSize(Grey({9, 9, 9, 9}), 2, 2);
  EXPECT_EQ(Channel(half, 3), std::vector<int>{254});
}

// A count that moved is told apart by the names of the meshes held: only those whose source is
// still alive, repeats kept, even before the frame's sweep has freed the rest.
class GpuCacheNames : public backends_test::GlFixture {};

TEST_F(GpuCacheNames, NamesTheLiveMeshesItHolds) {
  auto Named = [](const char* name) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
  };
  GpuCache cache;
  auto gun = Named("Gun"), barrel = Named("Barrel"), barrel2 = Named("Barrel"), gone = Named("Piece");
  for (const auto& m : {gun, barrel, barrel2, gone}) ASSERT_NE(cache.Mesh(m), nullptr);
  ASSERT_EQ(cache.Mesh(std::make_shared<engine::Mesh>("Empty")), nullptr) << "nothing to draw is not held";
  auto names = [&cache] {
    std::vector<std::string> out;
    for (const auto& mesh : cache.liveMeshes()) out.push_back(mesh->name());
    return out;
  };
  gone.reset();
  EXPECT_EQ(names(), (std::vector<std::string>{"Barrel", "Barrel", "Gun"}));
  cache.Sweep();
  EXPECT_EQ(cache.meshCount(), 3u);
  barrel.reset();
  EXPECT_EQ(names(), (std::vector<std::string>{"Barrel", "Gun"}));
  const auto live = cache.liveMeshes();
  EXPECT_TRUE(std::find(live.begin(), live.end(), barrel2) != live.end()) << "the very mesh, not a copy";
}

// A sub-mesh is faceted when each triangle carries its face's normal at all three corners:
// boxes and planes are, round meshes are not, nor is a flat triangle whose corners share a
// normal that leans off its face; one such triangle makes the whole sub-mesh per pixel.
TEST_F(GpuCacheNames, TellsFacetedSubMeshesFromRoundOnes) {
  auto leaning = std::make_shared<engine::Mesh>("Leaning");
  leaning->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  leaning->SetNormals({{0, 0.3f, 1}, {0, 0.3f, 1}, {0, 0.3f, 1}});
  leaning->SetTriangles({0, 1, 2});
  auto mixed = std::make_shared<engine::Mesh>(*engine::Primitives::Cube());
  mixed->SetSubMeshCount(2);
  mixed->SetTriangles(engine::Primitives::Cube()->triangles(0), 0);
  mixed->SetTriangles({0, 1, 6}, 1);  // corners of two faces
  const struct {
    const char* what;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<uint8_t> faceted;
  } cases[] = {{"cube", engine::Primitives::Cube(), {1}},
               {"quad", engine::Primitives::Quad(), {1}},
               {"sphere", engine::Primitives::Sphere(3), {0}},
               {"normal off its face", leaning, {0}},
               {"a cube and a stray triangle", mixed, {1, 0}}};
  GpuCache cache;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GpuCache::GpuMesh* gpu = cache.Mesh(c.mesh);
    ASSERT_NE(gpu, nullptr);
    EXPECT_EQ(gpu->faceted, c.faceted);
  }
}

// Each sub-mesh's draw names the vertices its indices reach, lowest to highest, so the driver
// need not scan for them: a range too narrow drops corners, so it is checked against the indices.
TEST_F(GpuCacheNames, SubMeshesKnowTheVerticesTheirIndicesReach) {
  auto mesh = std::make_shared<engine::Mesh>("Parts");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}});
  mesh->SetSubMeshCount(4);
  mesh->SetTriangles({3, 1, 4, 4, 5, 3}, 0);
  mesh->SetTriangles({2, 0, 1}, 1);
  mesh->SetTriangles({}, 2);
  mesh->SetTriangles({5, 9, 3}, 3);  // a bad index is drawn as vertex 0
  GpuCache cache;
  const GpuCache::GpuMesh* gpu = cache.Mesh(mesh);
  ASSERT_NE(gpu, nullptr);
  const std::vector<std::pair<GLuint, GLuint>> want = {{1, 5}, {0, 2}, {0, 0}, {0, 5}};
  EXPECT_EQ(gpu->ranges, want);
  ASSERT_EQ(gpu->subMeshes.size(), want.size());
}

}  // namespace
