#include "shooting/levels/ShatterTool.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshConvert.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ConvexHull.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"

namespace {
using engine::Vector3;

constexpr const char* kMainColor = "_MainColor";

template <class Interface>
const Interface* FindMapper(const engine::Entity& e) {
  for (const auto& c : e.components())
    if (const auto* m = dynamic_cast<const Interface*>(c.get())) return m;
  return nullptr;
}

// A piece's collision shape: its hull, from its positions alone. The mesh repeats a position
// for every normal and colour it carries, which the hull needs once; and a piece only ever
// collides as a convex body, so it needs no triangle tree.
std::shared_ptr<const engine::physics::MeshShape> PieceShape(const engine::Mesh& mesh, const Vector3& scale) {
  std::vector<Vector3> points = mesh.vertices();
  for (Vector3& p : points) p += Vector3(0.0f);  // -0 and +0 weld
  auto shape = std::make_shared<const engine::physics::MeshShape>(engine::physics::WeldPositions(points),
                                                                  std::vector<uint32_t>{});
  shape->PrepareBody(scale);  // the body it gets at the break
  return shape;
}

bool InArena() {
  const GameManager* manager = GameManager::instance.Get();
  return manager && manager->LevelType == GamEnum::eLevelType::Arena;
}
}  // namespace

ShatterTool::ShatterTool(const ShatterTool& other)
    : Component(other),
      force(other.force),
      upwardsModifier(other.upwardsModifier),
      _forceMode(other._forceMode),
      explosionOffset(other.explosionOffset),
      explosionRange(other.explosionRange),
      generation(other.generation),
      generationLimit(other.generationLimit),
      cuts(other.cuts),
      fillCut(other.fillCut),
      sendPreSplitMessage(other.sendPreSplitMessage),
      internalHullType(other.internalHullType),
      isIntact(other.isIntact),
      hull(other.hull),
      center(other.center),
      _isTarget(other._isTarget),
      isInit(other.isInit),
      meshFilter(other.meshFilter),
      meshCollider(other.meshCollider),
      meshRenderer(other.meshRenderer) {}

void ShatterTool::ApplyTagParameters() {
  const std::string& tag = entity().tag();
  const auto set = [this](int c, float f, float up, const Vector3& offset, engine::physics::ForceMode mode) {
    SetCuts(c);
    force = f;
    upwardsModifier = up;
    explosionOffset = offset;
    _forceMode = mode;
  };
  using engine::physics::ForceMode;
  if (tag == "Target") {
    set(5, 3, 1, InArena() ? Vector3(0, 0.9f, 0) : Vector3(0, 0.7f, 0), ForceMode::Impulse);
    _isTarget = true;
  } else if (tag == "Boss") {
    set(5, 5.5f, 0.1f, Vector3(0, 0.5f, 0), ForceMode::Impulse);
  } else if (tag == "Barrier") {
    set(4, 3, 0.1f, Vector3(0), ForceMode::Impulse);
  } else if (tag == "Diamond") {
    set(4, 200, 0, Vector3(0), ForceMode::Force);
  }
}

void ShatterTool::Init() {
  _isTarget = false;
  ApplyTagParameters();
  meshFilter = entity().Get<engine::MeshFilter>();
  meshRenderer = entity().Get<engine::MeshRenderer>();
  meshCollider = entity().Get<engine::physics::ColliderMesh>();
  if (!hull) {
    if (engine::MeshFilter* filter = meshFilter.Get(); filter && filter->sharedMesh())
      hull = std::make_shared<const engine::mesh::Hull>(engine::mesh::FromRenderMesh(*filter->sharedMesh()));
    else
      engine::Log::Error("ShatterTool: " + entity().name() + " has no mesh to cut");
  }
  CalculateCenter();
  isInit = true;
}

void ShatterTool::CalculateCenter() {
  if (const engine::MeshRenderer* r = entity().Get<engine::MeshRenderer>()) center = r->bounds().center;
}

void ShatterTool::Shatter(const Vector3& point) {
  ShatterLater(point);
  FinishCut();
}

void ShatterTool::ShatterLater(const Vector3& point) {
  isInit = false;
  generation = -10;  // so that the generation limit never stops a pre-cut
  Init();
  if (_isTarget) {
    Init();
    std::vector<Plane> planes;
    for (int i = 0; i < 2; ++i) planes.emplace_back(Help::GetNormal(false), center);
    PlanSplit(planes, true);
    return;
  }
  if (generation < generationLimit) {
    ++generation;
    std::vector<Plane> planes;
    planes.reserve(static_cast<size_t>(cuts));
    for (int i = 0; i < cuts; ++i) planes.emplace_back(engine::Random::OnUnitSphere(), point);
    PlanSplit(planes, false);
  }
}

