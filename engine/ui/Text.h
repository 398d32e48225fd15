#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A string drawn in the rectangle. The renderer lays out the glyphs (font by name); with
// best fit the size shrinks from `fontSize` down to `minSize` until the text fits.
class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  const std::string& font() const { return font_; }
  void SetFont(const std::string& name);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle style() const { return style_; }
  void SetStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool on);
  int minSize() const { return minSize_; }
  void SetMinSize(int size);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }

 protected:
  // Glyphs come from the renderer; the mesh stays empty.
  void FillMesh(UiMesh& mesh) const override;

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool bestFit_ = false;
  int minSize_ = 10;
  float lineSpacing_ = 1;
  bool richText_ = true;
};

}  // namespace engine::ui
