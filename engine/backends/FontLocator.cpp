#include "engine/backends/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace engine::backends {
namespace {
bool Ready() {
  static const bool ok = FcInit() == FcTrue;
  return ok;
}

// The file of the best match, and whether it has the code point (0: not checked).
std::string Match(const std::string& pattern, FcChar32 mustHave) {
  if (!Ready()) return {};
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!p) return {};
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, p, &result);
  FcPatternDestroy(p);
  if (!found) return {};
  std::string file;
  FcChar8* path = nullptr;
  FcCharSet* chars = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
  if (mustHave && (FcPatternGetCharSet(found, FC_CHARSET, 0, &chars) != FcResultMatch || !chars ||
                   !FcCharSetHasChar(chars, mustHave)))
    file.clear();
  FcPatternDestroy(found);
  return file;
}
}  // namespace

std::string FontLocator::Find(const std::string& pattern) { return Match(pattern, 0); }

std::string FontLocator::FindChinese() { return Match("sans:lang=zh-cn", 0x4E2D); }

void FontLocator::Shutdown() {
  if (Ready()) FcFini();
}

}  // namespace engine::backends
