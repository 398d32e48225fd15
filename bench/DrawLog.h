#pragma once

#include <cstdio>

namespace engine::backends {
class FrameRenderer;
}

namespace bench {

// --set trace.drawLog=FILE: every UI draw call of every frame (picture, mask, blending, vertices,
// pixels) and each frame's parts timed one after the other, which slows the frames: the bench's
// rows then mean nothing. Without the setting it does nothing. Made once the platform started.
class DrawLog {
 public:
  explicit DrawLog(engine::backends::FrameRenderer& renderer);
  ~DrawLog();
  DrawLog(const DrawLog&) = delete;
  DrawLog& operator=(const DrawLog&) = delete;
  // After a frame: its number, its whole time and the part from the world step's end until the
  // driver finished drawing.
  void Frame(int n, double totalMs, double drawMs);

 private:
  engine::backends::FrameRenderer& renderer_;
  FILE* out_ = nullptr;
};

}  // namespace bench
