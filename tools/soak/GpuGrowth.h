#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace soak {

// What the engine holds on the GPU at one moment of a run, and the scene that was up.
struct GpuSample {
  double minute = 0;
  std::string scene;
  size_t textures = 0, meshes = 0, texts = 0;
  int programs = 0;
  size_t templateMeshes = 0;  // meshes the template store holds, beside `meshes`; not judged
};

// The counts that grew over a run, one line each (empty when they stayed flat). Samples are
// compared only with samples of the same scene: a scene's later half grew when its typical
// count (the lower median) is above the highest of its earlier half. A count may rise while a
// scene first shows new things, and one sample above the rest is a peak, not growth. A scene
// with fewer than two samples in each half is not judged.
std::vector<std::string> GpuGrowth(const std::vector<GpuSample>& samples);

}  // namespace soak
