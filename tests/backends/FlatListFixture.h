#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backends/FlatBatch.h"
#include "engine/backends/FlatList.h"
#include "engine/backends/GlProgram.h"
#include "tests/backends/GlFixture.h"

namespace backends_test {

// Puts the quad of pixels [x0, x1] x [y0, y1] (y up) into the list, in one colour.
void LayQuad(engine::backends::FlatList& list, float x0, float y0, float x1, float y1, const engine::Color& colour);

// Flat lists drawn as the UI draws them: into a fresh frame, under a pixel projection, with the
// UI's blending.
class FlatListFixture : public GlFixture {
 protected:
  void SetUp() override;
  // What `fill` put into a new batch's list (and did to it), drawn; the picture's bytes.
  std::vector<uint8_t> DrawList(const std::function<void(engine::backends::FlatList&)>& fill);
  size_t lastCalls = 0;  // draw calls of the last DrawList

 private:
  engine::backends::GlProgram flat_;
};

}  // namespace backends_test
