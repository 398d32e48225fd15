#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/AdSimulator.h"
#include "engine/platform/AnalyticsStub.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/FrameHook.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/InstanceLock.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/Preferences.h"

namespace engine {

class ScriptedHttpClient;

// The platform services of a run, made from the settings. The app starts them once after
// making the runtime; tests start their own (a data folder of their own, scripted HTTP).
class Platform {
 public:
  // The settings' ad script (video fill and outcomes) is applied to the simulator made with `ads`.
  static Platform& Start(Runtime& runtime, PlatformSettings settings, AdSimulatorOptions ads = {});
  // For the app: settings from `settingsFile` (assets/settings.json) and the command line
  // (--settings, --set, --data-dir), then Start with the settings' video length, in the window
  // and headless alike; the data folder stays locked (InstanceLock) until Stop. Null when the
  // settings or the data folder are unusable, or another run holds the folder: the reason is given
  // in `error`, or logged when `error` is null.
  static Platform* StartFromCommandLine(Runtime& runtime, const std::vector<std::string>& args,
                                        const std::string& settingsFile, std::string* error = nullptr);
  static void Stop();
  static bool Started();
  static Platform& Get();

  const PlatformSettings& settings() const { return settings_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  Preferences& preferences() { return *preferences_; }
  DeviceInfo& device() { return *device_; }
  HttpClient& http() { return *http_; }
  // The scripted client when the settings chose it, else null.
  ScriptedHttpClient* scriptedHttp() { return scripted_; }
  AdSimulator& ads() { return *ads_; }
  AnalyticsStub& analytics() { return analytics_; }
  AndroidBridge& bridge() { return bridge_; }
  // From here until Stop, durable writes (the save, the preferences) run on a thread of their
  // own and their outcomes are told each frame; Stop writes what is left first. The app turns it
  // on; without it every write ends before it returns.
  void WriteInBackground(Runtime& runtime);
  // Waits for the queued writes (a pause: the process may be killed next); true when they worked.
  static bool FlushWrites();

  ~Platform();

 private:
  Platform() = default;

  // The data folder's lock (StartFromCommandLine), let go after the last write.
  std::unique_ptr<InstanceLock> lock_;
  // First, so it outlives every service that writes through it.
  std::unique_ptr<FileWriter> writer_;
  FrameHook deliver_;
  PlatformSettings settings_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<DeviceInfo> device_;
  std::unique_ptr<HttpClient> http_;
  ScriptedHttpClient* scripted_ = nullptr;
  std::unique_ptr<AdSimulator> ads_;
  AnalyticsStub analytics_;
  AndroidBridge bridge_;
};

}  // namespace engine
