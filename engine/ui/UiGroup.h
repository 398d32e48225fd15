#pragma once

#include "engine/core/Component.h"

namespace engine {
class Entity;
}

namespace engine::ui {

// Settings shared by a subtree: alpha, whether its graphics take the pointer, whether its
// widgets are interactable. Nested groups multiply alpha and combine the flags with "and",
// unless a group ignores the groups above it.
class UiGroup : public Component {
 public:
  UiGroup() = default;
  UiGroup(const UiGroup&) = default;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool blocksPointer() const { return blocksPointer_; }
  void SetBlocksPointer(bool on);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  // Over the entity and its ancestors' enabled groups.
  static float EffectiveAlpha(const Entity& entity);
  static bool EffectiveBlocksPointer(const Entity& entity);
  static bool EffectiveInteractable(const Entity& entity);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float alpha_ = 1;
  bool blocksPointer_ = true;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
