#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

// Ready-made meshes in local space, centred on the origin, white vertex colours. The
// subdivision level (0 and up) makes them denser, which mesh cutting needs: pieces with few
// vertices are thrown away.
// - Cube: 1 m edges; each face a grid of (level + 1)^2 quads, flat normals.
// - Sphere: 1 m diameter; 12 (level + 1) segments around, 6 (level + 1) rings.
// - Cylinder: 2 m high along y, 1 m diameter, flat caps; 12 (level + 1) around, level + 1 bands.
// - Capsule: 2 m high along y, 1 m diameter: two half spheres and a 1 m body.
// - Plane: 10 m x 10 m on x-z, facing +y; (level + 1)^2 quads.
// - Quad: 1 m x 1 m on x-y, facing -z (towards a camera looking down +z); (level + 1)^2 quads.
class Primitives {
 public:
  static std::shared_ptr<Mesh> Cube(int level = 0);
  static std::shared_ptr<Mesh> Sphere(int level = 0);
  static std::shared_ptr<Mesh> Cylinder(int level = 0);
  static std::shared_ptr<Mesh> Capsule(int level = 0);
  static std::shared_ptr<Mesh> Plane(int level = 0);
  static std::shared_ptr<Mesh> Quad(int level = 0);
};

}  // namespace engine
