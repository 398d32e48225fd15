#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"

namespace content {

namespace {
using engine::Vector3;

// A wave object on the track: the holders its target and barrier are attached under, and a
// marker on the road where the wave stands.
engine::Entity* BuildLevelPiece(const std::string& path) {
  const std::string id = path.substr(path.find('/') + 1);
  engine::Entity* root = engine::Entity::Create(id);
  models::Holder(root, "Target", Vector3(0, 0, 4));
  models::Holder(root, "Barrier", Vector3(0, 0, 1.5f));
  models::Part(root, "Marker", models::Shape::Cube, Hex(0xFFC200), Vector3(0, 0.01f, 0), Vector3(5.6f, 0.02f, 0.2f));
  return root;
}
}  // namespace

void RegisterLevelPieces() {
  for (const std::string& path : LevelPiecePaths())
    engine::Templates::Register(path, [path] { return BuildLevelPiece(path); });
}

}  // namespace content
