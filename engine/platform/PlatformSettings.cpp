/*
 * Turns text into run settings. One table maps setting names to small setter functions, and JSON
 * files and typed key=value pairs both end in Set, which looks a name up there and hands the text
 * to its setter. JSON values are therefore turned back into text first, and nested objects are
 * flattened into dotted names. FromCommandLine drives the whole: it sorts the arguments, applies
 * the shipped file, then the named files, then the typed values, and validates the result last.
 * Failures travel back as false plus a message in an optional string, and the first one ends the
 * run through the sources.
 */
#include "engine/platform/PlatformSettings.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/AdSimulator.h"
#include "engine/platform/FileIO.h"

namespace engine {
namespace {

using Setter = std::function<bool(PlatformSettings&, std::string_view)>;

// from_chars skips no blanks and takes no leading "+", and it stops at the first character that is
// not part of the number. Comparing ptr with end therefore refuses "12px", and ec catches a number
// too large for an int.
bool ParseInt(std::string_view text, int& out) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// "on" or "off" ("true" and "false" too: the JSON file's booleans).
bool ParseSwitch(std::string_view text, bool& out) {
  // Matching is exact and case-sensitive, so "On" and "1" are refused. `out` is written only once
  // the text is known to be good.
  const bool on = text == "on" || text == "true";
  if (!on && text != "off" && text != "false") return false;
  out = on;
  return true;
}

// A comma-separated list of video outcomes; empty for none.
bool ParseOutcomes(std::string_view text, std::vector<std::string>& out) {
  // Names are gathered in a local list, so a bad one halfway leaves `out` as it was. With
  // "rewarded,closed" the first comma is at 8, "rewarded" is kept, and "closed" is left for the
  // second round, which finds no comma and stops. Empty text skips the loop and clears the list.
  std::vector<std::string> names;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    if (!AdSimulator::ParseVideoOutcome(name)) return false;
    names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return false;  // a trailing comma
  }
  out = std::move(names);
  return true;
}

bool ParseSeconds(std::string_view text, double& out) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as !(value >= 0) so that "nan", which from_chars accepts, is refused along with
  // negatives; "inf" falls to the upper bound. 0 and 3600 themselves pass.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty() || !(value >= 0) || value > 3600)
    return false;
  out = value;
  return true;
}

// The setter captures a pointer to the member, not to an object, so one shared table serves any
// PlatformSettings passed in. Any text is accepted here, the empty one included.
Setter Text(std::string PlatformSettings::*member) {
  return [member](PlatformSettings& s, std::string_view v) {
    s.*member = std::string(v);
    return true;
  };
}
// Wraps the text in a Secret without checking it; the length of saveKey is checked later, in
// Validate.
Setter Hidden(Secret PlatformSettings::*member) {
  return [member](PlatformSettings& s, std::string_view v) {
    s.*member = Secret(std::string(v));
    return true;
  };
}
// Checks only that the text is an int. The settings built with it are the three http limits, whose
// sign Validate checks.
Setter Number(int PlatformSettings::*member) {
  return [member](PlatformSettings& s, std::string_view v) { return ParseInt(v, s.*member); };
}
Setter TraceText(std::string PlatformSettings::Trace::*member) {
  return [member](PlatformSettings& s, std::string_view v) {
    s.trace.*member = std::string(v);
    return true;
  };
}
// Trace is a nested struct, so the member pointer is applied to s.trace rather than to the
// settings themselves.
Setter TraceSwitch(bool PlatformSettings::Trace::*member) {
  return [member](PlatformSettings& s, std::string_view v) { return ParseSwitch(v, s.trace.*member); };
}
// Upper bound for trace.paintThreads, checked by its setter in the table.
constexpr int kMostPaintThreads = 8;
// Assigning engages the optional even for empty text, so "device.language=" overrides the language
// with an empty string instead of removing the override.
Setter DeviceText(std::optional<std::string> DeviceOverrides::*member) {
  return [member](PlatformSettings& s, std::string_view v) {
    s.device.*member = std::string(v);
    return true;
  };
}
// Parses into a plain int first, because the member is an optional; bad text then leaves the
// override as it was.
Setter DeviceNumber(std::optional<int> DeviceOverrides::*member) {
  return [member](PlatformSettings& s, std::string_view v) {
    int n = 0;
    if (!ParseInt(v, n)) return false;
    s.device.*member = n;
    return true;
  };
}

