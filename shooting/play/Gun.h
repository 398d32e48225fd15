#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

class GunBehaviour;

// A gun model of the sniper prototype: its animations' events play the handling sounds, report
// the scope raised and throw the spent shell.
class Gun : public engine::Component {
 public:
  static constexpr float kShellSeconds = 10.0f;
  Gun() = default;
  Gun(const Gun&) = default;
  void OnFirstFrame() override;
  // The animation events arrive as messages named after the operations.
  bool OnMessage(std::string_view name, const std::any& arg) override;

  void TakeOut();
  void PullPlug();
  void Unload();
  void Load();
  void Ready();
  void ThrowShell();

  std::shared_ptr<engine::AudioClip> takeOut, pullPlug, unload, load, ready;
  engine::Ref<engine::Entity> shell;

 private:
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
  engine::Ref<GunBehaviour> gunBehaviour_;
  engine::Ref<engine::AudioSource> audioSource_;
  engine::Ref<engine::Animator> animator_;
};
