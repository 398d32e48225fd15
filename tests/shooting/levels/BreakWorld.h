#pragma once

// Breakable objects built by hand on a bare runtime with physics: a root carrying the breakable
// state and a dense mesh child carrying the shatter component, and checks on cut pieces.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/mesh/MeshData.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "foundation/EventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/Plane.h"
#include "shooting/levels/ShatterTool.h"

namespace break_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Notes each "PreSplit" its object receives: the object's name and the number of planes. Copies
// share the journal, so the pieces' own cuts are noted too.
class SplitJournal : public engine::Component {
 public:
  std::shared_ptr<std::vector<std::pair<std::string, size_t>>> cuts =
      std::make_shared<std::vector<std::pair<std::string, size_t>>>();
  std::shared_ptr<std::vector<engine::Ref<engine::Entity>>> cutters =
      std::make_shared<std::vector<engine::Ref<engine::Entity>>>();
  bool OnMessage(std::string_view name, const std::any& arg) override {
    if (name != "PreSplit") return false;
    cuts->emplace_back(entity().name(), std::any_cast<const std::vector<Plane>&>(arg).size());
    cutters->push_back(&entity());
    return true;
  }
};

// While it lives every random draw comes from a fixed sequence of its own, and is counted.
struct CountedDraws {
  int draws = 0;
  uint32_t state = 12345;
  CountedDraws() {
    engine::Random::SetSource([this] {
      ++draws;
      state = state * 1664525u + 1013904223u;
      return state;
    });
  }
  ~CountedDraws() { engine::Random::SetSource(nullptr); }
  CountedDraws(const CountedDraws&) = delete;
  CountedDraws& operator=(const CountedDraws&) = delete;
};

struct Breakable {
  engine::Entity* root = nullptr;
  engine::Entity* mesh = nullptr;
  BreakableItem* item = nullptr;
  ShatterTool* tool = nullptr;
};

class World {
 public:
  World() {
    GameGlobals::ResetAll();
    engine::physics::Install(rt);
    engine::tween::Install(rt);
  }
  ~World() {
    if (!rt.quitting()) rt.Quit();
    GameGlobals::ResetAll();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A root at `position` with a breakable item, and under it a mesh of `tag` with a renderer, a
  // (non-convex) mesh collider and a shatter component. The default mesh is a 1 m sphere of
  // 1,225 vertices.
  Breakable Make(const std::string& tag, const engine::Vector3& position = engine::Vector3(0, 1, 10),
                 std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Sphere(3)) {
    Breakable b;
    b.root = engine::Entity::Create("Breakable");
    b.root->transform().SetPosition(position);
    b.item = b.root->Add<BreakableItem>();
    b.mesh = engine::Entity::Create("Mesh", &b.root->transform());
    b.mesh->SetTag(tag);
    b.mesh->Add<engine::MeshFilter>()->SetSharedMesh(mesh);
    b.mesh->Add<engine::MeshRenderer>();
    b.mesh->Add<engine::physics::ColliderMesh>()->SetMesh(*mesh);
    b.tool = b.mesh->Add<ShatterTool>();
    return b;
  }

  void Frames(int n) { rt.StepFrames(n, kFrame); }

  engine::Runtime rt;
};

inline std::vector<engine::Entity*> Live(const std::vector<engine::Ref<engine::Entity>>& refs) {
  std::vector<engine::Entity*> out;
  for (const auto& r : refs)
    if (engine::Entity* e = r.Get()) out.push_back(e);
  return out;
}

// Closed: welded by position, every edge is used exactly once in each direction.
inline bool IsClosed(const engine::Mesh& mesh) {
  std::map<std::tuple<float, float, float>, int> weld;
  std::vector<int> id(mesh.vertices().size());
  for (size_t i = 0; i < id.size(); ++i) {
    const auto& p = mesh.vertices()[i];
    id[i] = weld.try_emplace({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}, static_cast<int>(weld.size())).first->second;
  }
  std::map<std::pair<int, int>, int> edges;
  const auto tris = mesh.AllTriangles();
  for (size_t t = 0; t + 2 < tris.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const int a = id[tris[t + static_cast<size_t>(k)]], b = id[tris[t + static_cast<size_t>((k + 1) % 3)]];
      if (a == b) return false;
      ++edges[{a, b}];
    }
  for (const auto& [edge, count] : edges) {
    if (count != 1) return false;
    const auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != 1) return false;
  }
  return !edges.empty();
}

inline double Volume(const engine::Mesh& mesh) {
  return engine::mesh::SignedVolume(engine::mesh::FromRenderMesh(mesh));
}

}  // namespace break_test
