#include "content/templates/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"

namespace content {

namespace {
using engine::Vector3;
using kit::Shape;

// A standing disc facing the player (-z) with red and white rings on its front, on a post.
// The disc is dense so that it can be cut into pieces.
engine::Entity* BuildTarget(const std::string& name, float size, bool boss, int variant) {
  engine::Entity* root = engine::Entity::Create(name);
  root->SetTag(boss ? "Boss" : "Target");
  const float centre = 1.2f * size;
  kit::Part(root, "Post", Shape::Cylinder, kit::Hex(0x6B6F7A), Vector3(0, centre * 0.5f, 0.05f),
            Vector3(0.12f * size, centre * 0.5f, 0.12f * size));
  kit::Part(root, "Disc", Shape::Cylinder, kit::Hex(0xFFFFFF), Vector3(0, centre, 0), Vector3(size, 0.08f * size, size),
            Vector3(90, 0, 0), 3);
  const unsigned red = variant == 1 ? 0xFF4D4D : variant == 2 ? 0xE0393E : 0xFF5A4F;
  for (int ring = 0; ring < 4; ++ring) {
    const float r = size * (0.8f - 0.2f * static_cast<float>(ring));
    kit::Part(root, "Ring", Shape::Cylinder, kit::Hex(ring % 2 ? 0xFFFFFF : red),
              Vector3(0, centre, -0.045f * size - 0.002f * static_cast<float>(ring)), Vector3(r, 0.005f, r),
              Vector3(90, 0, 0));
  }
  kit::BoxCollider(root, Vector3(size, size, 0.2f * size), Vector3(0, centre, 0));
  if (boss) {
    engine::Entity* glow = kit::Part(root, "BOSS发光", Shape::Sphere, kit::Hex(0xFFC200, 0.35f),
                                     Vector3(0, centre, 0.1f), Vector3(size * 1.3f, size * 1.3f, 0.3f * size));
    glow->SetActive(false);
  }
  return root;
}
}  // namespace

void RegisterTargets() {
  const auto targets = TargetNames();
  for (size_t i = 0; i < targets.size(); ++i) {
    const std::string name = targets[i];
    const int variant = static_cast<int>(i);
    engine::Templates::Register(std::string(kTargetFolder) + "/" + name,
                                [name, variant] { return BuildTarget(name, 1.0f, false, variant); });
  }
  const auto bosses = BossTargetNames();
  for (size_t i = 0; i < bosses.size(); ++i) {
    const std::string name = bosses[i];
    const int variant = static_cast<int>(i);
    engine::Templates::Register(std::string(kBossTargetFolder) + "/" + name, [name, variant] {
      return BuildTarget(name, 1.6f + 0.1f * static_cast<float>(variant), true, variant);
    });
  }
}

}  // namespace content
