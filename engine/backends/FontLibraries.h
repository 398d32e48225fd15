#pragma once

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

namespace engine::backends {

// SDL2_ttf and fontconfig, opened when the first text renderer starts rather than linked: a
// headless run never loads them (nor freetype, harfbuzz and glib under them). Fontconfig is asked
// only for fonts the assets do not ship (a phone has none).
struct TtfApi {
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
  decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
  decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&TTF_FontHeight) FontHeight = nullptr;
  decltype(&TTF_FontAscent) FontAscent = nullptr;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

struct FontconfigApi {
  decltype(&FcInit) Init = nullptr;
  decltype(&FcFini) Fini = nullptr;
  decltype(&FcNameParse) NameParse = nullptr;
  decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&FcFontMatch) FontMatch = nullptr;
  decltype(&FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&FcPatternGetString) PatternGetString = nullptr;
  decltype(&FcPatternGetCharSet) PatternGetCharSet = nullptr;
  decltype(&FcCharSetHasChar) CharSetHasChar = nullptr;
};

class FontLibraries {
 public:
  // Opened once per process; null (and why in `error`) when the library or a function is missing.
  static const TtfApi* Ttf(std::string* error = nullptr);
  static const FontconfigApi* Fontconfig(std::string* error = nullptr);
};

}  // namespace engine::backends
