#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/FrameRenderer.h"
#include "engine/backends/Window.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/backends/Picture.h"

namespace backends_test {

// A window under the offscreen driver in this process (desktop OpenGL, or ES in the "gles."
// copies of the tests: GlMode.h), a fresh runtime with the UI installed, and a frame renderer;
// Draw steps one frame and reads the picture back. A frame that ends with a GL error fails the
// test (debug builds check).
class GlFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // One frame stepped and drawn; the picture, top row first.
  Picture Draw();
  // Mean colour of a box given in picture pixels (top-left origin).
  static Rgb Mean(const Picture& p, const PixelBox& box);
  // A camera at z = -3 looking down +z at the origin, on black.
  engine::Camera* Camera();
  // A mesh at the origin drawn in one colour with the given shader.
  engine::MeshRenderer* Mesh(std::shared_ptr<engine::Mesh> mesh, const engine::Color& c,
                             const char* shader = "Standard");
  // A root canvas (world units are screen pixels: 540x960) and a child spanning the anchors.
  static engine::Entity* Canvas();
  static engine::Entity* Child(engine::Entity* parent, const char* name, engine::Vector2 min = {0, 0},
                               engine::Vector2 max = {1, 1});

  std::unique_ptr<engine::Runtime> rt;
  std::unique_ptr<engine::backends::Window> window;
  std::unique_ptr<engine::backends::FrameRenderer> renderer;
  std::string why;
  // Frames that may end with a GL error (a test that makes one); any other fails the test.
  int allowedErrorFrames = 0;
};

}  // namespace backends_test