void ShatterTool::Shatter(bool isRepeat, int count) {
  Init();
  std::vector<Plane> planes;
  for (int i = 0; i < count; ++i) planes.emplace_back(Help::GetNormal(!isRepeat), center);
  Split(planes, isRepeat);
}

std::vector<Plane> ShatterTool::ConvertPlanesToLocalspace(const std::vector<Plane>& planes) const {
  const engine::Transform& t = transform();
  // Normals go by the inverse transpose of the world-to-local map: the local-to-world map transposed.
  const glm::mat3 normalMap = glm::transpose(glm::mat3(t.localToWorld()));
  std::vector<Plane> local;
  local.reserve(planes.size());
  for (const Plane& p : planes) {
    Vector3 n = normalMap * p.normal;
    const float len = glm::length(n);
    n = len > 0 ? n / len : Vector3(0, 1, 0);
    local.emplace_back(n, t.InverseTransformPoint(p.point));
  }
  return local;
}

std::vector<engine::mesh::Hull> ShatterTool::CreateNewHulls(const std::vector<Plane>& localPlanes) const {
  if (localPlanes.empty()) return {*hull};
  const auto* uvs = FindMapper<engine::mesh::UvMapper>(entity());
  const auto* colors = FindMapper<engine::mesh::ColorMapper>(entity());
  std::vector<engine::mesh::Hull> hulls;
  for (size_t k = 0; k < localPlanes.size(); ++k) {
    const Plane& plane = localPlanes[k];
    std::vector<engine::mesh::Hull> next;
    next.reserve(std::max<size_t>(hulls.size(), 1) * 2);
    const auto cut = [&](const engine::mesh::Hull& h) {
      engine::mesh::Hull::Halves halves = h.Split(plane.point, plane.normal, fillCut, uvs, colors);
      if (!halves.above.IsEmpty()) next.push_back(std::move(halves.above));
      if (!halves.below.IsEmpty()) next.push_back(std::move(halves.below));
    };
    if (k == 0)
      cut(*hull);  // the first plane cuts the shared hull itself, without a copy
    else
      for (const engine::mesh::Hull& h : hulls) cut(h);
    hulls = std::move(next);
  }
  return hulls;
}

bool ShatterTool::KeepsPiece(const engine::mesh::Hull& h) const {
  // A copy without a mesh filter, or with a piece too small to show, is not kept.
  return entity().Get<engine::MeshFilter>() && h.mesh().vertices.size() > kMinPieceVertices;
}

std::vector<engine::Ref<engine::Entity>> ShatterTool::CreateNewGameObjects(std::vector<engine::mesh::Hull> hulls) {
  return MakePieces(std::move(hulls), {transform().position(), transform().rotation(), transform().lossyScale()});
}

std::vector<engine::Ref<engine::Entity>> ShatterTool::MakePieces(std::vector<engine::mesh::Hull> hulls,
                                                                 const Pose& pose) {
  std::vector<engine::Ref<engine::Entity>> pieces(hulls.size());
  for (size_t i = 0; i < hulls.size(); ++i) MakePiece(hulls[i], pose, pieces[i]);
  return pieces;
}

void ShatterTool::MakePiece(engine::mesh::Hull& part, const Pose& pose, engine::Ref<engine::Entity>& slot) {
  if (!KeepsPiece(part)) return;
  engine::Entity* copy = engine::Clone(entity(), pose.position, pose.rotation);
  if (!copy) return;
  copy->transform().SetLocalScale(pose.scale);
  auto piece = std::make_shared<engine::Mesh>(entity().name() + " piece");
  // A target's first-stage slice is never drawn, only measured and cut again: its positions
  // (and so its bounds) are all it needs.
  if (slicing_)
    piece->SetVertices(part.mesh().vertices);
  else
    engine::mesh::ToRenderMesh(part.mesh(), *piece);
  auto* tool = copy->Get<ShatterTool>();
  tool->hull = std::make_shared<const engine::mesh::Hull>(std::move(part));
  copy->Get<engine::MeshFilter>()->SetMesh(piece);
  if (auto* box = copy->Get<engine::physics::ColliderBox>()) {
    box->SetCenter(piece->bounds().center);
    box->SetSize(piece->bounds().size());
  }
  // The piece collides as itself, with its shape built now rather than at the break (a
  // target's first-stage slice is cut again at once and needs none).
  if (auto* mc = copy->Get<engine::physics::ColliderMesh>(); mc && !slicing_) {
    mc->SetMesh(PieceShape(*piece, copy->transform().lossyScale()));
  }
  const engine::MeshRenderer* ownRenderer = entity().Get<engine::MeshRenderer>();
  if (auto* r = copy->Get<engine::MeshRenderer>(); r && ownRenderer) {
    const auto& own = ownRenderer->sharedMaterials();
    for (size_t m = 0; m < own.size(); ++m)
      if (own[m] && own[m]->HasProperty(kMainColor)) {
        const auto& mats = r->materials();
        if (m < mats.size() && mats[m]->HasProperty(kMainColor))
          mats[m]->SetColor(kMainColor, ownRenderer->ResolvedColor(kMainColor, static_cast<int>(m)));
      }
  }
  tool->CalculateCenter();
  copy->SetActive(false);
  copy->SetLayer(engine::Layers::kIgnoreRaycast);
  slot = copy;
}

