/*
 * Keeps GL copies of engine textures and meshes and uploads one again when its source's version
 * changes. Texture and Mesh find the entry by the source's address, check with Same that it is
 * still the same object, and call Upload if the version differs. Entries hold weak pointers, so
 * the cache keeps no source alive; Sweep deletes the GL objects of sources that are gone. Uploads
 * are tallied in current_ until EndFrame moves the tally to lastFrame_. The context must be
 * current wherever GL objects are made or deleted.
 */
#include "engine/backends/GpuCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::backends {
namespace {
// Whether the entry was made from this very object: the same control block, which `source`
// being alive keeps from being reused. No lock, so no reference count goes up and down.
template <class T>
bool Same(const std::weak_ptr<T>& entry, const std::shared_ptr<T>& source) {
  // Neither ordered before the other means one shared control block. The empty pointer of a new
  // entry differs from a live source, so a new entry counts as not the same.
  return !entry.owner_before(source) && !source.owner_before(entry);
}

// Twelve floats, 48 bytes, interleaved: the attributes start at bytes 0, 12, 24 and 40.
struct MeshVertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};
}  // namespace

std::vector<uint8_t> GpuCache::HalfSize(const std::vector<uint8_t>& rgba, int width, int height) {
  // A side of 1 stays 1, so a 4 x 1 picture still halves to 2 x 1.
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  auto index = [](int x, int y, int rowLength) {
    return (static_cast<size_t>(y) * static_cast<size_t>(rowLength) + static_cast<size_t>(x)) * 4;
  };
  // The last texel of a row or column also takes the odd one left over, so no texel is lost.
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = y == h - 1 ? height - 1 : 2 * y + 1;
    for (int x = 0; x < w; ++x) {
      // With a width of 5 the result is 2 wide: texel 0 averages columns 0 to 1, texel 1 columns 2
      // to 4.
      const int x0 = std::min(2 * x, width - 1), x1 = x == w - 1 ? width - 1 : 2 * x + 1;
      const unsigned count = static_cast<unsigned>((x1 - x0 + 1) * (y1 - y0 + 1));
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx) sum += rgba[index(sx, sy, width) + static_cast<size_t>(c)];
        // Half the count rounds to nearest: a sum of 10 over 4 texels gives 3, where plain
        // division gives 2.
        out[index(x, y, w) + static_cast<size_t>(c)] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return out;
}

GpuCache::GpuCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default filter reads smaller levels, which this one-texel texture does not have; without
  // this it would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
  for (auto& [key, e] : meshes_) Free(e.gpu);
  glDeleteTextures(1, &white_);
}

GLuint GpuCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
  TextureEntry& e = textures_[texture.get()];
  // A new object can get the address of a dead one. The version then goes to 0, and a source with
  // another version is uploaded into the GL id the entry already has.
  if (!Same(e.source, texture)) {
    e.source = texture;
    e.version = 0;
  }
  if (!e.id) glGenTextures(1, &e.id);
  if (e.version != texture->version()) {
    e.bytes = Upload(*texture, e.id);
    e.version = texture->version();
  }
  return e.id;
}

bool GpuCache::IsCurrent(const std::shared_ptr<engine::Texture>& texture) const {
  // Nothing to upload counts as current: Texture answers such a source with the white texel.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return true;
  // Looks up with find, so asking makes no entry.
  const auto it = textures_.find(texture.get());
  return it != textures_.end() && it->second.id && it->second.version == texture->version() &&
         Same(it->second.source, texture);
}

bool GpuCache::IsCurrent(const std::shared_ptr<engine::Mesh>& mesh) const {
  if (!mesh || mesh->vertices().empty()) return true;
  const auto it = meshes_.find(mesh.get());
  return it != meshes_.end() && it->second.version == mesh->version() && Same(it->second.source, mesh);
}

void GpuCache::EndFrame() {
  lastFrame_ = current_;
  current_ = Uploads{};
}

size_t GpuCache::Upload(const engine::Texture& t, GLuint id) {
  ++current_.textures;
  current_.bytes += size_t(t.width()) * size_t(t.height()) * 4;
  // The result counts all levels, while current_.bytes counts only the full-size one: a 4 x 4
  // texture adds 64 there and returns 64 + 16 + 4 = 84.
  size_t resident = size_t(t.width()) * size_t(t.height()) * 4;
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 is the bottom row in both.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  const bool point = t.filter == TextureFilter::Point;
  // The smaller levels are made here, not by glGenerateMipmap: a software driver builds and
  // compiles a blit program per new size and format at the first call, a stall of hundreds of ms.
  int w = t.width(), h = t.height(), level = 0;
  std::vector<uint8_t> below;
  const std::vector<uint8_t>* above = &t.pixels();
  // Goes down to 1 x 1, since mipmap filtering needs each level: 8 x 2 gives 4 x 1, 2 x 1 and 1 x
  // 1, so level ends at 3.
  while (w > 1 || h > 1) {
    std::vector<uint8_t> next = HalfSize(*above, w, h);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    resident += next.size();
    // The level just made must outlive this pass, as the next one is made from it.
    below = std::move(next);
    above = &below;
  }
  // The id may have held a larger texture before; ending at the last level written here keeps its
  // leftover small levels out.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return resident;
}

