#pragma once

// A world for the start-up tests: a runtime with the UI module, the platform services on a data
// folder of its own (scripted HTTP unless a test asks for the real client), and the game's
// process-wide state (the shared record, the buses, the next scene's name) reset around it.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/GetConst.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"
#include "tests/TempFolder.h"

namespace startup_test {

inline std::filesystem::path SourceDir() { return ZARNOK_SOURCE_DIR; }

inline std::filesystem::path Fixture(const std::string& name) {
  return SourceDir() / "tests/foundation/fixtures" / name;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

using test_support::TempFolder;

inline bool HaveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

// The file's text decrypted by the OpenSSL command line, independent of the game's code.
inline std::string OpensslDecrypt(const std::filesystem::path& file, const std::string& key) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : key) hex += {digits[c >> 4], digits[c & 15]};
  const std::string command =
      "openssl enc -d -aes-256-ecb -K " + hex + " -base64 -A -in '" + file.string() + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline void ResetGameState() {
  GameGlobals::ResetAll();
  IOHelper::SetWriteStepHook(nullptr);
  IOHelper::SetWriteFault(0);
  engine::Log::TakeUserMessages();
}

// Order matters: the platform stops before the runtime goes, and the state is reset after both.
class World {
 public:
  explicit World(engine::PlatformSettings settings = Settings()) {
    ResetGameState();
    engine::ui::Install(rt);
    engine::Assets::SetRoot(SourceDir() / "assets");
    settings.dataDir = folder.path().string();
    platform = &engine::Platform::Start(rt, std::move(settings));
  }
  ~World() {
    engine::Platform::Stop();
    ResetGameState();
  }

  // Scripted HTTP, the configuration server at a test host, an English-speaking Linux device.
  static engine::PlatformSettings Settings() {
    engine::PlatformSettings s;
    s.http = "scripted";
    s.configServerUrl = "https://config.test";
    s.device.language = "English";
    return s;
  }

  engine::ScriptedHttpClient& http() { return *platform->scriptedHttp(); }
  std::filesystem::path savePath() const { return GetConst::SAVEDATA_FILENAME(); }
  std::filesystem::path saveFolder() const { return GetConst::SAVEDATA_DIRECTORY(); }
  // Files beside the save file whose names start with `prefix`.
  int CountBeside(const std::string& prefix) const {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder(), ec))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
  }

  TempFolder folder;
  engine::Runtime rt;
  engine::Platform* platform = nullptr;
};

}  // namespace startup_test
