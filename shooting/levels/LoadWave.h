#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/ShatterTool.h"

class WaveLoader;

// The shooting scene's wave builder. On creation it picks the loader of the level type, lets it
// build the first waves, and builds one more each time the registry says a wave became active
// (GenerateNextTarget). The track is a chain of pooled 20-unit segments holding two waves each.
// A new target's pre-cut draws its planes when its wave is built and makes its pieces in later
// frames, one part of one cut a frame (a target's slices and each slice's shards), shown targets
// first, then in build order, by frame count alone (so headless and the window play alike).
class LoadWave : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr float kSegmentLength = 20;
  static constexpr float kFirstSlotZ = 6;
  static constexpr float kSecondSlotZ = 16;
  static constexpr const char* kWavePoolKey = "LevelBasic";

  // Set by the scene.
  engine::Ref<engine::Entity> NormalTarget;
  engine::Ref<engine::Entity> PrepabWave;
  engine::Ref<engine::Entity> ScenePrefab;
  std::shared_ptr<engine::Material> barrierMaterial;
  std::shared_ptr<engine::Texture> defaultTargetTexture;
  engine::Ref<engine::Entity> TargetPrefab;
  std::vector<engine::Ref<engine::Transform>> BornPos;

  // The live segments, oldest first.
  std::vector<engine::Ref<engine::Entity>> scenelist;
  // Slot of the next wave in the newest segment (0 opens a new segment).
  int waveindex = 0;
  int indexCount = 0;
  int BossIndex = 0;
  // The normal level's waves not yet built.
  std::vector<Class::waveData> waveDatasInNormal;
  std::unique_ptr<WaveLoader> _waveLoader;
  // New targets whose pieces are still to be made, oldest first.
  std::deque<engine::Ref<ShatterTool>> pendingCuts;

  LoadWave();
  ~LoadWave() override;
  // One per scene, made by its builder: never cloned.
  LoadWave(const LoadWave&) = delete;
  LoadWave& operator=(const LoadWave&) = delete;

  // The loader of the level type and the first waves; then the listener and the level colour.
  // A free-move level has no loader and builds no waves.
  void OnCreate() override;
  void OnDestroyed() override;

  // Makes the next part of the oldest cut still pending (one part a frame).
  void Update() override;

  void GenerateNext(int line);
  // The pre-cut of a new target around a world point: planes now, pieces in a later frame.
  void PreCutLater(ShatterTool& tool, const engine::Vector3& point);
  WaveLoader* Loader() const { return _waveLoader.get(); }

 private:
  engine::Routine TintShootingScreen(engine::Color colour);
  bool listening_ = false;
};
