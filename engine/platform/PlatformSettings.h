#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Secret.h"

namespace engine {

// Values that replace what the device reports, so a test or a headless run can play any phone.
struct DeviceOverrides {
  std::optional<std::string> platform;  // "Android", "Linux", "Windows", "OSX"
  std::optional<int> memoryMB;
  std::optional<int> cpuFrequencyMHz;
  std::optional<int> cpuCount;
  std::optional<std::string> language;  // e.g. "ChineseSimplified", "English"
  std::optional<std::string> deviceId;
  std::optional<std::string> advertisingId;
  std::optional<int> advertisingIdFrames;  // frames until the identifier arrives; < 0: never
  std::optional<int> screenWidth;
  std::optional<int> screenHeight;
};

// The run's settings: assets/settings.json, then each --settings FILE, then the --set key=value
// pairs and --data-dir typed on the command line, each overriding the one before. Secrets are
// Secret values and never printed.
struct PlatformSettings {
  Secret saveKey{"Rk5Tq9Wz3Lm7Pv2Hc8Nd4Fb6Gs1Jy0Xa"};
  Secret adAppKey{"e3f9014c"};
  Secret analyticsDevKey{"Hn7TqLp2ZrXv9KdMb4YcFs"};
  Secret developerPassword{"QZ8640975586"};
  // Base URLs; empty means offline (requests complete in a later frame with status 0).
  std::string configServerUrl;
  std::string rankServerUrl;
  std::string eventServerUrl;
  std::string appId = "com.zarnok.game";
  std::string appVersion = "1.0.0";
  std::string dataDir;  // empty: the XDG data home followed by appFolder
  std::string appFolder = "Zarnok";
  int httpConnectTimeoutMs = 10000;
  int httpTotalTimeoutMs = 30000;
  // A reply longer than this fails as status 0 ("the reply is larger than ..."), so a hostile
  // server cannot fill the memory.
  int httpMaxReplyBytes = 1 << 20;
  std::string extraCaFile;     // PEM file trusted in addition to the system's certificates
  std::string http = "real";   // "real" (libcurl) or "scripted" (deterministic headless runs)
  std::string httpScriptFile;  // replies of the scripted client (ScriptedHttpClient::LoadScript)
  DeviceOverrides device;
  // The console log of the run ("on"/"off"); the save's debug switch turns it on as well.
  bool log = false;
  // The window's OpenGL: "desktop" (3.3 core), "es" (ES 3.0) or "auto" (desktop where the
  // platform has it, else ES).
  std::string gl = "auto";
  // The ad simulator's script: whether videos load at all, the outcomes of the next videos in
  // order ("rewarded", "closed", "rewardAfterClose", "showFailed"; every later one is rewarded),
  // and a video's length in seconds.
  struct Ads {
    bool videoFill = true;
    std::vector<std::string> videoOutcomes;
    double videoSeconds = 3.0;
  } ads;
  // Switches for looking into a run and its frames (the table of docs/engine/platform.md): none
  // changes what the game does. The app hands the engine's to the engine's code; the bench reads
  // its own.
  struct Trace {
    std::string paintLog;   // a file: a line per generated picture painted
    int paintThreads = -1;  // threads painting pictures ahead of the window's uploads; -1: the default
    bool draws = false;     // every 3D draw counts its pixels (an occlusion query: a stall)
    std::string frameLog;   // the bench: a file with a line per home frame
    bool phases = false;    // the bench: each part of a level frame timed on its own
    bool frames = false;    // the bench: a line per level frame on stderr
    std::string levelShots; // the bench: a folder for a picture of every 50th level frame
    std::string drawLog;    // the bench: a file with every UI draw of every frame
  } trace;

  // Sets one value by its key (the JSON key; device values as "device.memoryMB"). The error
  // names the key, never the value.
  bool Set(std::string_view key, std::string_view value, std::string* error = nullptr);
  // Applies every member of a JSON object (nested "device" object allowed).
  bool ApplyJson(std::string_view text, std::string* error = nullptr);
  bool ApplyFile(const std::string& path, std::string* error = nullptr);
  // The settings as a whole are usable: the save key is 32 bytes (an AES-256 key), appFolder is
  // a plain name, time-outs and the reply limit are above 0. The error names the key, never the
  // value.
  bool Validate(std::string* error = nullptr) const;
  static constexpr size_t kSaveKeyBytes = 32;

  // The settings of a run: `defaultsFile` (assets/settings.json; a missing file keeps the
  // built-in defaults), then every "--settings FILE" in order, then every "--set key=value" and
  // "--data-dir DIR" in order, wherever they stand among the files (a value typed on the command
  // line wins over every file), then Validate. A file is read only when it is a regular file of
  // at most FileIO::kTextLimit. Other arguments are left for the caller. An error is given in
  // `error`, or logged when `error` is null.
  static std::optional<PlatformSettings> FromCommandLine(const std::vector<std::string>& args,
                                                         const std::string& defaultsFile, std::string* error = nullptr);

  // Every key Set understands, for error messages and docs.
  static std::vector<std::string> Keys();
};

}  // namespace engine
