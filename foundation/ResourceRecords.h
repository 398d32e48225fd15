#pragma once

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "foundation/PanelType.h"
#include "shooting/levels/WaveType.h"

// Registry records the shooting scenes' resource lists are made of.

// A level piece: its id, its wave kind and its template.
struct LevelBasicData {
  LevelBasicData() = default;
  LevelBasicData(int id_, GamEnum::WaveType waveType, engine::Entity* prefab)
      : id(id_), WaveType(waveType), Prefab(prefab) {}
  int id = 0;
  GamEnum::WaveType WaveType = GamEnum::WaveType::Common;
  engine::Ref<engine::Entity> Prefab;
};

// A shooting-scene panel template under its kind.
struct PanelData {
  GamEnum::PanelType iD = GamEnum::PanelType::One;
  engine::Ref<engine::Entity> Prefab;
};