// The table is built on the first call and shared from then on. std::less<> lets Set search with a
// string_view without building a string. A dotted key must match the path of nested JSON objects
// that ApplyObject joins, so renaming one changes the file format and the command line together.
const std::map<std::string, Setter, std::less<>>& Setters() {
  static const std::map<std::string, Setter, std::less<>> table = {
      {"saveKey", Hidden(&PlatformSettings::saveKey)},
      {"adAppKey", Hidden(&PlatformSettings::adAppKey)},
      {"analyticsDevKey", Hidden(&PlatformSettings::analyticsDevKey)},
      {"developerPassword", Hidden(&PlatformSettings::developerPassword)},
      {"configServerUrl", Text(&PlatformSettings::configServerUrl)},
      {"rankServerUrl", Text(&PlatformSettings::rankServerUrl)},
      {"eventServerUrl", Text(&PlatformSettings::eventServerUrl)},
      {"appId", Text(&PlatformSettings::appId)},
      {"appVersion", Text(&PlatformSettings::appVersion)},
      {"dataDir", Text(&PlatformSettings::dataDir)},
      {"appFolder", Text(&PlatformSettings::appFolder)},
      {"httpConnectTimeoutMs", Number(&PlatformSettings::httpConnectTimeoutMs)},
      {"httpTotalTimeoutMs", Number(&PlatformSettings::httpTotalTimeoutMs)},
      {"httpMaxReplyBytes", Number(&PlatformSettings::httpMaxReplyBytes)},
      {"extraCaFile", Text(&PlatformSettings::extraCaFile)},
      {"httpScriptFile", Text(&PlatformSettings::httpScriptFile)},
      {"http",
       [](PlatformSettings& s, std::string_view v) {
         if (v != "real" && v != "scripted") return false;
         s.http = std::string(v);
         return true;
       }},
      {"log", [](PlatformSettings& s, std::string_view v) { return ParseSwitch(v, s.log); }},
      {"gl",
       [](PlatformSettings& s, std::string_view v) {
         if (v != "auto" && v != "desktop" && v != "es") return false;
         s.gl = std::string(v);
         return true;
       }},
      {"ads.videoFill", [](PlatformSettings& s, std::string_view v) { return ParseSwitch(v, s.ads.videoFill); }},
      {"ads.videoOutcomes",
       [](PlatformSettings& s, std::string_view v) { return ParseOutcomes(v, s.ads.videoOutcomes); }},
      {"ads.videoSeconds", [](PlatformSettings& s, std::string_view v) { return ParseSeconds(v, s.ads.videoSeconds); }},
      {"trace.paintLog", TraceText(&PlatformSettings::Trace::paintLog)},
      {"trace.paintThreads",
       [](PlatformSettings& s, std::string_view v) {
         int n = 0;
         // -1 stands for the default number of threads, so the accepted range is -1 to 8, both
         // included.
         if (!ParseInt(v, n) || n < -1 || n > kMostPaintThreads) return false;
         s.trace.paintThreads = n;
         return true;
       }},
      {"trace.draws", TraceSwitch(&PlatformSettings::Trace::draws)},
      {"trace.frameLog", TraceText(&PlatformSettings::Trace::frameLog)},
      {"trace.phases", TraceSwitch(&PlatformSettings::Trace::phases)},
      {"trace.frames", TraceSwitch(&PlatformSettings::Trace::frames)},
      {"trace.levelShots", TraceText(&PlatformSettings::Trace::levelShots)},
      {"trace.drawLog", TraceText(&PlatformSettings::Trace::drawLog)},
      {"device.platform", DeviceText(&DeviceOverrides::platform)},
      {"device.memoryMB", DeviceNumber(&DeviceOverrides::memoryMB)},
      {"device.cpuFrequencyMHz", DeviceNumber(&DeviceOverrides::cpuFrequencyMHz)},
      {"device.cpuCount", DeviceNumber(&DeviceOverrides::cpuCount)},
      {"device.language", DeviceText(&DeviceOverrides::language)},
      {"device.deviceId", DeviceText(&DeviceOverrides::deviceId)},
      {"device.advertisingId", DeviceText(&DeviceOverrides::advertisingId)},
      {"device.advertisingIdFrames", DeviceNumber(&DeviceOverrides::advertisingIdFrames)},
      {"device.screenWidth", DeviceNumber(&DeviceOverrides::screenWidth)},
      {"device.screenHeight", DeviceNumber(&DeviceOverrides::screenHeight)},
  };
  return table;
}

