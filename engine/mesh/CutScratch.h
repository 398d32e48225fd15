#pragma once

#include <utility>
#include <vector>

#include "engine/mesh/CutPiece.h"
#include "engine/mesh/EdgeWays.h"
#include "engine/mesh/IndexTable.h"
#include "engine/mesh/PositionIds.h"

namespace engine::mesh::cutter {

using glm::dvec3;

using Edge = std::pair<uint32_t, uint32_t>;

// Cap edges sorted by start and end key, and where each start key's edges begin (cap keys are
// dense, so a counting sort orders them).
struct CapEdgeList {
  std::vector<Edge> edges;
  std::vector<uint32_t> start;  // edges from key k: [start[k], start[k + 1])
};

// Working storage of the caps.
struct CapScratch {
  IndexTable net;  // undirected edge to its slot in count, pairs
  std::vector<int> count;
  std::vector<Edge> pairs, raw;
  std::vector<uint32_t> cursor;
  CapEdgeList below, above, flipped;
  std::vector<char> used;
  std::vector<uint32_t> keys, loop, vertexOf, belowTris, aboveTris, corners;
  size_t loops = 0;  // in keys, from the last CapTriangles
};

// Working storage of a cut, kept between cuts on the same thread.
struct Scratch {
  std::vector<uint32_t> posId;
  std::vector<double> dist;
  std::vector<int> side;
  std::vector<int> sideOfPos;
  PositionIds ids;
  PositionIds capIds;
  IndexTable cutOf;  // by position pair, into cutPoints
  std::vector<CutPoint> cutPoints;
  std::vector<uint32_t> capOfPos;  // cap key of each position on the plane, once asked
  std::vector<Vector3> capPositions;
  std::vector<uint32_t> drop, deadFaces;
  Piece above, below;
  // The flat faces and their polygons.
  std::vector<char> skip;
  std::vector<uint8_t> fate;  // of each face of the mesh cut (see Splitter::Run)
  std::vector<uint64_t> edges;
  std::vector<std::pair<uint32_t, uint32_t>> boundary;
  std::vector<uint32_t> nextOf;  // per mesh vertex, reset after each face
  EdgeWays ways;
  std::vector<uint32_t> loop;
  std::vector<glm::dvec2> flat2, ring;
  std::vector<Point> up, down, poly;
  std::vector<uint32_t> idx, tris;
  CapScratch caps;
};

// The working storage of this thread's cuts.
Scratch& ScratchOfThread();

}  // namespace engine::mesh::cutter
