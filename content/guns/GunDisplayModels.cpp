#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/guns/GunAssets.h"
#include "content/models/ModelKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {
using engine::Vector3;

// Barrel to the right and a little away: the display's turn starts from the gun's side.
constexpr float kPoseYaw = 75.0f;

// The parts of a gun model baked into one mesh, turned by `pose`, each part's colour in its
// vertices: the display draws one mesh a gun.
std::shared_ptr<engine::Mesh> BakedGun(const engine::Entity& gun, const engine::Matrix4& pose,
                                       const std::string& name) {
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Color> colours;
  std::vector<uint32_t> triangles;
  const engine::Matrix4 toGun = pose * gun.transform().worldToLocal();
  for (const engine::MeshRenderer* part : gun.GetAllInChildren<engine::MeshRenderer>(true)) {
    const auto* filter = part->entity().Get<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh>& mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) continue;
    const auto material = part->sharedMaterial();
    const engine::Color colour = material ? material->color() : engine::Color::White();
    const engine::Matrix4 m = toGun * part->transform().localToWorld();
    // Normals go through the inverse transpose: the parts are scaled unevenly.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto& pv = mesh->vertices();
    const auto& pn = mesh->normals();
    for (size_t i = 0; i < pv.size(); ++i) {
      vertices.push_back(Vector3(m * engine::Vector4(pv[i], 1.0f)));
      normals.push_back(i < pn.size() ? glm::normalize(n * pn[i]) : Vector3(0, 1, 0));
      const engine::Color c = i < mesh->colors().size() ? mesh->colors()[i] : engine::Color::White();
      colours.push_back({c.r * colour.r, c.g * colour.g, c.b * colour.b, c.a * colour.a});
    }
    for (uint32_t index : mesh->AllTriangles()) triangles.push_back(base + index);
  }
  return models::MeshFrom(name, std::move(vertices), std::move(normals), std::move(colours), std::move(triangles));
}

// A display model: the gun without arms in one mesh, centred on its root so it turns in place,
// scaled so that its turning span is kGunDisplaySpan and its height at most kGunDisplayHeight.
engine::Entity* BuildDisplayModel(int level) {
  const std::string name = std::to_string(level);
  const engine::Entity* gun = engine::Templates::Get(std::string(kGunsNoArmsFolder) + "/" + name);
  engine::Entity* root = engine::Entity::Create(name);
  if (!gun) return root;
  const engine::Matrix4 pose = glm::mat4_cast(engine::math::FromEuler(Vector3(0, kPoseYaw, 0)));
  const auto mesh = BakedGun(*gun, pose, std::string(kGunDisplayFolder) + "/" + name);
  const engine::Bounds& bounds = mesh->bounds();
  const Vector3 size = bounds.size();
  const float span = std::max(std::hypot(size.x, size.z), 1e-3f);
  const float scale = std::min(kGunDisplaySpan / span, kGunDisplayHeight / std::max(size.y, 1e-3f));
  root->transform().SetLocalScale(Vector3(scale));
  engine::Entity* model = models::Holder(root, "Model", -bounds.center);
  model->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
  model->Add<engine::MeshRenderer>()->SetSharedMaterial(models::FlatMaterial(engine::Color::White()));
  return root;
}

}  // namespace

void RegisterGunDisplayModels() {
  for (int level = 1; level <= kGunCount; ++level)
    engine::Templates::Register(std::string(kGunDisplayFolder) + "/" + std::to_string(level),
                                [level] { return BuildDisplayModel(level); });
}

}  // namespace content
