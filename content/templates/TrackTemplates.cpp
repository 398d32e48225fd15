#include "content/templates/TrackTemplates.h"

#include "content/templates/ModelKit.h"
#include "engine/core/Templates.h"
#include "shooting/levels/Level.h"

namespace content {

void RegisterTrackTemplates() {
  engine::Templates::Register(kWaveTemplate, [] {
    using engine::Vector3;
    engine::Entity* root = engine::Entity::Create("LevelBasic");
    auto* level = root->Add<Level>();
    level->Target = &kit::Holder(root, "Target", Vector3(0, 0, 4))->transform();
    level->Barrier = &kit::Holder(root, "Barrier", Vector3(0, 0, 1.5f))->transform();
    kit::Part(root, "Marker", kit::Shape::Cube, kit::Hex(0xFFC200), Vector3(0, 0.01f, 0), Vector3(5.6f, 0.02f, 0.2f));
    return root;
  });
}

}  // namespace content
