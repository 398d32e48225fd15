/*
 * Maps each mesh to the path of an entity using it, so that a list of meshes can be printed with
 * their holders. Now() takes the snapshot and Labels() reads it. The keys are plain addresses that
 * keep no mesh alive, so a snapshot should be used while its meshes still exist.
 */
#include "tools/soak/MeshOwners.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace soak {

MeshOwners MeshOwners::Now() {
  MeshOwners owners;
  auto own = [&owners](const engine::MeshFilter* filter) {
    // emplace keeps the first path for a mesh, so for one that is shared the template store,
    // walked first, wins over the later search.
    if (filter && filter->sharedMesh()) owners.path_.emplace(filter->sharedMesh().get(), filter->entity().Path());
  };
  if (engine::Scene* store = engine::Runtime::Get().templateScene())
    for (const engine::Entity* root : store->roots())
      for (const engine::MeshFilter* filter : root->GetAllInChildren<engine::MeshFilter>(true)) {
        own(filter);
        if (filter->sharedMesh()) owners.templated_.insert(filter->sharedMesh().get());
      }
  for (const engine::MeshFilter* filter : engine::FindAll<engine::MeshFilter>(true)) own(filter);
  return owners;
}

std::vector<std::string> MeshOwners::Labels(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes) const {
  std::vector<std::string> labels;
  for (const auto& mesh : meshes) {
    const auto owner = path_.find(mesh.get());
    labels.push_back((mesh->name().empty() ? "(unnamed)" : mesh->name()) + " (" +
                     (owner == path_.end() ? "held outside every entity" : owner->second) + ")");
  }
  std::sort(labels.begin(), labels.end());
  return labels;
}

}  // namespace soak
