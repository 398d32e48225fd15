/*
 * Clones each listed template under the component's object and adds the parts that let the clone
 * be shattered, recording what was added. Creation drives everything: a clone is split into
 * pieces, each piece is prepared, and a barrier then gets its score areas. A clone without pieces
 * is destroyed and its path goes to the skipped list. The lists of clones and of added parts grow
 * together, so one index serves both.
 */
#include "tools/breakables/BreakableObjectInitializer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/ShatterTool.h"

// A copy owns its own prepared parts: the list of copies made is not shared.
BreakableObjectInitializer::BreakableObjectInitializer(const BreakableObjectInitializer& other)
    : engine::Component(other), templates(other.templates), defaultMaterial(other.defaultMaterial), type(other.type) {}

const char* BreakableObjectInitializer::TagOf(Type type) {
  switch (type) {
    case Type::Target:
      return "Target";
    case Type::Diamond:
      return "Diamond";
    case Type::Barrier:
      break;
  }
  return "Barrier";
}

void BreakableObjectInitializer::OnCreate() {
  for (const std::string& path : templates) {
    const engine::Entity* original = engine::Templates::Get(path);
    if (!original) {
      engine::Log::Error("BreakableObjectInitializer: no template " + path);
      skipped.push_back(path);
      continue;
    }
    engine::Entity* copy = engine::Clone(*original, &transform());
    std::vector<std::string> given;
    // Prepare returns false before it changes anything, so a refused clone leaves no entry in
    // either list.
    if (!Prepare(*copy, given)) {
      engine::Log::Error("BreakableObjectInitializer: " + path + " has no child mesh to cut");
      skipped.push_back(path);
      engine::Destroy(copy);
      continue;
    }
    instances.emplace_back(copy);
    added.push_back(std::move(given));
  }
}

namespace {
// Only the first child counts: a mesh on a second child is not found. The result is null when the
// child, its filter or the mesh is missing.
engine::Entity* MeshChild(const engine::Entity& e) {
  engine::Transform* first = e.transform().childCount() > 0 ? e.transform().GetChild(0) : nullptr;
  const engine::MeshFilter* filter = first ? first->entity().Get<engine::MeshFilter>() : nullptr;
  return filter && filter->sharedMesh() ? &first->entity() : nullptr;
}

// Keeps the list free of repeats: three pieces that each lack a ShatterTool give one entry.
void Note(std::vector<std::string>& given, const std::string& part) {
  if (std::find(given.begin(), given.end(), part) == given.end()) given.push_back(part);
}
}  // namespace

std::vector<engine::Entity*> BreakableObjectInitializer::Pieces(const engine::Entity& copy) {
  // A mesh in the copy's first child makes the whole copy one piece, and its other children are
  // not looked at. Otherwise a child counts only if its own first child holds a mesh.
  if (MeshChild(copy)) return {const_cast<engine::Entity*>(&copy)};
  std::vector<engine::Entity*> pieces;
  for (size_t i = 0; i < copy.transform().childCount(); ++i) {
    engine::Entity& child = copy.transform().GetChild(i)->entity();
    if (MeshChild(child)) pieces.push_back(&child);
  }
  return pieces;
}

bool BreakableObjectInitializer::Prepare(engine::Entity& copy, std::vector<std::string>& given) const {
  const std::vector<engine::Entity*> pieces = Pieces(copy);
  if (pieces.empty()) return false;
  for (engine::Entity* piece : pieces) PreparePiece(*piece, given);
  if (type == Type::Barrier) {
    // The score areas a barrier copy needs, empty, under the copy.
    for (const auto& [name, tag] : {std::pair{"DoubleAwardArea", "Double"}, std::pair{"TrebleAwardArea", "Treble"}})
      if (!copy.transform().Child(name)) {
        // Made once per copy, not per piece. An empty area has no child, so a later call to Pieces
        // does not count it as a piece.
        engine::Entity::Create(name, &copy.transform())->SetTag(tag);
        Note(given, name);
      }
  }
  return true;
}

void BreakableObjectInitializer::PreparePiece(engine::Entity& piece, std::vector<std::string>& given) const {
  // The piece must come from Pieces, which guarantees the mesh child; the result is used without a
  // null check.
  engine::Entity& body = *MeshChild(piece);
  if (!piece.Get<engine::OutlineHighlighter>()) {
    piece.Add<engine::OutlineHighlighter>();
    Note(given, "OutlineHighlighter");
  }
  if (!piece.Get<BreakableItem>()) {
    piece.Add<BreakableItem>();
    Note(given, "BreakableItem");
  }
  if (defaultMaterial)
    if (auto* renderer = body.Get<engine::MeshRenderer>()) renderer->SetSharedMaterial(defaultMaterial);
  if (!body.Get<engine::physics::ColliderMesh>()) {
    const std::shared_ptr<engine::Mesh>& mesh = body.Get<engine::MeshFilter>()->sharedMesh();
    auto* collider = body.Add<engine::physics::ColliderMesh>();
    collider->SetMesh(std::make_shared<const engine::physics::MeshShape>(mesh->vertices(), mesh->AllTriangles()));
    collider->SetConvex(false);
    Note(given, "ColliderMesh");
  }
  ShatterTool* shatter = body.Get<ShatterTool>();
  if (!shatter) {
    shatter = body.Add<ShatterTool>();
    Note(given, "ShatterTool");
  }
  // Unlike the components above, the tag is set even if the body already had one. The cut count is
  // likewise set for targets (6) and barriers (5), while a diamond keeps the count its ShatterTool
  // holds.
  body.SetTag(TagOf(type));
  if (type == Type::Target) shatter->SetCuts(kTargetCuts);
  if (type == Type::Barrier) shatter->SetCuts(kBarrierCuts);
}
