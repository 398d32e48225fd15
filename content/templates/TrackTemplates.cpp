/*
 * Registers the builder of the wave object, which creates the entity, adds its Level and points
 * that Level at the two holders made beneath it.
 */
#include "content/templates/TrackTemplates.h"

#include "content/models/ModelKit.h"
#include "engine/core/Templates.h"
#include "shooting/levels/Level.h"

namespace content {

void RegisterTrackTemplates() {
  engine::Templates::Register(kWaveTemplate, [] {
    using engine::Vector3;
    engine::Entity* root = engine::Entity::Create("LevelBasic");
    auto* level = root->Add<Level>();
    level->Target = &models::Holder(root, "Target", Vector3(0, 0, 4))->transform();
    level->Barrier = &models::Holder(root, "Barrier", Vector3(0, 0, 1.5f))->transform();
    // Raised by half its 0.02 height, so a cube centred on its position rests on the road at y =
    // 0.
    models::Part(root, "Marker", models::Shape::Cube, Hex(0xFFC200), Vector3(0, 0.01f, 0), Vector3(5.6f, 0.02f, 0.2f));
    return root;
  });
}

}  // namespace content
