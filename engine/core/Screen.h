#pragma once

namespace engine {

// The screen (or window) size in pixels. Screen points have their origin at the bottom left,
// x to the right and y up; scripts and dumps use the top-left reference screen instead and
// convert at the boundary.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
