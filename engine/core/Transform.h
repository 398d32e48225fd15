#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement of an entity: parent, ordered children and local position, rotation and scale.
class Transform : public Component {
 public:
  Transform() = default;
  // Copies the local placement only; the clone rebuilds the hierarchy.
  Transform(const Transform& other);

  Transform* parent() const { return parent_; }
  // Keeps the world placement unless told to keep the local values.
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  Transform* root();
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // Walks a path of direct children ("a/b"), inactive ones included.
  Transform* Child(std::string_view path) const;

  // The local setters are inline: tweens call them for thousands of transforms a frame.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touched();
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Touched();
  }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touched();
  }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Matrix4 localToWorld() const;
  Matrix4 worldToLocal() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

  // Bumped on every change of this transform or an ancestor's: lets caches (physics) tell.
  uint64_t version() const;
  // Bumped on every change of any transform: lets caches skip a scan when nothing moved.
  static uint64_t changeCount() { return changeCount_; }

 protected:
  // Called after any change of this transform's placement (UI transforms recompute rects).
  virtual void OnPlacementChanged() {}

 private:
  friend class Entity;
  friend class Runtime;
  void DetachFromParent();
  void Touched() {
    version_ = ++changeCount_;
    OnPlacementChanged();
  }

  static inline uint64_t changeCount_ = 1;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  uint64_t version_ = 1;
};

}  // namespace engine
