#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Mesh;
}

namespace soak {

// Who holds each mesh at one moment: the entity whose filter draws it (a template's first, the
// same at every look, else one in the loaded scenes) and whether the template store holds it.
class MeshOwners {
 public:
  // Looks through the template store and every entity of the loaded scenes.
  static MeshOwners Now();
  bool Templated(const engine::Mesh* mesh) const { return templated_.count(mesh) > 0; }
  // "name (owner path)" of each mesh, sorted; one no entity holds says so.
  std::vector<std::string> Labels(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes) const;

 private:
  std::map<const engine::Mesh*, std::string> path_;
  std::set<const engine::Mesh*> templated_;
};

}  // namespace soak
