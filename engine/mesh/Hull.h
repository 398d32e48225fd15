#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/mesh/CapMapper.h"
#include "engine/mesh/MeshData.h"

namespace engine::mesh {

// A piece of a mesh that can be cut again. Cutting a closed mesh gives closed pieces: the cut is
// filled with caps (one per loop the plane leaves, holes included) whose vertices take their
// uv and colour from the mappers, or a planar projection and white without them.
class Hull {
 public:
  Hull() = default;
  explicit Hull(MeshData mesh);

  struct Halves;
  // Splits by the plane through `point` with `normal` (local space). `above` is the side the
  // normal points to. Without `fill` the cut stays open.
  Halves Split(const Vector3& point, const Vector3& normal, bool fill = true, const UvMapper* uvs = nullptr,
               const ColorMapper* colors = nullptr) const;

  struct Plane {
    Vector3 point;
    Vector3 normal;
  };
  // Splits every piece by each plane in turn (the first plane cuts this hull, the second both
  // halves, ...). Pieces keep the order above, below of each split; empty halves are dropped.
  std::vector<Hull> SplitAll(const std::vector<Plane>& planes, bool fill = true, const UvMapper* uvs = nullptr,
                             const ColorMapper* colors = nullptr) const;

  // Flat faces known to be one simple polygon each (an earlier cap, a box side), so a cut splits
  // each as one polygon without finding it again: their corner loops, counter-clockwise about
  // the normal, end to end, and the face of each triangle.
  struct Faces {
    static constexpr uint32_t kNone = ~0u;
    std::vector<uint32_t> of;     // per triangle, or kNone
    std::vector<uint32_t> loops;  // corners of face f: [start[f], start[f + 1])
    std::vector<uint32_t> start{0};
    std::vector<glm::dvec3> normals;
    size_t count() const { return normals.size(); }
  };

  bool IsEmpty() const { return mesh_.triangles.empty(); }
  const MeshData& mesh() const { return mesh_; }
  // The hull as mesh data, every attribute array filled.
  MeshData ToMesh() const { return mesh_; }

 private:
  Hull(MeshData mesh, const Vector3& lo, const Vector3& hi, bool clean, Faces faces);
  // Split by a plane known to cross the hull.
  Halves SplitCrossing(const Vector3& point, const Vector3& normal, bool fill, const UvMapper* uvs,
                       const ColorMapper* colors) const;

  MeshData mesh_;
  Vector3 lo_{0}, hi_{0};  // the vertices' bounds, asked by every cut
  bool clean_ = false;     // known to hold no sliver or collapsed triangle
  Faces faces_;
};

struct Hull::Halves {
  Hull above;
  Hull below;
};

}  // namespace engine::mesh