// Callers may pass a null `error` when they want only the true or false.
void Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Walks nested objects by extending the prefix: {"device": {"memoryMB": 2048}} recurses with
// "device." and ends in Set("device.memoryMB", "2048"). It stops at the first failure, and values
// set before it stay set, so a caller that needs all or nothing has to drop the object, as
// FromCommandLine does.
bool ApplyObject(PlatformSettings& s, const nlohmann::json& object, const std::string& prefix, std::string* error) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string key = prefix + it.key();
    const nlohmann::json& value = it.value();
    if (value.is_object()) {
      if (!ApplyObject(s, value, key + ".", error)) return false;
      continue;
    }
    if (value.is_null()) continue;  // null keeps the value before
    std::string text;
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_number_integer() || value.is_boolean()) {
      // dump gives plain digits or "true" and "false", the forms ParseInt and ParseSwitch accept.
      // Arrays and fractional numbers take the branch below, so a length of 2.5 seconds is written
      // as the string "2.5", and the video outcomes as one comma-separated string.
      text = value.dump();
    } else {
      Fail(error, "setting \"" + key + "\" has a value of the wrong type");
      return false;
    }
    if (!s.Set(key, text, error)) return false;
  }
  return true;
}

// The shipped file when the file system has none: in an app package it is an asset, which SDL
// reads (the path lies under the assets folder, or is relative where the package is the folder).
FileRead PackagedFile(const std::string& file) {
  std::filesystem::path p(file);
  const std::filesystem::path root = Assets::Root();
  if (p.is_absolute()) {
    if (root.empty()) return {};
    // With the root "/app/assets", "/app/assets/settings.json" becomes "settings.json". A path
    // outside the root comes out starting with "..", or empty when the two have no common base,
    // and is not looked up as an asset.
    p = p.lexically_relative(root);
    if (p.empty() || *p.begin() == "..") return {};
  }
  auto bytes = Assets::ReadFile(p.generic_string());
  if (!bytes) return {};
  return {FileRead::Status::Read, std::move(*bytes), {}};
}

// Shared by the shipped file and the --settings files. The message from ApplyJson knows only the
// key, so the path is put in front of it here.
bool ApplyRead(PlatformSettings& s, const std::string& path, const FileRead& read, std::string* error) {
  if (!read.ok()) {
    Fail(error, "the settings file " + path + " cannot be read: " + read.error);
    return false;
  }
  std::string inner;
  if (!s.ApplyJson(read.bytes, &inner)) {
    Fail(error, path + ": " + inner);
    return false;
  }
  return true;
}

}  // namespace

bool PlatformSettings::Set(std::string_view key, std::string_view value, std::string* error) {
  // The key must match exactly, case included. Only this one value is judged here; conditions on
  // the finished settings wait for Validate.
  auto it = Setters().find(key);
  if (it == Setters().end()) {
    Fail(error, "unknown setting \"" + std::string(key) + "\"");
    return false;
  }
  if (!it->second(*this, value)) {
    Fail(error, "setting \"" + std::string(key) + "\" has an invalid value");
    return false;
  }
  return true;
}

bool PlatformSettings::ApplyJson(std::string_view text, std::string* error) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which the
  // next line tests together with valid JSON that is not an object, such as an array.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(error, "settings are not a JSON object");
    return false;
  }
  return ApplyObject(*this, doc, "", error);
}

