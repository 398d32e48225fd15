/*
 * Settles the machine's facts once, in the constructor, preferring a setting over what the system
 * reports, and then serves the stored values. The screen size is the exception: without a setting
 * it is looked up at each call. The two identifiers come from files in the data folder, made on
 * first need. Requests for the advertising identifier queue up, and an end-of-frame hook counts
 * them down and runs their callbacks. The static helpers turn locale and platform names into the
 * engine's own.
 */
#include "engine/platform/DeviceInfo.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>
#include <openssl/rand.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/FileIO.h"

namespace engine {
namespace {

// Straight from the kernel's generator: waking the crypto library's own one costs a first start
// more than reading any table but the level table.
bool KernelRandom(std::vector<unsigned char>& raw) {
  size_t done = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
  // continues from what is already filled.
  while (done < raw.size()) {
    const ssize_t n = ::getrandom(raw.data() + done, raw.size() - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  // Each fallback refills the whole buffer, so a partial fill by a failed source does no harm.
  if (!KernelRandom(raw) && RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
    std::random_device device;
    for (auto& b : raw) b = static_cast<unsigned char>(device());
  }
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) {
    // High half first, two digits per byte: 0xA7 becomes "a7", and 20 bytes give 40 characters.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Cuts 32 hex digits into groups of 8-4-4-4-12. Fewer than 20 characters would make substr throw.
std::string AsUuid(const std::string& hex) {
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

// An identifier is a few dozen characters; a larger file is not one of ours.
constexpr size_t kMaxIdentifierBytes = 1024;

// An identifier made once and kept in the data folder.
// `makeFresh` runs only when no identifier is kept yet (it wakes the system's random generator).
// A file that is there but cannot serve (unreadable, a pipe, a device, too large) is left as it
// is: this run uses a fresh identifier and the player is told.
template <class MakeFresh>
std::string KeptIdentifier(const std::filesystem::path& folder, const char* fileName, MakeFresh makeFresh) {
  const std::filesystem::path file = folder / fileName;
  const FileRead read = FileIO::Read(file, kMaxIdentifierBytes);
  // An empty file counts as no identifier and is overwritten below. Anything else readable is
  // returned exactly as stored.
  if (read.ok() && !read.bytes.empty()) return read.bytes;
  const std::string fresh = makeFresh();
  if (!read.ok() && read.status != FileRead::Status::Missing) {
    Log::User(LogLevel::Warning, "The identifier file " + file.string() + " cannot be used: " + read.error +
                                     ". This run uses a new identifier and leaves the file as it is.");
    return fresh;
  }
  std::string error;
  // The folder must exist first, because the temporary file is created inside it. On failure the
  // fresh identifier still serves this run, but the next run will make another.
  if (!FileIO::CreateDirectories(folder, &error) || !FileIO::WriteAtomic(file, fresh, &error))
    Log::Error("DeviceInfo: cannot keep the identifier: " + error);
  return fresh;
}

// The kernel's cpufreq file gives kHz, so 3600000 becomes 3600. Without it the first "cpu MHz"
// line of cpuinfo is used, and 0 means neither was found.
int ReadCpuMHz() {
  std::ifstream max("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long khz = 0;
  if (max >> khz && khz > 0) return static_cast<int>(khz / 1000);
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("cpu MHz", 0) == 0) {
      const size_t colon = line.find(':');
      if (colon != std::string::npos) return static_cast<int>(std::atof(line.c_str() + colon + 1));
    }
  }
  return 0;
}

int ReadMemoryMB() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since a 32-bit long would overflow: 4194304 pages of 4096 bytes
  // give 16384 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

DeviceInfo::DeviceInfo(Runtime& runtime, const PlatformSettings& settings, const std::filesystem::path& dataFolder) {
  const DeviceOverrides& o = settings.device;
#if defined(__ANDROID__)
  platform_ = PlatformKind::Android;
#elif defined(_WIN32)
  platform_ = PlatformKind::Windows;
#elif defined(__APPLE__)
  platform_ = PlatformKind::OSX;
#else
  platform_ = PlatformKind::Linux;
#endif
  // An unrecognised name yields Other; it does not fall back to the platform chosen above.
  if (o.platform) platform_ = ParsePlatform(*o.platform);
  // value_or evaluates its argument first, so the machine is probed even when a setting wins. The
  // conditionals used for the identifiers avoid that, so an override neither reads nor creates a
  // file.
  memoryMB_ = o.memoryMB.value_or(ReadMemoryMB());
  cpuFrequencyMHz_ = o.cpuFrequencyMHz.value_or(ReadCpuMHz());
  // hardware_concurrency returns 0 when the count is unknown; at least one processor is reported.
  cpuCount_ = o.cpuCount.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  language_ = o.language ? *o.language : LanguageFromLocale(SystemLocale());
  deviceId_ = o.deviceId ? *o.deviceId : KeptIdentifier(dataFolder, "DeviceIdentifier", [] { return RandomHex(20); });
  advertisingId_ = o.advertisingId
                       ? *o.advertisingId
                       : KeptIdentifier(dataFolder, "AdvertisingIdentifier", [] { return AsUuid(RandomHex(16)); });
  advertisingIdFrames_ = o.advertisingIdFrames.value_or(1);
  screenWidth_ = o.screenWidth;
  screenHeight_ = o.screenHeight;
  appId_ = settings.appId;
  appVersion_ = settings.appVersion;
  // The lambda holds this, so the object must stay at its address while the hook is attached.
  hook_.Attach(runtime, FramePhase::EndOfFrame, 100, [this] { Poll(); });
}

std::string DeviceInfo::platformName() const {
  switch (platform_) {
    case PlatformKind::Android:
      return "Android";
    case PlatformKind::Linux:
      return "Linux";
    case PlatformKind::Windows:
      return "Windows";
    case PlatformKind::OSX:
      return "OSX";
    case PlatformKind::Other:
      return "Other";
  }
  return "Other";
}

// Without an override the current screen is read at each call, so a later change of size shows
// here.
int DeviceInfo::screenWidth() const { return screenWidth_.value_or(Screen::width()); }
int DeviceInfo::screenHeight() const { return screenHeight_.value_or(Screen::height()); }

void DeviceInfo::RequestAdvertisingId(AdvertisingIdCallback callback) {
  // A negative setting drops the request without any answer, and an empty callback would throw
  // when called.
  if (advertisingIdFrames_ < 0 || !callback) return;
  // At least one frame is waited, so a setting of 0 acts like 1; with 3 the third Poll answers.
  waiters_.push_back({std::max(1, advertisingIdFrames_), std::move(callback)});
}

void DeviceInfo::Poll() {
  // Due entries are moved out before any callback runs. A callback may request again, which grows
  // waiters_ and would invalidate the iterator; its new request waits for a later Poll.
  std::vector<Waiter> due;
  for (auto it = waiters_.begin(); it != waiters_.end();) {
    if (--it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = waiters_.erase(it);
    } else {
      ++it;
    }
  }
  for (Waiter& w : due) {
    // Caught per callback, so one that throws a standard exception does not keep the others from
    // their answer.
    try {
      w.callback(advertisingId_, true, "");
    } catch (const std::exception& e) {
      Log::Error(std::string("DeviceInfo: advertising identifier callback failed: ") + e.what());
    }
  }
}

std::string DeviceInfo::SystemLocale() {
#if !defined(__ANDROID__) && !defined(_WIN32)
  // POSIX lets these two override LANG, and earlier builds read them; SDL reads LANG, then
  // LANGUAGE, which without LANG is no locale (gettext ignores it then, as earlier builds did).
  for (const char* name : {"LC_ALL", "LC_MESSAGES"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
#if !defined(__APPLE__)
  if (const char* lang = std::getenv("LANG"); !lang || !*lang) return "";
#endif
#endif
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string locale;
  // SDL ends its list with an entry whose language is null, so this also covers an empty list. The
  // texts are copied before the list is freed.
  if (locales && locales[0].language) {
    locale = locales[0].language;
    if (locales[0].country) locale += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return locale;
}

std::string DeviceInfo::LanguageFromLocale(const std::string& locale) {
  // Drops the encoding and modifier, then the region: "de_DE.UTF-8" becomes "de_DE", then "de",
  // giving "German".
  std::string lang = locale.substr(0, locale.find_first_of(".@"));
  if (lang.empty() || lang == "C" || lang == "POSIX") return "English";
  std::string primary = lang.substr(0, lang.find_first_of("_-"));
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(primary.begin(), primary.end(), primary.begin(), [](unsigned char c) { return std::tolower(c); });
  if (primary == "zh") {
    // Script or region decides: "zh_TW" and "zh-Hant" are traditional, while "zh_CN" and a bare
    // "zh" are simplified.
    const bool traditional = lang.find("TW") != std::string::npos || lang.find("HK") != std::string::npos ||
                             lang.find("MO") != std::string::npos || lang.find("Hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},    {"fr", "French"},  {"de", "German"},     {"es", "Spanish"}, {"it", "Italian"},
      {"ja", "Japanese"},   {"ko", "Korean"},  {"pt", "Portuguese"}, {"ru", "Russian"}, {"nl", "Dutch"},
      {"pl", "Polish"},     {"tr", "Turkish"}, {"ar", "Arabic"},     {"th", "Thai"},    {"vi", "Vietnamese"},
      {"id", "Indonesian"}, {"sv", "Swedish"}, {"da", "Danish"},     {"fi", "Finnish"}, {"nb", "Norwegian"},
  };
  for (const auto& [code, name] : kNames)
    if (primary == code) return name;
  // A named language outside the table is "Unknown", unlike an absent or "C" locale, which is
  // taken as English above.
  return "Unknown";
}

// The inverse of platformName. Matching is exact, so "linux" gives Other.
PlatformKind DeviceInfo::ParsePlatform(const std::string& name) {
  if (name == "Android") return PlatformKind::Android;
  if (name == "Linux") return PlatformKind::Linux;
  if (name == "Windows") return PlatformKind::Windows;
  if (name == "OSX") return PlatformKind::OSX;
  return PlatformKind::Other;
}

}  // namespace engine
