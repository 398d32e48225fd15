#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/backends/MeshPrograms.h"
#include "tests/backends/GlFixture.h"
#include "tests/backends/GlMode.h"

namespace {
namespace bk = engine::backends;

class MeshProgramsTest : public backends_test::GlFixture {};

// Every variant the renderer can ask for compiles and links as OpenGL 3.3 and as OpenGL ES 3
// (an ES context builds only its own), and each has a number of its own.
TEST_F(MeshProgramsTest, EveryVariantBuildsForOpenGl33AndOpenGlEs3) {
  std::vector<bk::GlProgram::Dialect> dialects = {bk::GlProgram::Dialect::Gles3};
  if (!backends_test::TestingEs()) dialects.push_back(bk::GlProgram::Dialect::Gl33);
  for (auto dialect : dialects) {
    bk::MeshPrograms programs(dialect);
    std::set<std::string> defines;
    for (int i = 0; i < bk::MeshVariant::kCount; ++i) {
      const bk::MeshVariant v = bk::MeshVariant::FromIndex(i);
      SCOPED_TRACE(v.Defines() + (dialect == bk::GlProgram::Dialect::Gl33 ? "330 core" : "300 es"));
      EXPECT_EQ(v.Index(), i);
      EXPECT_TRUE(defines.insert(v.Defines()).second);
      ASSERT_NE(programs.Get(v), nullptr) << programs.error();
      EXPECT_TRUE(programs.Built(v));
    }
    EXPECT_EQ(programs.builtCount(), bk::MeshVariant::kCount);
  }
}

// A variant's program is built once and kept: asking again gives the same program.
TEST_F(MeshProgramsTest, AVariantIsBuiltOnceAndKept) {
  bk::MeshPrograms programs(bk::FrameRenderer::ContextDialect());
  bk::MeshVariant plain;
  plain.lit = false;
  plain.textured = false;
  EXPECT_FALSE(programs.Built(plain));
  bk::MeshPrograms::Program* first = programs.Get(plain);
  ASSERT_NE(first, nullptr);
  const int live = bk::GlProgram::live();
  EXPECT_EQ(programs.Get(plain), first);
  EXPECT_EQ(bk::GlProgram::live(), live);
  EXPECT_EQ(programs.builtCount(), 1);
  // Uniforms the variant leaves out have no location; the ones it draws with do.
  EXPECT_GE(first->u.color, 0);
  EXPECT_EQ(first->u.lightDirection, -1);
  EXPECT_EQ(first->u.texture, -1);
}

}  // namespace