// Kept apart from Set because a value from one source may still be replaced by a later one; only
// the final state has to hold.
bool PlatformSettings::Validate(std::string* error) const {
  if (saveKey.reveal().size() != kSaveKeyBytes) {
    Fail(error, "setting \"saveKey\" must be exactly 32 bytes long (the AES-256 key of the save file)");
    return false;
  }
  // One folder under the data home: a path there would put the save anywhere.
  if (!FileIO::IsPlainName(appFolder)) {
    Fail(error, "setting \"appFolder\" must be a plain folder name (no \"/\", not \".\" or \"..\")");
    return false;
  }
  const std::pair<const char*, int> positive[] = {{"httpConnectTimeoutMs", httpConnectTimeoutMs},
                                                  {"httpTotalTimeoutMs", httpTotalTimeoutMs},
                                                  {"httpMaxReplyBytes", httpMaxReplyBytes}};
  for (const auto& [key, value] : positive) {
    if (value <= 0) {
      Fail(error, "setting \"" + std::string(key) + "\" must be above 0");
      return false;
    }
  }
  return true;
}

// Unlike the shipped file in FromCommandLine, a file named here gets no second look among the
// packaged assets, and its absence is not excused.
bool PlatformSettings::ApplyFile(const std::string& path, std::string* error) {
  return ApplyRead(*this, path, FileIO::Read(path, FileIO::kTextLimit), error);
}

std::optional<PlatformSettings> PlatformSettings::FromCommandLine(const std::vector<std::string>& args,
                                                                  const std::string& defaultsFile, std::string* error) {
  // Starts from the built-in defaults and is filled in place. Each failure returns nullopt, so a
  // half-applied object does not reach the caller.
  PlatformSettings settings;
  std::string problem;
  // The caller that takes the reason tells it; otherwise it goes to the log.
  auto failed = [&]() -> std::optional<PlatformSettings> {
    if (error)
      *error = problem;
    else
      Log::Error("Settings: " + problem);
    return std::nullopt;
  };
  // Files first (the shipped one, then each --settings in order), then the values typed on the
  // command line, whatever their place among the files: a file never undoes a typed value.
  std::vector<std::string> files;
  // Order is kept, so the last of two typed values for one key wins: "--set log=on --set log=off"
  // ends with off.
  std::vector<std::pair<std::string, std::string>> typed;  // option, value
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg != "--settings" && arg != "--set" && arg != "--data-dir") continue;
    // The next argument is taken as the value whatever it looks like, and ++i steps over it so
    // that it is not read as an option itself.
    if (i + 1 >= args.size()) {
      problem = arg + " needs a value";
      return failed();
    }
    if (arg == "--settings")
      files.push_back(args[++i]);
    else
      typed.emplace_back(arg, args[++i]);
  }
  if (!defaultsFile.empty()) {
    // A missing shipped file keeps the built-in defaults.
    FileRead shipped = FileIO::Read(defaultsFile, FileIO::kTextLimit);
    // Only a missing file leads to the package. One that is there but fails to read is reported
    // below, not replaced by the packaged copy.
    if (shipped.status == FileRead::Status::Missing) shipped = PackagedFile(defaultsFile);
    if (shipped.status != FileRead::Status::Missing && !ApplyRead(settings, defaultsFile, shipped, &problem))
      return failed();
  }
  for (const std::string& file : files)
    if (!settings.ApplyFile(file, &problem)) return failed();
  for (const auto& [arg, value] : typed) {
    if (arg == "--data-dir") {
      // An empty dataDir means the default data folder, so an empty argument, for instance from an
      // unset shell variable, is refused instead of quietly choosing that folder.
      if (value.empty()) {
        problem = "--data-dir needs a folder, not an empty name";
        return failed();
      }
      settings.dataDir = value;
      continue;
    }
    // Splits at the first "=", so the value may contain more: "appId=a=b" has eq 5 and sets appId
    // to "a=b". "appId=" passes an empty value on, while "=x" has no key and fails.
    const size_t eq = value.find('=');
    if (eq == std::string::npos || eq == 0) {
      problem = "--set expects key=value";
      return failed();
    }
    if (!settings.Set(std::string_view(value).substr(0, eq), std::string_view(value).substr(eq + 1), &problem))
      return failed();
  }
  // Must come after all sources: a time-out of 0 in a file is fine if a typed value raises it.
  if (!settings.Validate(&problem)) return failed();
  return settings;
}

std::vector<std::string> PlatformSettings::Keys() {
  std::vector<std::string> keys;
  // The map is ordered, so the names come out sorted.
  for (const auto& [key, setter] : Setters()) keys.push_back(key);
  return keys;
}

}  // namespace engine
