/*
 * Hands each thread one lasting Scratch, so buffers keep their capacity between cuts; a nested cut
 * on the same thread would overwrite it.
 */
#include "engine/mesh/CutScratch.h"

namespace engine::mesh::cutter {

Scratch& ScratchOfThread() {
  thread_local Scratch scratch;
  return scratch;
}

}  // namespace engine::mesh::cutter
