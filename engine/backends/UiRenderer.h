#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/FlatBatch.h"
#include "engine/backends/GlProgram.h"
#include "engine/backends/GpuCache.h"
#include "engine/backends/TextRenderer.h"
#include "engine/backends/TextureOpacity.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
class Graphic;
class Image;
class Text;
}  // namespace engine::ui

namespace engine::backends {

// Draws every enabled graphic of the UI draw list over the 3D picture, back to front: images
// (sprites, filled), texture images, plain graphics and texts (laid out by the TextRenderer in
// their rectangle: upright ones as quads of atlas glyphs, others as pictures), each under its groups' alpha, with an
// Outline drawn behind when present.
class UiRenderer {
 public:
  UiRenderer(GpuCache& cache, GlProgram& flat, TextRenderer& text);
  void Draw(int width, int height) {
    Gather(width, height);
    DrawGathered();
  }
  // Draw in two steps: Gather takes the draw list's triangles and clears without drawing, so
  // what will cover the picture is known before the 3D pass draws under it; DrawGathered draws
  // them into the bound picture.
  void Gather(int width, int height);
  void DrawGathered();
  // The passes over the gathered list (UiClearPass, UiCoverPass, UiReorderPass), each on its
  // switch; off, the list is drawn as gathered: the same picture (to compare, and to measure).
  struct Passes {
    bool clears = true, covers = true, reorder = true;
  };
  void SetPasses(const Passes& passes) { passes_ = passes; }
  void SetCovering(bool on) { passes_.covers = on; }
  // Pixels (y up from the bottom) the gathered UI replaces with solid ones (UiCoverPass).
  const std::vector<PixelRect>& covers() const { return covers_; }
  // Vertices the last Gather left out under its covers.
  size_t hiddenVertices() const { return hiddenVertices_; }
  // A full-screen countdown card over everything (the simulated ads).
  void DrawCountdown(const std::string& title, const std::string& detail, float fraction, int width, int height);
  // A message the player must read, on a red band just above the middle of the screen (up to
  // three lines; the UI underneath keeps its input).
  void DrawMessage(const std::string& text, int width, int height);
  // Where that band lies on a screen of that size, in pixels from the top left. It keeps clear of
  // the top, where screens keep their counters, and of the side columns of buttons.
  struct Band {
    float x, y, w, h;
  };
  static Band MessageBand(int width, int height);
  int drawnGraphics() const { return drawnGraphics_; }
  // Draw calls of the last Draw (and the countdown or message after it).
  int drawCalls() const { return drawCalls_; }
  // Pixels the last Draw's triangles covered, overdraw included (see FlatBatch::drawnArea).
  double drawnPixels() const { return drawnPixels_; }
  // Pixels the last Draw filled by a clear: a solid untextured rectangle under everything else
  // of the UI (a backdrop), or over all of it and the whole screen, is a clear of its pixels,
  // which a software driver does without shading.
  double clearedPixels() const { return clearedPixels_; }
  // With reporting on, every draw call of the last Draw (and the card or band after it), and
  // the name of what each drew: where the frame's fill goes.
  void SetReporting(bool on);
  const std::vector<FlatBatch::DrawnCall>& calls() const { return calls_; }
  std::string NameOf(GLuint texture) const;
  // With reporting on, the ms the last Draw took to gather its triangles, before handing them over.
  double gatherMs() const { return gatherMs_; }

 private:
  void AddGraphic(const ui::Graphic& g);
  // Drops the graphic gathered from vertex `from` on when it lies wholly off the screen.
  void Cull(size_t from);
  // A sliced image's quad cut into nine: corners keep the sprite's border size.
  const ui::UiMesh& Sliced(const ui::Image& image, const ui::UiMesh& quad);
  void AddText(const ui::Text& t, const Matrix4& m, const Color& color, const Vector2& shift, bool mask);
  // A laid-out text's glyphs with the block's top left at (left, top) in screen pixels.
  void AddGlyphs(const TextRenderer::Laid& laid, float left, float top, const Color& color, bool mask);
  void AddScreenText(const std::string& s, float size, const Vector2& center, float boxWidth, const Color& c);
  // The list's clears, then its runs.
  void Flush(int width, int height);

  GpuCache& cache_;
  GlProgram& flat_;
  TextRenderer& text_;
  FlatBatch batch_;
  TextureOpacity opacity_;
  bool reporting_ = false;
  double gatherMs_ = 0;
  std::vector<FlatBatch::DrawnCall> calls_;
  std::unordered_map<GLuint, std::string> names_;
  ui::UiMesh sliced_;
  int drawnGraphics_ = 0;
  int width_ = 0, height_ = 0;  // of the frame being drawn
  Passes passes_;
  std::vector<PixelRect> covers_;
  size_t hiddenVertices_ = 0;
  int drawCalls_ = 0;
  double drawnPixels_ = 0;
  double clearedPixels_ = 0;
};

}  // namespace engine::backends
