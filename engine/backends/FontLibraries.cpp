/*
 * Looks up the functions of two font libraries by name at run time and hands them out as tables of
 * pointers. Both accessors work alike: the library and the table are function statics, set up on
 * the first call, and later calls return the same answer, a failure included. Neither calls Init;
 * that is left to the caller, once it has checked for null.
 */
#include "engine/backends/FontLibraries.h"

#include "engine/core/LateLibrary.h"

namespace engine::backends {

const TtfApi* FontLibraries::Ttf(std::string* error) {
  static LateLibrary lib(LibraryNames{.debian = "libSDL2_ttf-2.0.so.0",
                                      .android = "libSDL2_ttf.so",
                                      .apple = "libSDL2_ttf-2.0.0.dylib",
                                      .windows = "SDL2_ttf.dll"});
  // The lambda runs once even when threads call together: the language makes the others wait for a
  // function static's first value.
  static const TtfApi* api = []() -> const TtfApi* {
    static TtfApi a;
    // The chain stops at the first name not found and leaves the later pointers null, so the table
    // is handed out whole or not at all.
    const bool found =
        lib.Get(a.Init, "TTF_Init") && lib.Get(a.Quit, "TTF_Quit") && lib.Get(a.OpenFontRW, "TTF_OpenFontRW") &&
        lib.Get(a.CloseFont, "TTF_CloseFont") && lib.Get(a.SetFontStyle, "TTF_SetFontStyle") &&
        lib.Get(a.GlyphIsProvided32, "TTF_GlyphIsProvided32") && lib.Get(a.GlyphMetrics32, "TTF_GlyphMetrics32") &&
        lib.Get(a.FontLineSkip, "TTF_FontLineSkip") && lib.Get(a.FontHeight, "TTF_FontHeight") &&
        lib.Get(a.FontAscent, "TTF_FontAscent") && lib.Get(a.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    return found ? &a : nullptr;
  }();
  if (!api && error) *error = lib.error();
  return api;
}

const FontconfigApi* FontLibraries::Fontconfig(std::string* error) {
  // A phone has no fontconfig: the fonts shipped with the assets are all it draws with.
  static LateLibrary lib(LibraryNames{.debian = "libfontconfig.so.1",
                                      .android = nullptr,
                                      .apple = "libfontconfig.1.dylib",
                                      .windows = "libfontconfig-1.dll"});
  static const FontconfigApi* api = []() -> const FontconfigApi* {
    static FontconfigApi a;
    const bool found =
        lib.Get(a.Init, "FcInit") && lib.Get(a.Fini, "FcFini") && lib.Get(a.NameParse, "FcNameParse") &&
        lib.Get(a.ConfigSubstitute, "FcConfigSubstitute") && lib.Get(a.DefaultSubstitute, "FcDefaultSubstitute") &&
        lib.Get(a.FontMatch, "FcFontMatch") && lib.Get(a.PatternDestroy, "FcPatternDestroy") &&
        lib.Get(a.PatternGetString, "FcPatternGetString") && lib.Get(a.PatternGetCharSet, "FcPatternGetCharSet") &&
        lib.Get(a.CharSetHasChar, "FcCharSetHasChar");
    return found ? &a : nullptr;
  }();
  // The reason is given on each failing call, not just the first; on success error keeps what it
  // held.
  if (!api && error) *error = lib.error();
  return api;
}

}  // namespace engine::backends