// Gives the mesh's GL objects, uploading first when they are out of date, or null when there is
// nothing to draw. The result points into the cache's entry, so it must not be kept past a Sweep
// that drops the entry.
const GpuCache::GpuMesh* GpuCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh || mesh->vertices().empty()) return nullptr;
  MeshEntry& e = meshes_[mesh.get()];
  if (!Same(e.source, mesh)) {
    e.source = mesh;
    e.version = 0;
  }
  if (e.version != mesh->version()) {
    e.bytes = Upload(*mesh, e.gpu);
    e.version = mesh->version();
  }
  return &e.gpu;
}

namespace {
// Whether every triangle from `first` on has one normal at its corners, along its face: then
// its light is the same at each of its pixels. Triangles without area draw nothing and pass.
bool Faceted(const std::vector<engine::Vector3>& v, const std::vector<engine::Vector3>& n,
             const std::vector<uint32_t>& indices, size_t first) {
  // kSame is the largest distance between unit normals at the corners; kAlong is a cosine, about
  // 0.8 degrees off the face's normal.
  constexpr float kSame = 1e-5f, kAlong = 0.9999f;
  for (size_t t = first; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    const float length = glm::length(n[a]);
    // Written as a negation so that a NaN length fails as well as a zero one.
    if (!(length > 0)) return false;
    const engine::Vector3 unit = n[a] / length;
    for (const uint32_t k : {b, c}) {
      const float lk = glm::length(n[k]);
      if (!(lk > 0) || glm::length(n[k] / lk - unit) > kSame) return false;
    }
    const engine::Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    const float area = glm::length(face);
    // Dividing by a zero area would give NaN. The normals of such a triangle have still been
    // compared above.
    if (!(area > 0)) continue;
    // The sign is dropped, so the corner order may face either way.
    if (std::fabs(glm::dot(face / area, unit)) < kAlong) return false;
  }
  return true;
}
}  // namespace

size_t GpuCache::Upload(const engine::Mesh& m, GpuMesh& gpu) {
  ++current_.meshes;
  // The names are made once; a later version refills the same buffers.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  const auto& v = m.vertices();
  const auto& n = m.normals();
  const auto& c = m.colors();
  const auto& uv = m.uvs();
  std::vector<MeshVertex> data(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    MeshVertex& d = data[i];
    // These defaults stay when an attribute's count differs from the vertex count: no normal,
    // white, uv at zero.
    d = MeshVertex{{v[i].x, v[i].y, v[i].z}, {0, 0, 0}, {1, 1, 1, 1}, {0, 0}};
    if (n.size() == v.size()) d.normal[0] = n[i].x, d.normal[1] = n[i].y, d.normal[2] = n[i].z;
    if (c.size() == v.size()) d.color[0] = c[i].r, d.color[1] = c[i].g, d.color[2] = c[i].b, d.color[3] = c[i].a;
    if (uv.size() == v.size()) d.uv[0] = uv[i].x, d.uv[1] = uv[i].y;
  }
  gpu.hasNormals = n.size() == v.size();
  std::vector<uint32_t> indices;
  gpu.subMeshes.clear();
  gpu.ranges.clear();
  gpu.faceted.clear();
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& tris = m.triangles(s);
    // Start and length are in indices, not bytes: submeshes of 6 and 3 indices give (0, 6) and (6,
    // 3).
    gpu.subMeshes.emplace_back(static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(tris.size()));
    GLuint lo = ~GLuint(0), hi = 0;
    for (uint32_t i : tris) {
      // Vertex 0 exists, as Mesh turns away meshes without vertices before uploading.
      const uint32_t at = i < v.size() ? i : 0;  // a bad index never reads outside
      indices.push_back(at);
      lo = std::min(lo, at);
      hi = std::max(hi, at);
    }
    // An empty submesh gets the range 0 to 0 instead of the starting value of lo.
    gpu.ranges.emplace_back(tris.empty() ? 0 : lo, hi);
    // Faceted reads to the end of indices, so it must run before the next submesh is appended.
    gpu.faceted.push_back(gpu.hasNormals && Faceted(v, n, indices, gpu.subMeshes.back().first) ? 1 : 0);
  }
  // Bound first, because the vertex array records the index buffer and the attribute layout set
  // below.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)), data.data(), GL_STATIC_DRAW);
  current_.bytes += data.size() * sizeof(MeshVertex);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Unbound so that a later index buffer binding does not change this mesh.
  glBindVertexArray(0);
  return data.size() * sizeof(MeshVertex) + indices.size() * sizeof(uint32_t);
}

void GpuCache::Free(GpuMesh& gpu) {
  // No vertex array means nothing was made; the reset below makes a second call do nothing.
  if (!gpu.vao) return;
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ebo);
  gpu = GpuMesh{};
}

size_t GpuCache::textureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, e] : textures_) bytes += e.bytes;
  return bytes;
}

size_t GpuCache::meshBytes() const {
  size_t bytes = 0;
  for (const auto& [key, e] : meshes_) bytes += e.bytes;
  return bytes;
}

std::vector<std::shared_ptr<const engine::Mesh>> GpuCache::liveMeshes() const {
  std::vector<std::shared_ptr<const engine::Mesh>> live;
  for (const auto& [key, e] : meshes_)
    if (auto mesh = e.source.lock()) live.push_back(std::move(mesh));
  // Sorted by name, as the keys are addresses; meshes with equal names may come in either order.
  std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
  return live;
}

void GpuCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The GL names live in the entry, so they are deleted before it is erased; erase gives the
    // next entry to visit.
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::backends
