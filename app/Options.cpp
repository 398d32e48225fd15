/*
 * Turns the argument list into Options, or into an error text at the first argument it cannot
 * accept. ParseOptions walks the list once, and its two lambdas fetch an option's value and step
 * past it. Values are checked for form here, but files are not opened and scene names are not
 * looked up. After an error the options are only partly filled, so a caller must look at `error`
 * first, as Main does.
 */
#include "app/Options.h"

#include <charconv>

#include "engine/core/Clock.h"

namespace app {
namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up, so "12x" fails, as does a number too large for T. An unsigned
  // T also refuses "-1".
  return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

const char* Usage() {
  return "usage: zarnok [options]\n"
         "  --headless            run without a window (null backends)\n"
         "  --frames N            stop after N frames\n"
         "  --fast                step simulated time as fast as the CPU allows\n"
         "  --seed N              seed of the random numbers\n"
         "  --now ISO-DATETIME    start the wall clock at this local time\n"
         "  --data-dir DIR        persistent data folder\n"
         "  --settings FILE       settings file (over assets/settings.json)\n"
         "  --set KEY=VALUE       override one setting\n"
         "  --script FILE         play input commands from FILE\n"
         "  --record FILE         write the window's input to FILE as a script that replays it\n"
         "  --scene NAME          start in this scene\n"
         "  --tour DIR            play the game's tour from a fresh save (offscreen without a display),\n"
         "                        a picture of each stop and a contact sheet of them all into DIR\n"
         "  --help                show this text\n"
         "Settings for --set and --settings: the table in docs/engine/platform.md.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like: "--script --fast" makes "--fast" the file
    // name. `arg` still refers to the option itself after `i` moves on, so later messages name the
    // right one.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A folder's name: an empty one would mean the working folder by accident.
    auto folder = [&](std::optional<std::string>& out) {
      // Read into a local first, so `out` stays unset when the name is missing or empty.
      std::string name;
      if (!value(name)) return false;
      if (name.empty()) {
        result.error = arg + " needs a folder, not an empty name";
        return false;
      }
      out = name;
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fast") {
      o.fast = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad argument later in the list still wins over the help
      // text.
      o.help = true;
    } else if (arg == "--frames") {
      int64_t n = 0;
      if (!value(v)) return result;
      if (!ParseNumber(v, n) || n < 0) {
        result.error = "--frames needs a whole number of frames, not '" + v + "'";
        return result;
      }
      o.frames = n;
    } else if (arg == "--seed") {
      uint64_t n = 0;
      if (!value(v)) return result;
      if (!ParseNumber(v, n)) {
        result.error = "--seed needs a whole number, not '" + v + "'";
        return result;
      }
      // A given seed of 0 counts as a seed; only leaving the option out makes InstallModules draw
      // a random one.
      o.seed = n;
    } else if (arg == "--now") {
      if (!value(v)) return result;
      int64_t ticks = 0;
      int offset = 0;
      // The parsed ticks and offset are dropped: this only checks the text, which is kept and
      // handed to the clock by InstallModules.
      if (!engine::Clock::ParseIso(v, ticks, offset)) {
        result.error = "--now needs an ISO 8601 date-time such as 2026-12-18T10:00:00+01:00, not '" + v + "'";
        return result;
      }
      o.now = v;
    } else if (arg == "--data-dir") {
      if (!folder(o.dataDir)) return result;
    } else if (arg == "--settings") {
      if (!value(v)) return result;
      o.settingsFile = v;
    } else if (arg == "--set") {
      if (!value(v)) return result;
      // "KEY=" passes, with an empty value, and "=VALUE" does not. The search for '=' comes first,
      // so front() is never called on an empty string.
      if (v.find('=') == std::string::npos || v.front() == '=') {
        result.error = "--set needs KEY=VALUE, not '" + v + "'";
        return result;
      }
      // Each --set is kept, in the order given, while repeating an option such as --scene keeps
      // the last value.
      o.sets.push_back(v);
    } else if (arg == "--script") {
      if (!value(v)) return result;
      o.scriptFile = v;
    } else if (arg == "--record") {
      if (!value(v)) return result;
      o.recordFile = v;
    } else if (arg == "--scene") {
      if (!value(v)) return result;
      o.scene = v;
    } else if (arg == "--tour") {
      if (!folder(o.tour)) return result;
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  return result;
}

}  // namespace app
