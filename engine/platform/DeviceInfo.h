#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FrameHook.h"
#include "engine/platform/PlatformSettings.h"

namespace engine {

enum class PlatformKind { Android, Linux, Windows, OSX, Other };

// What the device reports about itself; every value can be replaced by a setting.
class DeviceInfo {
 public:
  using AdvertisingIdCallback =
      std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

  // Reads the machine, applies the overrides, and makes (or reads back) the device identifier
  // kept in `dataFolder`. The advertising identifier is delivered by a system of `runtime`.
  DeviceInfo(Runtime& runtime, const PlatformSettings& settings, const std::filesystem::path& dataFolder);

  PlatformKind platform() const { return platform_; }
  std::string platformName() const;
  int memoryMB() const { return memoryMB_; }
  int cpuFrequencyMHz() const { return cpuFrequencyMHz_; }
  int cpuCount() const { return cpuCount_; }
  // The system language's name: "ChineseSimplified", "ChineseTraditional", "English", ...
  const std::string& language() const { return language_; }
  const std::string& deviceId() const { return deviceId_; }
  const std::string& appId() const { return appId_; }
  const std::string& appVersion() const { return appVersion_; }
  // The screen size: overridden, else the engine's screen.
  int screenWidth() const;
  int screenHeight() const;

  // Asks for the advertising identifier; the answer comes in a later frame, never inside this
  // call (or never, when the advertisingIdFrames setting is negative).
  void RequestAdvertisingId(AdvertisingIdCallback callback);

  // The system's first locale, "zh_TW" or "en_US.UTF-8": on a POSIX desktop LC_ALL or LC_MESSAGES
  // when set (they override LANG, and earlier builds read them), else SDL's preferred locale
  // (SDL_GetPreferredLocales: on Linux the one LANG names, none without LANG; a phone's and a
  // Mac's own setting). Empty when none is known.
  static std::string SystemLocale();
  // Maps a POSIX locale name ("zh_CN.UTF-8") to the language name.
  static std::string LanguageFromLocale(const std::string& locale);
  static PlatformKind ParsePlatform(const std::string& name);

 private:
  void Poll();

  PlatformKind platform_ = PlatformKind::Linux;
  int memoryMB_ = 0;
  int cpuFrequencyMHz_ = 0;
  int cpuCount_ = 1;
  std::string language_;
  std::string deviceId_;
  std::string advertisingId_;
  std::string appId_;
  std::string appVersion_;
  std::optional<int> screenWidth_, screenHeight_;
  int advertisingIdFrames_ = 1;
  struct Waiter {
    int framesLeft;
    AdvertisingIdCallback callback;
  };
  std::vector<Waiter> waiters_;
  FrameHook hook_;
};

}  // namespace engine
