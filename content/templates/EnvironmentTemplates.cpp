#include "content/art/Palette.h"
#include "content/templates/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"

namespace content {

namespace {
using engine::Vector3;
using kit::Shape;

constexpr float kSegmentLength = 20.0f;

// A 20 m stretch of grey-green road along +z with side rails, and props that vary by number.
engine::Entity* BuildEnvironment(const std::string& name, int variant, bool diamond) {
  engine::Entity* root = engine::Entity::Create(name);
  const float mid = kSegmentLength * 0.5f;
  kit::Part(root, "Road", Shape::Cube, kit::Hex(0x5E7A62), Vector3(0, -0.05f, mid), Vector3(6, 0.1f, kSegmentLength));
  for (float side : {-1.0f, 1.0f}) {
    kit::Part(root, side < 0 ? "RailLeft" : "RailRight", Shape::Cube, kit::Hex(0xB8BCC8),
              Vector3(3.1f * side, 0.4f, mid), Vector3(0.15f, 0.15f, kSegmentLength));
    for (int post = 0; post < 5; ++post)
      kit::Part(root, "Post", Shape::Cube, kit::Hex(0x8A8F9C), Vector3(3.1f * side, 0.2f, 2.0f + 4.0f * post),
                Vector3(0.12f, 0.4f, 0.12f));
  }
  engine::Entity* props = kit::Holder(root, "Props");
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float z = 1.5f + 3.2f * static_cast<float>(i);
    const float x = side * (5.0f + static_cast<float>((i * 7 + variant * 3) % 4));
    if (diamond) {
      kit::Part(props, "Crystal", Shape::Sphere, kit::Hex(palette::kCyan), Vector3(x, 0.8f, z),
                Vector3(0.8f, 1.6f, 0.8f), Vector3(0, 45.0f * static_cast<float>(i), 0));
      continue;
    }
    switch ((i + variant) % 3) {
      case 0:  // a tree: a trunk and a round crown
        kit::Part(props, "Trunk", Shape::Cylinder, kit::Hex(0x7A5230), Vector3(x, 0.75f, z),
                  Vector3(0.3f, 0.75f, 0.3f));
        kit::Part(props, "Crown", Shape::Sphere, kit::Hex(0x3E9B4F), Vector3(x, 2.0f, z), Vector3(1.6f, 1.8f, 1.6f));
        break;
      case 1:  // a rock
        kit::Part(props, "Rock", Shape::Sphere, kit::Hex(0x8D8A86), Vector3(x, 0.3f, z), Vector3(1.4f, 0.6f, 1.1f));
        break;
      default:  // a building
        kit::Part(props, "Building", Shape::Cube, kit::Hex(variant % 2 ? 0xC9B79C : 0x9FB3C8),
                  Vector3(x * 1.3f, 1.5f + 0.5f * static_cast<float>(variant % 3), z),
                  Vector3(2.5f, 3.0f + static_cast<float>(variant % 3), 2.5f));
        break;
    }
  }
  return root;
}
}  // namespace

void RegisterEnvironments() {
  // Each scenery's look varies by its place in the list; the diamond scene has crystals.
  int variant = 0;
  for (const std::string& name : EnvironmentNames())
    engine::Templates::Register(std::string(kEnvironmentFolder) + "/" + name,
                                [name, variant = variant++, diamond = name == "Env_Diamond"] {
                                  return BuildEnvironment(name, variant, diamond);
                                });
}

}  // namespace content
