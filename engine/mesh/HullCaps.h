#pragma once

#include "engine/mesh/CapMapper.h"
#include "engine/mesh/CutScratch.h"
#include "engine/mesh/Splitter.h"

namespace engine::mesh::cutter {

using glm::dvec3;

// Closes both pieces of a cut along the plane.
void CapBoth(Piece& above, Piece& below, const Splitter& sp, CapScratch& s, const UvMapper* uvs,
             const ColorMapper* colors);

}  // namespace engine::mesh::cutter
