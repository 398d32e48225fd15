/*
 * Writes one block of text per frame to the file named in the trace settings: a summary line, then
 * a line for each UI draw call. The constructor opens the file, and while its handle is null the
 * later calls do nothing.
 */
#include "bench/DrawLog.h"

#include <string>

#include "engine/backends/FrameRenderer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace bench {

DrawLog::DrawLog(engine::backends::FrameRenderer& renderer) : renderer_(renderer) {
  const std::string& file = engine::Platform::Get().settings().trace.drawLog;
  if (file.empty()) return;
  out_ = std::fopen(file.c_str(), "w");
  // Timing goes on only once the file is open, so a failed open leaves the renderer as it was.
  if (out_) renderer_.SetTiming(true);
}

DrawLog::~DrawLog() {
  if (out_) std::fclose(out_);
}

void DrawLog::Frame(int n, double totalMs, double drawMs) {
  if (!out_) return;
  const engine::backends::UiRenderer& ui = renderer_.ui();
  const auto& p = renderer_.phases();
  double blended = 0, solid = 0;
  for (const auto& c : ui.calls()) (c.blended ? blended : solid) += c.area;
  // Swap is what drawMs leaves after the five phases: 10 ms with phases adding up to 8.5 prints
  // 1.50. The submit and gather times are printed but not subtracted.
  std::fprintf(out_,
               "frame %d %s total %.2f preload %.2f glyphs %.2f scene %.2f ui %.2f (submit %.2f, gather %.2f) "
               "present %.2f swap %.2f blended %.0f kpx solid %.0f kpx cleared %.0f kpx\n",
               n, engine::Scenes::ActiveName().c_str(), totalMs, p.preload, p.glyphs, p.scene, p.ui, p.uiSubmit,
               ui.gatherMs(), p.present, drawMs - p.preload - p.glyphs - p.scene - p.ui - p.present, blended / 1000,
               solid / 1000, ui.clearedPixels() / 1000);
  for (const auto& c : ui.calls())
    std::fprintf(out_, "  %s%s %s %zu vertices %.1f kpx\n", ui.NameOf(c.texture).c_str(), c.mask ? " (mask)" : "",
                 c.blended ? "blended" : "solid", c.vertices, c.area / 1000);
}

}  // namespace bench
