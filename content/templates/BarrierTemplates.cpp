#include <algorithm>

#include "content/templates/ModelKit.h"
#include "content/templates/MotionTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"

namespace content {

namespace {
using engine::Vector3;
using kit::Shape;

enum class BarrierStyle { Box, Frame, Diamond };

// Yellow and black stripes across the front (-z) of a box of the given size.
void HazardStripes(engine::Entity* parent, const Vector3& centre, const Vector3& size) {
  const int stripes = std::max(2, static_cast<int>(size.x / 0.35f));
  const float width = size.x / static_cast<float>(stripes);
  for (int s = 0; s < stripes; ++s)
    kit::Part(parent, "Stripe", Shape::Cube, kit::Hex(s % 2 ? 0x222222 : 0xFFC200),
              Vector3(centre.x - size.x * 0.5f + width * (static_cast<float>(s) + 0.5f), centre.y,
                      centre.z - size.z * 0.5f - 0.01f),
              Vector3(width, size.y * 0.25f, 0.02f), Vector3(0, 0, 30));
}

// Grey metal boxes and frames, sized and placed by number so the family looks varied; diamond
// barriers are cyan octahedra.
engine::Entity* BuildBarrier(const std::string& name, BarrierStyle style, int variant) {
  engine::Entity* root = engine::Entity::Create(name);
  const float v = static_cast<float>(variant);
  if (style == BarrierStyle::Diamond) {
    root->SetTag("Diamond");
    for (int d = 0; d < 1 + variant % 3; ++d) {
      engine::Entity* gem =
          kit::Part(root, "DiamondPiece", Shape::Sphere, kit::Hex(0x3ED6FF),
                    Vector3(-0.8f * static_cast<float>(variant % 3) + 1.6f * static_cast<float>(d), 1.2f, 0),
                    Vector3(0.7f, 1.0f, 0.7f), Vector3(0, 45, 0));
      gem->SetTag("Diamond");
      kit::BoxCollider(gem, Vector3(1, 1, 1));
    }
    return root;
  }
  root->SetTag("Barrier");
  const engine::Color metal = kit::Hex(style == BarrierStyle::Frame ? 0x7D828E : 0x969AA5);
  if (style == BarrierStyle::Box) {
    const Vector3 size(1.2f + 0.25f * static_cast<float>(variant % 4), 1.0f + 0.2f * static_cast<float>(variant % 3),
                       0.8f);
    const Vector3 centre(-1.5f + 0.5f * static_cast<float>(variant % 7), size.y * 0.5f, 0);
    engine::Entity* box = kit::Part(root, "Box", Shape::Cube, metal, centre, size, Vector3(0), 2);
    box->SetTag("Barrier");
    kit::BoxCollider(box, Vector3(1, 1, 1));
    HazardStripes(root, centre, size);
  } else {
    // A frame: two posts and a beam, the opening at a height set by the number.
    const float width = 2.4f + 0.2f * (v - 1.0f);
    const float height = 1.8f + 0.15f * static_cast<float>(variant % 4);
    for (float side : {-0.5f, 0.5f}) {
      engine::Entity* post = kit::Part(root, "Post", Shape::Cube, metal, Vector3(side * width, height * 0.5f, 0),
                                       Vector3(0.25f, height, 0.25f));
      post->SetTag("Barrier");
      kit::BoxCollider(post, Vector3(1, 1, 1));
    }
    engine::Entity* beam =
        kit::Part(root, "Beam", Shape::Cube, metal, Vector3(0, height, 0), Vector3(width + 0.25f, 0.3f, 0.3f));
    beam->SetTag("Barrier");
    kit::BoxCollider(beam, Vector3(1, 1, 1));
    HazardStripes(root, Vector3(0, height, 0), Vector3(width, 0.3f, 0.3f));
  }
  return root;
}

void RegisterFamily(const char* folder, const std::vector<std::string>& names, BarrierStyle style) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    const int variant = static_cast<int>(i) + 1;
    engine::Templates::Register(std::string(folder) + "/" + name, [name, style, variant, folder] {
      engine::Entity* barrier = BuildBarrier(name, style, variant);
      AddBarrierMotion(*barrier, folder, variant);
      return barrier;
    });
  }
}
}  // namespace

void RegisterBarriers() {
  RegisterFamily(kEasy1Folder, Easy1BarrierNames(), BarrierStyle::Box);
  RegisterFamily(kEasy2Folder, Easy2BarrierNames(), BarrierStyle::Box);
  RegisterFamily(kCubeFolder, CubeBarrierNames(), BarrierStyle::Box);
  RegisterFamily(kNotCubeFolder, FrameBarrierNames(), BarrierStyle::Frame);
  RegisterFamily(kRallyFolder, RallyBarrierNames(), BarrierStyle::Frame);
  RegisterFamily(kDiamondFolder, DiamondBarrierNames(), BarrierStyle::Diamond);
}

}  // namespace content
