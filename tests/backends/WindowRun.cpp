/*
 * Turns a script and settings into one shell command, waits for it to end and collects what the
 * run left in its folder. The folder and the script have to exist before the command, and the log
 * is read only after it, so a returned run is already finished. Dump and Shot read that folder
 * later, on demand, while FindEntity and Centre turn a dump into coordinates for another script.
 */
#include "tests/backends/WindowRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/backends/GlMode.h"

namespace fs = std::filesystem;

namespace backends_test {
namespace {
// Within single quotes the shell expands nothing; a quote in the text closes the string, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}
}  // namespace

WindowRun WindowRun::Start(const std::string& name, const std::string& script, const Settings& settings) {
  WindowRun run;
  run.dir = fs::temp_directory_path() / ("zarnok-window-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(run.dir);
  fs::create_directories(run.dir);
  // The temporary stream closes at the end of this statement, which puts the whole script on disk
  // before the child starts.
  std::ofstream(run.dir / "script.txt") << ReplaceAll(script, "{dir}", run.dir.string());
  if (settings.prepare) settings.prepare(run.dir / "data");

  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
  // Mesa and dbus keep allocations to process exit; the engine's own leaks are the unit tests' job.
  cmd += " ASAN_OPTIONS=detect_leaks=0";
  // These follow the defaults above because env lets the last assignment of a name win.
  for (const std::string& e : settings.environment) cmd += " " + Quote(e);
  cmd += " timeout -k 10 " + std::to_string(settings.timeoutSeconds) + " " + Quote(ZARNOK_BINARY);
  cmd += " --fast --seed 7 --now 2026-12-18T10:00:00+01:00 --data-dir " + Quote((run.dir / "data").string());
  cmd += " --script " + Quote((run.dir / "script.txt").string());
  if (!settings.scene.empty()) cmd += " --scene " + Quote(settings.scene);
  for (const std::string& a : GlArguments()) cmd += " " + Quote(a);
  for (const std::string& a : settings.arguments) cmd += " " + Quote(a);
  cmd += " > " + Quote((run.dir / "log.txt").string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  // The status packs the exit code: exit 3 arrives as 768 and is unpacked to 3. A shell that could
  // not start or died by a signal gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(run.dir / "log.txt");
  std::stringstream text;
  text << in.rdbuf();
  run.log = text.str();
  return run;
}

nlohmann::json WindowRun::Dump(const std::string& file) const {
  std::ifstream in(dir / file);
  // Without exceptions, a missing or malformed file parses as discarded and comes back as null,
  // which FindEntity accepts.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_discarded() ? nlohmann::json() : j;
}

Picture WindowRun::Shot(const std::string& file) const { return Picture::Load((dir / file).string()); }

nlohmann::json FindEntity(const nlohmann::json& dump, const std::string& path) {
  if (!dump.contains("entities")) return {};
  for (const auto& e : dump["entities"])
    if (e.value("path", "") == path) return e;
  return {};
}

std::string Centre(const nlohmann::json& rect) {
  // A missing member throws. For x 10, y 20, w 100, h 50 the result is "60.000000 45.000000".
  const float x = rect.at("x").get<float>() + rect.at("w").get<float>() / 2;
  const float y = rect.at("y").get<float>() + rect.at("h").get<float>() / 2;
  return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace backends_test
