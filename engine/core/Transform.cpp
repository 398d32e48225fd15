/*
 * Maintains the entity tree and converts between local and world placement. Only local position,
 * rotation and scale are stored; world values are recomputed on each call by recursing up the
 * parents, and world setters convert back to local values through the parent. An entity is listed
 * in its parent's children or, without a parent, in its scene's roots, so the parent link and
 * these lists must change together. Changes end in Touched, which stamps the version and calls
 * OnPlacementChanged.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
// Parent, children and version are not in the initialiser list, so the copy starts unlinked with
// their default values.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Stamps come from one global counter, so the largest one on the way up belongs to the latest
// change. With own stamp 5 and a parent stamped 9, the result is 9.
uint64_t Transform::version() const {
  uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The walk starts at this transform, so a transform counts as a child of itself; SetParent relies
// on that to refuse parenting to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Leaves the entity in no list; the caller must put it into a new one.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else if (Scene* scene = entity().scene_) {
    auto& roots = scene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &entity()), roots.end());
  }
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: " + entity().Path() + " cannot become a child of its own descendant");
    return;
  }
  // World values are read while the old parent is still linked, because they are computed through
  // it.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Entity& self = entity();
  Runtime& rt = Runtime::Get();

  DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    if (parent->entity().scene_ != self.scene_) rt.MoveRootToScene(self, parent->entity().scene_);
  } else if (self.scene_) {
    // An entity that loses its parent stays in its scene and becomes the last root.
    self.scene_->roots_.push_back(&self);
  }

  if (keepWorldPlacement) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    // Undoes the componentwise product in lossyScale: world scale 2 under a parent scale of 4
    // gives local 0.5. A zero parent scale would divide by zero, so the world value is kept as the
    // local one.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ =
        Vector3(div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z));
  }
  Touched();

  // Active state depends on the ancestors, so a new parent can switch the subtree on or off. This
  // comes last, when links and placement are already final.
  const bool wasActive = self.activeInHierarchy_;
  const bool nowActive = self.activeSelf_ && (!parent || parent->entity().activeInHierarchy_);
  if (nowActive && !wasActive)
    rt.ActivateSubtree(self);
  else if (!nowActive && wasActive)
    rt.DeactivateSubtree(self, true);
}

int Transform::siblingIndex() const {
  const Entity& self = entity();
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  if (self.scene_) {
    auto& roots = self.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &self);
    return static_cast<int>(it - roots.begin());
  }
  return 0;
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
  // The index counts positions after the item is taken out: moving A to 1 in [A, B, C] leaves [B,
  // C] and gives [B, A, C]. Clamping after the erase makes the list's size a valid index, meaning
  // last.
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_)
    MoveTo(parent_->children_, this, index);
  else if (entity().scene_)
    MoveTo(entity().scene_->roots_, &entity(), index);
  Touched();
}

// The index only has to exceed the child count; MoveTo clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// An empty path returns this transform, and empty parts are skipped, so "a//b" equals "a/b". The
// first child of a matching name is taken with no going back: if two children are named "a", only
// the first is searched for "b".
Transform* Transform::Child(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* found = nullptr;
    for (Transform* c : t->children_)
      if (c->entity().name() == part) {
        found = c;
        break;
      }
    if (!found) return nullptr;
    t = found;
  }
  return const_cast<Transform*>(t);
}

Vector3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }

Matrix4 Transform::localToWorld() const {
  const Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
  // The parent's matrix stands on the left, so a point goes through the local placement first and
  // the ancestors' after it.
  return parent_ ? parent_->localToWorld() * local : local;
}
Matrix4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// Only the parent's matrix applies here; this transform's own rotation and scale do not move its
// origin.
Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(parent_->localToWorld() * Vector4(localPosition_, 1.0f));
}
void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touched();
}
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
  // keeps rounding from building up over repeated updates.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Touched();
}
Vector3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::FromEuler(degrees)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorld() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocal() * Vector4(p, 1.0f)); }
// Directions are only rotated, so scale and position have no effect and the length is kept.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion r = math::FromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the transform's own
  // axes.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = math::AngleAxis(degrees, axis);
  // The offset from the point is rotated and added back: position (3, 0, 0) turned 180 degrees
  // about the y axis through (1, 0, 0) lands at (-1, 0, 0). Setting the position leaves the
  // rotation alone, so the next line still reads the old one.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& target, const Vector3& up) {
  SetRotation(math::LookRotation(target - position(), up));
}

}  // namespace engine