void ShatterTool::Split(const std::vector<Plane>& planes, bool isRepeat) {
  PlanSplit(planes, isRepeat);
  FinishCut();
}

void ShatterTool::PlanSplit(const std::vector<Plane>& planes, bool isRepeat) {
  if (planes.empty() || !isIntact || !hull || hull->IsEmpty()) return;
  FinishCut();  // an earlier cut still pending is made first, as it was planned
  if (sendPreSplitMessage) entity().Notify("PreSplit", planes);
  auto cut = std::make_unique<PendingCut>();
  cut->pose = {transform().position(), transform().rotation(), transform().lossyScale()};
  cut->isRepeat = isRepeat;
  cut->localPlanes = ConvertPlanesToLocalspace(planes);
  if (isRepeat) {
    // How many planes the second stage draws depends on how many slices the first leaves, so
    // the first stage's hulls are made now; its slices and everything after them are not.
    cut->slices = CreateNewHulls(cut->localPlanes);
    const int n = static_cast<int>(std::count_if(cut->slices.begin(), cut->slices.end(),
                                                 [this](const engine::mesh::Hull& h) { return KeepsPiece(h); }));
    cut->sliceNormals.resize(static_cast<size_t>(n));
    // The smaller half of the slices get 3 planes, the larger half 4.
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3 + 2 * i / n; ++k)
        cut->sliceNormals[static_cast<size_t>(i)].push_back(Help::GetNormal(true));
  }
  pending_ = std::move(cut);
  --generation;
}

void ShatterTool::FinishCut() {
  while (pending_) ContinueCut();
}

void ShatterTool::ContinueCut() {
  if (!pending_) return;
  std::unique_ptr<PendingCut> cut = std::move(pending_);  // each part done once, also when re-entered
  cutFrame_ = engine::Time::frameCount();
  if (!Advance(*cut)) pending_ = std::move(cut);
}

bool ShatterTool::Advance(PendingCut& cut) {
  if (!cut.isRepeat) return AdvanceSingle(cut);
  if (!cut.sliced) {
    slicing_ = true;
    cut.sliceObjects = MakePieces(std::move(cut.slices), cut.pose);
    slicing_ = false;
    cut.sliced = true;
    SortSlices(cut);
  }
  if (cut.nextSlice < cut.bySize.size()) CutSlice(cut, cut.nextSlice++);
  if (cut.nextSlice < cut.bySize.size()) return false;
  for (auto it = cut.sliceObjects.rbegin(); it != cut.sliceObjects.rend(); ++it)
    if (engine::Entity* e = it->Get()) engine::DestroyNow(e);
  return true;
}

bool ShatterTool::AdvanceSingle(PendingCut& cut) {
  // The planes in turn, each splitting every hull the ones before it left (as CreateNewHulls).
  const auto* uvs = FindMapper<engine::mesh::UvMapper>(entity());
  const auto* colors = FindMapper<engine::mesh::ColorMapper>(entity());
  size_t triangles = 0;
  while (cut.plane < cut.localPlanes.size() && triangles < kPartTriangles) {
    const bool first = cut.plane == 0;
    if (first || cut.hullAt < cut.hulls.size()) {
      const engine::mesh::Hull& h = first ? *hull : cut.hulls[cut.hullAt++];
      const Plane& plane = cut.localPlanes[cut.plane];
      triangles += h.mesh().triangleCount();
      engine::mesh::Hull::Halves halves = h.Split(plane.point, plane.normal, fillCut, uvs, colors);
      if (!halves.above.IsEmpty()) cut.next.push_back(std::move(halves.above));
      if (!halves.below.IsEmpty()) cut.next.push_back(std::move(halves.below));
    }
    if (first || cut.hullAt >= cut.hulls.size()) {
      cut.hulls = std::move(cut.next);
      cut.next.clear();
      cut.hullAt = 0;
      ++cut.plane;
    }
  }
  if (triangles > 0) return false;
  // Then the pieces, a few a part, in hull order.
  if (cut.pieces.size() != cut.hulls.size()) cut.pieces.assign(cut.hulls.size(), {});
  for (size_t made = 0; cut.pieceAt < cut.hulls.size() && made < kPartPieces; ++made, ++cut.pieceAt)
    MakePiece(cut.hulls[cut.pieceAt], cut.pose, cut.pieces[cut.pieceAt]);
  if (cut.pieceAt < cut.hulls.size()) return false;
  allSmallObjs = std::move(cut.pieces);
  return true;
}

