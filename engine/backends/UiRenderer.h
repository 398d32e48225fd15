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
  // Pixels (y up from the bottom) the gathered UI replaces with solid ones: its clears, and its
  // quads of alpha 1 on solid texels, upright and whole pixels, drawn with the usual blending.
  const std::vector<FlatBatch::PixelRect>& covers() const { return covers_; }
  // Off, no cover is looked for (the picture is the same: to compare, and to measure).
  void SetCovering(bool on) { covering_ = on; }
  // Vertices the last Draw left out under its covers (see FlatBatch::hiddenVertices).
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
  // A sliced image's quad cut into nine: corners keep the sprite's border size.
  // Clears the pixels of a solid, untextured, unturned quad instead of drawing it, when none of
  // what was gathered (and is drawn after the clears) touches them, or when it covers the whole
  // screen (what was gathered is hidden and dropped); false when the quad is not such a rectangle.
  // A translucent one too, wholly inside the topmost clear under it: that clear's colour blended
  // under it, as the picture would blend it.
  bool ClearInstead(const Matrix4& m, const ui::UiMesh& mesh, const Color& mul);
  struct Box {
    int x0, y0, x1, y1;  // pixels [x0, x1) x [y0, y1)
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  // Keeps the pixel bounds of the vertices gathered since `from`.
  void Gathered(size_t from);
  Color Blended(const Color& src, const int (&under)[3]) const;
  static int Unorm(float v);
  const ui::UiMesh& Sliced(const ui::Image& image, const ui::UiMesh& quad);
  void AddText(const ui::Text& t, const Matrix4& m, const Color& color, const Vector2& shift, bool mask);
  // A laid-out text's glyphs with the block's top left at (left, top) in screen pixels.
  void AddGlyphs(const TextRenderer::Laid& laid, float left, float top, const Color& color, bool mask);
  void AddScreenText(const std::string& s, float size, const Vector2& center, float boxWidth, const Color& c);
  void Flush(int width, int height);
  // Marks the solid quads among the vertices gathered since `from` as covers.
  void FindCovers(size_t from, const std::shared_ptr<Texture>& texture);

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
  struct Cleared {
    Box box;
    int rgb[3];  // 8-bit steps
    Color color;
  };
  std::vector<Cleared> clears_;  // this frame's, in order
  size_t clearsDone_ = 0;        // of them, those the driver was given
  std::vector<FlatBatch::PixelRect> covers_;
  size_t hiddenVertices_ = 0;
  bool covering_ = true;
  std::vector<Box> gathered_;  // of what the batch holds, a box a graphic
  int drawCalls_ = 0;
  double drawnPixels_ = 0;
  double clearedPixels_ = 0;
};

}  // namespace engine::backends
