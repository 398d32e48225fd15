#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/mesh/CapMapper.h"

// Colours the cut faces of a breakable mesh: by the distance from an axis through the mesh's
// local origin (a target's rings show through its cut faces), else one inner colour. Found by
// the shatter component on the same object.
class PieceColorMapper : public engine::Component, public engine::mesh::ColorMapper {
 public:
  struct Band {
    float outerRadius = 0;
    engine::Color color;
  };

  // The inside of the material, past the last band (or everywhere without bands).
  engine::Color innerColor = engine::Color::White();
  // Bands by growing radius, measured across `axis` (local space).
  std::vector<Band> bands;
  engine::Vector3 axis{0, 0, 1};

  PieceColorMapper() = default;
  PieceColorMapper(const PieceColorMapper&) = default;

  engine::Color Map(const engine::Vector3& point, const engine::Vector3& normal) const override;
};