void ShatterTool::SortSlices(PendingCut& cut) {
  struct Slice {
    engine::Entity* entity;
    float size;
  };
  std::vector<Slice> live;
  for (const auto& ref : cut.sliceObjects)
    if (engine::Entity* e = ref.Get()) {
      const engine::MeshRenderer* r = e->Get<engine::MeshRenderer>();
      const Vector3 s = r ? r->bounds().size() : Vector3(0);
      live.push_back({e, s.x + s.y});
    }
  std::stable_sort(live.begin(), live.end(), [](const Slice& a, const Slice& b) { return a.size < b.size; });
  for (const Slice& s : live) cut.bySize.emplace_back(s.entity);
  allSmallObjs.clear();
  if (live.size() != cut.sliceNormals.size())
    engine::Log::Error("ShatterTool: " + entity().name() + " made " + std::to_string(live.size()) + " slices of " +
                       std::to_string(cut.sliceNormals.size()));
}

void ShatterTool::CutSlice(PendingCut& cut, size_t i) {
  engine::Entity* slice = cut.bySize[i].Get();
  if (!slice) return;
  slice->SetName(std::to_string(i));
  ShatterTool* tool = slice->Get<ShatterTool>();
  if (!tool || i >= cut.sliceNormals.size()) return;
  tool->Init();
  std::vector<Plane> planes;
  for (const Vector3& n : cut.sliceNormals[i]) planes.emplace_back(n, tool->center);
  tool->Split(planes, false);
  allSmallObjs.insert(allSmallObjs.end(), tool->allSmallObjs.begin(), tool->allSmallObjs.end());
  tool->allSmallObjs.clear();  // the shards are this object's now
}

void ShatterTool::AddForceToNewObjs() {
  FinishCut();
  engine::Entity& self = entity();
  // The blast's centre is read while the collider is still in the world.
  Vector3 blast = transform().position();
  if (const auto* own = self.Get<engine::physics::Collider>(); own && own->isActiveAndEnabled()) {
    const engine::physics::Aabb box = own->bounds();
    if (box.size() != Vector3(0)) blast = box.center();
  } else if (const engine::MeshRenderer* r = self.Get<engine::MeshRenderer>()) {
    blast = r->bounds().center;
  }
  engine::Transform* parent = transform().parent();
  engine::Entity& scope = parent ? parent->entity() : self;
  for (engine::physics::Collider* c : scope.GetAllInChildren<engine::physics::Collider>()) c->SetEnabled(false);
  if (engine::MeshRenderer* r = self.Get<engine::MeshRenderer>()) r->SetEnabled(false);

  const Vector3 position = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  for (size_t i = 0; i < allSmallObjs.size(); ++i) {
    engine::Entity* piece = allSmallObjs[i].Get();
    if (!piece || !piece->Get<engine::MeshFilter>()) continue;
    piece->transform().SetPositionAndRotation(position, rotation);
    if (auto* mc = piece->Get<engine::physics::ColliderMesh>()) mc->SetConvex(true);
    piece->SetActive(true);
    auto* body = piece->Get<engine::physics::RigidBody>();
    if (!body) {
      body = piece->Add<engine::physics::RigidBody>();
      body->SetMass(kPieceMass);
      body->SetAngularDrag(kPieceAngularDrag);
      body->SetConstraints(engine::physics::kFreezePositionZ);
    }
    // Alternate pieces are pushed from points 0.2 apart.
    const float side = i % 2 == 0 ? 0.1f : -0.1f;
    body->AddExplosionForce(force, blast + explosionOffset + Vector3(side, 0, 0), explosionRange, upwardsModifier,
                            _forceMode);
  }
  self.NotifyUpwards("PostSplit", allSmallObjs);
}

void ShatterTool::OnEnabled() {
  // A target's shards are copies of its slices, not of it: the slices made now hold its look as
  // shown, and the shards can wait for later parts (or the break, which finishes the cut).
  if (pending_ && pending_->isRepeat) {
    if (!pending_->sliced) ContinueCut();
    return;
  }
  FinishCut();
}

void ShatterTool::OnDestroyed() {
  // A cut left half made takes its slices with it.
  if (pending_) {
    for (const auto& ref : pending_->sliceObjects)
      if (engine::Entity* e = ref.Get()) engine::Destroy(e);
    for (const auto& ref : pending_->pieces)
      if (engine::Entity* e = ref.Get()) engine::Destroy(e);
  }
  pending_.reset();
  for (const auto& ref : allSmallObjs)
    if (engine::Entity* e = ref.Get()) engine::Destroy(e);
  allSmallObjs.clear();
}
