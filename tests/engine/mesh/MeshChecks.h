#pragma once

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/mesh/MeshData.h"

namespace meshtest {

using engine::Vector3;
using engine::mesh::MeshData;

// Vertex ids after welding exact positions (the cutter's caps have their own vertices).
inline std::vector<int> Weld(const MeshData& m) {
  std::map<std::tuple<float, float, float>, int> ids;
  std::vector<int> out;
  for (const Vector3& v : m.vertices)
    out.push_back(ids.try_emplace({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}, int(ids.size())).first->second);
  return out;
}

// Empty when every edge is used exactly once in each direction (a closed, consistently wound
// surface); else a description of the first bad edge. Zero-length edges are not allowed.
inline std::string ClosedFault(const MeshData& m) {
  const std::vector<int> id = Weld(m);
  std::map<std::pair<int, int>, int> directed;
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const int a = id[m.triangles[t + k]], b = id[m.triangles[t + (k + 1) % 3]];
      if (a == b) return "zero-length edge in triangle " + std::to_string(t / 3);
      ++directed[{a, b}];
    }
  for (const auto& [e, n] : directed) {
    auto rev = directed.find({e.second, e.first});
    if (n != 1 || rev == directed.end() || rev->second != 1)
      return "edge " + std::to_string(e.first) + "-" + std::to_string(e.second) + " used " + std::to_string(n) +
             " times, reverse " + std::to_string(rev == directed.end() ? 0 : rev->second);
  }
  return "";
}

// Connected groups of the given triangles (sharing a welded vertex).
inline int Components(const MeshData& m, const std::vector<size_t>& tris) {
  const std::vector<int> id = Weld(m);
  std::vector<int> parent(tris.size());
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = int(i);
  auto find = [&](int x) {
    while (parent[size_t(x)] != x) x = parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
    return x;
  };
  std::map<int, int> owner;
  for (size_t i = 0; i < tris.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      auto [it, added] = owner.try_emplace(id[m.triangles[tris[i] * 3 + size_t(k)]], int(i));
      if (!added) parent[size_t(find(int(i)))] = find(it->second);
    }
  int groups = 0;
  for (size_t i = 0; i < tris.size(); ++i) groups += find(int(i)) == int(i);
  return groups;
}

// A closed extrusion along z (0..depth) of a polygon given as rectangles on a shared grid,
// with its boundary loop (counter-clockwise) for the walls.
inline MeshData Extrude(const std::vector<std::vector<engine::Vector2>>& quads,
                        const std::vector<std::vector<engine::Vector2>>& loops, float depth) {
  MeshData m;
  auto add = [&](engine::Vector3 p) {
    m.vertices.push_back(p);
    return uint32_t(m.vertices.size() - 1);
  };
  for (const auto& q : quads) {
    uint32_t top[4], bottom[4];
    for (int k = 0; k < 4; ++k) {
      top[k] = add({q[size_t(k)].x, q[size_t(k)].y, depth});
      bottom[k] = add({q[size_t(k)].x, q[size_t(k)].y, 0});
    }
    m.triangles.insert(m.triangles.end(), {top[0], top[1], top[2], top[0], top[2], top[3]});
    m.triangles.insert(m.triangles.end(), {bottom[0], bottom[2], bottom[1], bottom[0], bottom[3], bottom[2]});
  }
  for (const auto& loop : loops)
    for (size_t k = 0; k < loop.size(); ++k) {
      const engine::Vector2 p = loop[k], q = loop[(k + 1) % loop.size()];
      const uint32_t p0 = add({p.x, p.y, 0}), q0 = add({q.x, q.y, 0}), q1 = add({q.x, q.y, depth}),
                     p1 = add({p.x, p.y, depth});
      m.triangles.insert(m.triangles.end(), {p0, q0, q1, p0, q1, p1});
    }
  return m;
}

// The mesh with each vertex given its triangle's normal (the extrusions share no vertex between
// faces), so the cutter sees its flat faces as a modelled mesh's.
inline MeshData WithFlatNormals(MeshData m) {
  m.normals.assign(m.vertices.size(), Vector3(0));
  for (size_t t = 0; t < m.triangleCount(); ++t) {
    const Vector3 a = m.vertices[m.triangles[3 * t]], b = m.vertices[m.triangles[3 * t + 1]],
                  c = m.vertices[m.triangles[3 * t + 2]];
    for (size_t k = 0; k < 3; ++k) m.normals[m.triangles[3 * t + k]] = glm::normalize(glm::cross(b - a, c - a));
  }
  return m;
}

}  // namespace meshtest
