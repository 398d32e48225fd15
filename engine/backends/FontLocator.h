#pragma once

#include <string>

namespace engine::backends {

// Font files: the ones shipped with the assets (Fonts/, read through SDL like every asset, so a
// phone's app package serves them), else what fontconfig finds. An empty string when nothing
// usable is there.
class FontLocator {
 public:
  // DejaVu Sans (Fonts/DejaVuSans.ttf), else fontconfig's "DejaVu Sans", else any "sans".
  static std::string Latin();
  // WenQuanYi Micro Hei (Fonts/wqy-microhei.ttc), else fontconfig's Chinese font (FindChinese).
  static std::string Chinese();
  // The name SDL opens a shipped font by (Assets::FileName), when the assets hold it.
  static std::string Shipped(const std::string& assetPath);
  // The best match for a fontconfig pattern ("DejaVu Sans", "DejaVu Sans:bold").
  static std::string Find(const std::string& pattern);
  // A font with Chinese glyphs ("sans:lang=zh-cn"), checked to have them: plain "lang=zh" can
  // answer with a Latin font.
  static std::string FindChinese();
  // Frees fontconfig's caches (at exit), if it was started.
  static void Shutdown();

  static constexpr const char* kLatinAsset = "Fonts/DejaVuSans.ttf";
  static constexpr const char* kChineseAsset = "Fonts/wqy-microhei.ttc";
};

}  // namespace engine::backends
