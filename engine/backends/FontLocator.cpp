/*
 * Finds a font file, trying the shipped asset first and asking fontconfig only when that cannot be
 * opened. Latin and Chinese hold the order of fallbacks; Find and FindChinese go through Match,
 * which starts fontconfig by way of Ready. An empty string means not found and moves the search on
 * to the next choice.
 */
#include "engine/backends/FontLocator.h"

#include <SDL2/SDL_rwops.h>
#include <fontconfig/fontconfig.h>

#include "engine/backends/FontLibraries.h"
#include "engine/core/Assets.h"

namespace engine::backends {
namespace {
bool g_started = false;

// Started on the first question only: with the shipped fonts a run never loads fontconfig.
bool Ready() {
  static const bool ok = [] {
    // Set before the load is tried, so Shutdown can tell whether anyone asked; calling Ready alone
    // there would start fontconfig just to end it.
    g_started = true;
    return FontLibraries::Fontconfig() && FontLibraries::Fontconfig()->Init() == FcTrue;
  }();
  return ok;
}

// Only called once Ready(), so the library is there.
const FontconfigApi& Fc() { return *FontLibraries::Fontconfig(); }

// The file of the best match, and whether it has the code point (0: not checked).
std::string Match(const std::string& pattern, FcChar32 mustHave) {
  if (!Ready()) return {};
  FcPattern* p = Fc().NameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!p) return {};
  // Fontconfig expects both substitutions before a match: they apply the configured rules and fill
  // in what the pattern leaves open.
  Fc().ConfigSubstitute(nullptr, p, FcMatchPattern);
  Fc().DefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* found = Fc().FontMatch(nullptr, p, &result);
  Fc().PatternDestroy(p);
  if (!found) return {};
  std::string file;
  FcChar8* path = nullptr;
  FcCharSet* chars = nullptr;
  // The path points into found, so it is copied into the string before found is destroyed.
  if (Fc().PatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
  if (mustHave && (Fc().PatternGetCharSet(found, FC_CHARSET, 0, &chars) != FcResultMatch || !chars ||
                   !Fc().CharSetHasChar(chars, mustHave)))
    file.clear();
  Fc().PatternDestroy(found);
  return file;
}
}  // namespace

std::string FontLocator::Shipped(const std::string& assetPath) {
  const std::string name = Assets::FileName(assetPath);
  SDL_RWops* file = SDL_RWFromFile(name.c_str(), "rb");
  if (!file) return {};
  SDL_RWclose(file);
  return name;
}

std::string FontLocator::Latin() {
  std::string file = Shipped(kLatinAsset);
  if (file.empty()) file = Find("DejaVu Sans");
  if (file.empty()) file = Find("sans");
  return file;
}

std::string FontLocator::Chinese() {
  const std::string file = Shipped(kChineseAsset);
  return file.empty() ? FindChinese() : file;
}

std::string FontLocator::Find(const std::string& pattern) { return Match(pattern, 0); }

std::string FontLocator::FindChinese() { return Match("sans:lang=zh-cn", 0x4E2D); }

void FontLocator::Shutdown() {
  // Ready is asked as well because a start that failed leaves nothing to end, and perhaps no table
  // for Fc to dereference.
  if (g_started && Ready()) Fc().Fini();
}

}  // namespace engine::backends
