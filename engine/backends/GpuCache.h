#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace engine::backends {

// The GPU copies of textures and meshes, made on first use and refreshed when their version
// changes. Entries whose source is gone are freed by Sweep (the address may be reused).
class GpuCache {
 public:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<GLsizei, GLsizei>> subMeshes;  // first index, count
    // Per sub-mesh: the lowest and highest vertex its indices use, so a draw tells the driver
    // its range instead of the driver scanning the indices for it.
    std::vector<std::pair<GLuint, GLuint>> ranges;
    bool hasNormals = false;
    // Per sub-mesh: every triangle has its face's normal at its three corners (boxes, planes,
    // cut pieces' flat faces), so its light is the same at each of its pixels.
    std::vector<uint8_t> faceted;
  };

  // Uploads counted per frame: a frame that uploads much stalls.
  struct Uploads {
    int textures = 0;
    int meshes = 0;
    int texts = 0;  // text pictures (their bytes count too)
    size_t bytes = 0;
  };

  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // A 1x1 white texture stands in for "no texture".
  GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
  GLuint white() const { return white_; }
  const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
  void Sweep();
  // True when the texture's current version is on the GPU already (no upload on next use).
  bool IsCurrent(const std::shared_ptr<engine::Texture>& texture) const;
  // The same for a mesh (an empty mesh is never uploaded: always current).
  bool IsCurrent(const std::shared_ptr<engine::Mesh>& mesh) const;
  // A text picture made outside the cache, counted with the frame's uploads.
  void CountTextUpload(size_t bytes) {
    ++current_.texts;
    current_.bytes += bytes;
  }
  // Closes the frame's count: lastFrame() is what was uploaded since the previous close.
  void EndFrame();
  const Uploads& lastFrame() const { return lastFrame_; }
  const Uploads& sinceLastFrame() const { return current_; }

  size_t textureCount() const { return textures_.size(); }
  // Bytes held on the GPU for the textures (every mipmap level) and the meshes (vertices and
  // indices) in the cache, as uploaded.
  size_t textureBytes() const;
  size_t meshBytes() const;

  // The next smaller mipmap level of an RGBA8 picture (sizes halve, rounding down, never below
  // 1): each texel the mean of the 2x2 block it covers; an odd last row or column joins the
  // block beside it.
  static std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& rgba, int width, int height);
  size_t meshCount() const { return meshes_.size(); }
  // The meshes held whose source is alive, by name, so a count that moved can be told apart.
  std::vector<std::shared_ptr<const engine::Mesh>> liveMeshes() const;

 private:
  struct TextureEntry {
    std::weak_ptr<engine::Texture> source;
    GLuint id = 0;
    uint64_t version = 0;
    size_t bytes = 0;
  };
  struct MeshEntry {
    std::weak_ptr<engine::Mesh> source;
    GpuMesh gpu;
    uint64_t version = 0;
    size_t bytes = 0;
  };
  // Both return the bytes the upload left on the GPU.
  size_t Upload(const engine::Texture& t, GLuint id);
  size_t Upload(const engine::Mesh& m, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  Uploads current_, lastFrame_;
  GLuint white_ = 0;
  std::unordered_map<const engine::Texture*, TextureEntry> textures_;
  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
};

}  // namespace engine::backends
