#pragma once

#include <algorithm>
#include <cstdint>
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
//
// A pre-cut may leave its geometry for later (ShatterLater): every random draw the cut makes is
// taken at once, in the order Shatter takes them, so the game's one random sequence is the same
// whenever the pieces are made; FinishCut makes them from the object's pose at the plan. Anything
// that needs the pieces finishes the cut first: the break, the object shown (it can be hit from
// then on) and its reuse from the pool. A target shown makes only its slices (copies of it as it
// looks then, which its shards copy in turn); its shards follow in later parts or at the break.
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
  // A copy shares the hull and owns no pieces and no pending cut.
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
  // The same pre-cut with its planes drawn now and its pieces made by FinishCut.
  void ShatterLater(const engine::Vector3& point);
  bool HasPendingCut() const { return pending_ != nullptr; }
  // The frame whose count was current when the last pending cut was finished (0 for none).
  uint64_t CutFrame() const { return cutFrame_; }
  // Makes the pieces of a pending cut (nothing when none is pending); draws nothing at random.
  void FinishCut();
  // Makes the next part of a pending cut: a target's slices with the shards of the first, then
  // the shards of one more slice; any other cut a few splits of its planes, then a few of its
  // pieces, a part (by triangles and pieces, never by time). FinishCut is this until nothing is
  // pending.
  void ContinueCut();
  static constexpr size_t kPartTriangles = 2000;
  static constexpr size_t kPartPieces = 8;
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

  // Shown, so it can be hit: its pieces (a target's slices) are made before anything changes
  // its look.
  void OnEnabled() override;
  // A pending cut is dropped: nothing will show its pieces.
  void OnDestroyed() override;

 private:
  // Where the object stood when its cut was planned: pieces are made there, whenever that is.
  struct Pose {
    engine::Vector3 position{0, 0, 0};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
  };
  struct PendingCut {
    Pose pose;
    bool isRepeat = false;
    std::vector<Plane> localPlanes;  // a single cut's planes in the object's space
    // A target's first stage: its slices (cut at the plan, to know how many draw planes) and
    // the second-stage normals of each slice in size order.
    std::vector<engine::mesh::Hull> slices;
    std::vector<std::vector<engine::Vector3>> sliceNormals;
    // A single cut so far: the hulls after `plane` planes, the next plane's halves, the hull it
    // reached; then the pieces (slots as the hulls) and the next hull to make one of.
    std::vector<engine::mesh::Hull> hulls, next;
    size_t plane = 0, hullAt = 0;
    std::vector<engine::Ref<engine::Entity>> pieces;
    size_t pieceAt = 0;
    // Once its slices are made: them as made (empty slots kept), in size order, the next to cut.
    bool sliced = false;
    std::vector<engine::Ref<engine::Entity>> sliceObjects;
    std::vector<engine::Ref<engine::Entity>> bySize;
    size_t nextSlice = 0;
  };

  void ApplyTagParameters();
  // Split's checks, message and draws; the pieces are left to FinishCut.
  void PlanSplit(const std::vector<Plane>& planes, bool isRepeat);
  std::vector<engine::Ref<engine::Entity>> MakePieces(std::vector<engine::mesh::Hull> hulls, const Pose& pose);
  // The piece of hull `i` into slot `i` (none for a dropped one); the hull is moved into it.
  void MakePiece(engine::mesh::Hull& part, const Pose& pose, engine::Ref<engine::Entity>& slot);
  // One part of a pending cut; true when nothing of it is left.
  bool Advance(PendingCut& cut);
  bool AdvanceSingle(PendingCut& cut);
  void SortSlices(PendingCut& cut);
  void CutSlice(PendingCut& cut, size_t i);
  bool KeepsPiece(const engine::mesh::Hull& h) const;

  bool slicing_ = false;  // making a target's first-stage slices
  std::unique_ptr<PendingCut> pending_;
  uint64_t cutFrame_ = 0;
};
