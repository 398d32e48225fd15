// A 3D model on a canvas: fitted into its rectangle at every turn, in the model's own colours.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/MeshImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class MeshImageTest : public UiFixture {
 protected:
  MeshImageTest() {
    model = Entity::Create("Model");
    Entity* part = Entity::Create("Bar", &model->transform());
    part->transform().SetLocalScale({0.2f, 0.3f, 2.0f});
    part->Add<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube(0));
    material = std::make_shared<engine::Material>("Standard", "Green");
    material->SetColor(engine::Color(0, 1, 0, 1));
    part->Add<engine::MeshRenderer>()->SetSharedMaterial(material);
    Entity* e = UiFixture::Rect("Picture", canvasEntity, {540, 960}, {400, 200}, false);
    image = e->Add<MeshImage>();
    image->SetModel(model);
  }
  // The mesh's corners' box, in the rectangle's local space.
  engine::ui::Rect Box() const {
    const UiMesh& m = image->mesh();
    Vector2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : m.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  Entity* model = nullptr;
  std::shared_ptr<engine::Material> material;
  MeshImage* image = nullptr;
};

TEST_F(MeshImageTest, StaysInsideItsRectangleWhateverTheTurnAndTurnsOnItsOwn) {
  const engine::ui::Rect r = image->uiTransform()->rect();
  float widest = 0;
  for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 270.0f}) {
    image->SetYaw(yaw);
    ASSERT_FALSE(image->mesh().indices.empty()) << yaw;
    const engine::ui::Rect b = Box();
    EXPECT_GE(b.x, r.x - 0.01f) << yaw;
    EXPECT_LE(b.x + b.width, r.x + r.width + 0.01f) << yaw;
    EXPECT_GE(b.y, r.y - 0.01f) << yaw;
    EXPECT_LE(b.y + b.height, r.y + r.height + 0.01f) << yaw;
    widest = std::max(widest, b.width);
  }
  // Side on, the long bar spans most of the rectangle's width.
  image->SetYaw(90);
  EXPECT_GT(Box().width, r.width * 0.9f);
  EXPECT_GT(widest, r.width * 0.9f);
  // With a turn speed, each frame turns it by the frame's time.
  image->turnSpeed = 90;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(image->yaw(), 135, 0.5f);
}

TEST_F(MeshImageTest, ShowsTheModelsColoursAndTheirChanges) {
  ASSERT_FALSE(image->mesh().vertices.empty());
  for (const UiVertex& v : image->mesh().vertices) EXPECT_GT(v.color.g, 0.4f);
  // Turned black (a locked gun) and refreshed: black.
  material->SetColor(engine::Color(0, 0, 0, 1));
  image->Refresh();
  for (const UiVertex& v : image->mesh().vertices) EXPECT_EQ(v.color.g, 0.0f);
  // No model: nothing drawn.
  image->SetModel(nullptr);
  EXPECT_TRUE(image->mesh().indices.empty());
}

}  // namespace
}  // namespace uitest
