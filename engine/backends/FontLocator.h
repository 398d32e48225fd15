#pragma once

#include <string>

namespace engine::backends {

// Font files found through fontconfig. An empty string when nothing usable is installed.
class FontLocator {
 public:
  // The best match for a fontconfig pattern ("DejaVu Sans", "DejaVu Sans:bold").
  static std::string Find(const std::string& pattern);
  // A font with Chinese glyphs ("sans:lang=zh-cn"), checked to have them: plain "lang=zh" can
  // answer with a Latin font.
  static std::string FindChinese();
  // Frees fontconfig's caches (at exit).
  static void Shutdown();
};

}  // namespace engine::backends
