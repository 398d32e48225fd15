#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/mesh/Hull.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "shooting/levels/Plane.h"

// Cuts its object's mesh into pieces ahead of time and blasts them when the object breaks.
//
// The pre-cut (Shatter(point), when a wave is built) leaves the object whole and visible and
// makes hidden pieces: copies of the object, each with one closed piece of the mesh, a collider
// fitted to it, on the "Ignore Raycast" layer. A "Target" gets a two-stage cut (two nearly
// vertical planes, then 3 or 4 planes through each slice) that gives even, fan-like shards; any
// other object one cut by `cuts` random planes. The break (AddForceToNewObjs) only hides the
// object, shows the pieces where it stands and pushes them apart. Pieces of 40 vertices or
// fewer are dropped (their slot stays empty). Pieces are kept and reused; they are destroyed
// with the object that made them.
class ShatterTool : public engine::Component {
 public:
  enum class HullType { Fast = 0, Legacy = 1 };
  static constexpr size_t kMinPieceVertices = 40;
  static constexpr float kPieceMass = 1.0f;
  static constexpr float kPieceAngularDrag = 2.5f;

  float force = 250;
  float upwardsModifier = 3;
  engine::physics::ForceMode _forceMode = engine::physics::ForceMode::Impulse;
  engine::Vector3 explosionOffset{0, 0, 0};
  float explosionRange = 3;
  int generation = 1;
  int generationLimit = 3;
  int cuts = 2;
  bool fillCut = true;
  bool sendPreSplitMessage = false;
  // Both kinds are the engine's one hull (closed pieces either way).
  HullType internalHullType = HullType::Fast;
  bool isIntact = true;
  // Shared with copies until a cut gives a copy its own piece.
  std::shared_ptr<const engine::mesh::Hull> hull;
  engine::Vector3 center{0, 0, 0};
  bool _isTarget = false;
  bool isInit = false;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::physics::ColliderMesh> meshCollider;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  // The hidden pieces of the last pre-cut (empty slots for dropped pieces).
  std::vector<engine::Ref<engine::Entity>> allSmallObjs;

  ShatterTool() = default;
  // A copy shares the hull and owns no pieces.
  ShatterTool(const ShatterTool& other);

  bool IsFirstGeneration() const { return generation == 1; }
  bool IsLastGeneration() const { return generation >= generationLimit; }
  int Generation() const { return generation; }
  void SetGeneration(int value) { generation = std::max(value, 1); }
  int GenerationLimit() const { return generationLimit; }
  void SetGenerationLimit(int value) { generationLimit = std::max(value, 1); }
  int Cuts() const { return cuts; }
  void SetCuts(int value) { cuts = std::max(value, 1); }
  bool FillCut() const { return fillCut; }
  void SetFillCut(bool value) { fillCut = value; }
  bool SendPreSplitMessage() const { return sendPreSplitMessage; }
  void SetSendPreSplitMessage(bool value) { sendPreSplitMessage = value; }
  HullType InternalHullType() const { return internalHullType; }
  void SetInternalHullType(HullType value) { internalHullType = value; }

  // The pre-cut around a world point.
  void Shatter(const engine::Vector3& point);
  // A cut by `count` planes through the centre; a repeat is a target's first stage.
  void Shatter(bool isRepeat, int count);
  // Cuts by world planes and makes the pieces.
  void Split(const std::vector<Plane>& planes, bool isRepeat);
  // The break: hides the object, shows the pieces where it stands and blasts them.
  void AddForceToNewObjs();

  // Per-tag parameters, the hull of the mesh (made once) and the centre.
  void Init();
  // World centre of the object's renderer bounds.
  void CalculateCenter();
  std::vector<Plane> ConvertPlanesToLocalspace(const std::vector<Plane>& planes) const;
  std::vector<engine::mesh::Hull> CreateNewHulls(const std::vector<Plane>& localPlanes) const;
  std::vector<engine::Ref<engine::Entity>> CreateNewGameObjects(std::vector<engine::mesh::Hull> hulls);

  void OnDestroyed() override;

 private:
  void ApplyTagParameters();
  void FirstStage(const std::vector<engine::Ref<engine::Entity>>& slices);

  bool slicing_ = false;  // making a target's first-stage slices
};
