#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Entity;
}

// An authoring tool, never placed by the game: when its object first becomes active it copies
// each template of its list under itself and makes every copy breakable of its kind (the
// highlighter and `BreakableItem` on the copy; the material, a triangle collider, `ShatterTool`,
// the tag and the cut count on the copy's first child). A copy whose first child holds no mesh
// is a group of pieces (our barriers and gem clusters): each child piece is prepared so.
// What a copy already has is kept.
class BreakableObjectInitializer : public engine::Component {
 public:
  enum class Type : int { Barrier = 0, Target = 1, Diamond = 2 };

  // Template paths, in order.
  std::vector<std::string> templates;
  std::shared_ptr<engine::Material> defaultMaterial;
  Type type = Type::Barrier;
  // The prepared copies, one per template found.
  std::vector<engine::Ref<engine::Entity>> instances;
  // For each copy, what it lacked and was given.
  std::vector<std::vector<std::string>> added;
  // Templates left out: not registered, or with no child mesh to cut.
  std::vector<std::string> skipped;

  BreakableObjectInitializer() = default;
  BreakableObjectInitializer(const BreakableObjectInitializer& other);

  void OnCreate() override;

  static constexpr int kTargetCuts = 6;
  static constexpr int kBarrierCuts = 5;
  static const char* TagOf(Type type);
  // The objects of a copy that break: the copy itself, or else its child pieces; none when no
  // first child holds a mesh.
  static std::vector<engine::Entity*> Pieces(const engine::Entity& copy);

 private:
  bool Prepare(engine::Entity& copy, std::vector<std::string>& given) const;
  void PreparePiece(engine::Entity& piece, std::vector<std::string>& given) const;
};
