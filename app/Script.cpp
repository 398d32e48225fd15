/*
 * Turns the text of an input script into a list of commands, with the checking done here so that
 * the player can use the fields as they stand. ParseScript walks the text line by line and hands
 * each line that holds a command to ParseLine, which picks a branch by the first word and fills in
 * the fields that kind of command uses. The first line that does not read empties the list and
 * sets the error, so a caller gets either the whole script or a reason. LoadScript puts the
 * reading of the file in front and reports its failure through the same error field.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/backends/AppLifecycle.h"
#include "engine/core/Screen.h"
#include "engine/platform/FileIO.h"

namespace app {
namespace {
// The longest wait or drag and the most frames one line may ask for: beyond them a number would
// not fit what it counts in.
constexpr double kMaxSeconds = 1e7;
// Well below 2^53, so a whole count up to this is exact both in the double it is read as and in
// the long long it ends up in.
constexpr double kMaxFrames = 1e12;

// Splits on any whitespace, so the '\r' of a CRLF file never sticks to the last word. A blank line
// gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Plain decimal numbers only ("12", "-0.5", "1e3"): no hexadecimal, no "inf" or "nan".
bool Number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use, so "12px" and "0x10" leave ptr short of
  // the end and fail. "inf" does parse here, which is why the finite check follows.
  auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Fifteen digits keep the limits readable in messages: 1e7 prints as 10000000, where the stream's
// default of six would give 1e+07.
std::string Format(double v) {
  std::ostringstream out;
  out << std::setprecision(15) << v;
  return out.str();
}

// The rest of the line after the command word, for file names.
std::string Rest(const std::string& line, const std::string& word) {
  // The command is the line's first word, so the first match is the command itself even when the
  // file name repeats it. "  dump out/a b.txt " gives "out/a b.txt", inner space kept.
  const size_t at = line.find(word) + word.size();
  const size_t start = line.find_first_not_of(" \t", at);
  if (start == std::string::npos) return {};
  const size_t end = line.find_last_not_of(" \t\r");
  return line.substr(start, end - start + 1);
}

// Empty when the line reads; else why not.
std::string ParseLine(const std::string& line, Command& c) {
  // The line must hold at least one word, since w[0] is read unchecked; ParseScript skips blank
  // lines before calling. On an error c may be half filled and is to be dropped.
  const std::vector<std::string> w = Words(line);
  const std::string& name = w[0];
  const size_t args = w.size() - 1;
  std::vector<double> n;
  // Appends to n in order, so n[0] is the word at `from`. Each branch checks its argument count
  // first, which is what makes the fixed indices into n valid.
  auto numbers = [&](size_t from) -> std::string {
    for (size_t i = from; i < w.size(); ++i) {
      double v = 0;
      if (!Number(w[i], v)) return "'" + w[i] + "' is not a number";
      n.push_back(v);
    }
    return {};
  };
  auto point = [&](double x, double y) -> std::string {
    if (x < 0 || x > engine::Screen::kReferenceWidth || y < 0 || y > engine::Screen::kReferenceHeight)
      return "point (" + Format(x) + ", " + Format(y) + ") is off the 1080x1920 screen";
    return {};
  };
  if (name == "tap") {
    if (args != 2) return "tap needs X Y";
    if (auto e = numbers(1); !e.empty()) return e;
    if (auto e = point(n[0], n[1]); !e.empty()) return e;
    c.kind = Command::Kind::Tap;
    c.x1 = static_cast<float>(n[0]);
    c.y1 = static_cast<float>(n[1]);
  } else if (name == "drag") {
    if (args != 4 && args != 5) return "drag needs X1 Y1 X2 Y2 [SECONDS]";
    if (auto e = numbers(1); !e.empty()) return e;
    if (auto e = point(n[0], n[1]); !e.empty()) return e;
    if (auto e = point(n[2], n[3]); !e.empty()) return e;
    c.kind = Command::Kind::Drag;
    c.x1 = static_cast<float>(n[0]);
    c.y1 = static_cast<float>(n[1]);
    c.x2 = static_cast<float>(n[2]);
    c.y2 = static_cast<float>(n[3]);
    // A length of 0 is allowed: the player then puts the finger down in one frame and moves and
    // lifts it in the next.
    c.seconds = args == 5 ? n[4] : 0.3;
    if (c.seconds < 0 || c.seconds > kMaxSeconds) return "a drag takes 0 to " + Format(kMaxSeconds) + " seconds";
  } else if (name == "key") {
    if (args != 1) return "key needs one key name";
    c.kind = Command::Kind::Key;
    c.text = w[1];
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (char& ch : c.text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  } else if (name == "type") {
    // Everything after the one space that follows the word, spaces included.
    const size_t at = line.find(name) + name.size() + 1;
    // "type  hi" with two spaces gives " hi". For a bare "type", `at` lies one past the line's
    // size, where substr would throw, so the length is compared first.
    c.text = at < line.size() ? line.substr(at) : std::string();
    if (!c.text.empty() && c.text.back() == '\r') c.text.pop_back();
    if (c.text.empty()) return "type needs TEXT";
    c.kind = Command::Kind::Type;
  } else if (name == "wait") {
    if (args != 1) return "wait needs SECONDS";
    if (auto e = numbers(1); !e.empty()) return e;
    if (n[0] < 0 || n[0] > kMaxSeconds) return "wait takes 0 to " + Format(kMaxSeconds) + " seconds";
    c.kind = Command::Kind::Wait;
    c.seconds = n[0];
  } else if (name == "frames") {
    if (args != 1) return "frames needs N";
    if (auto e = numbers(1); !e.empty()) return e;
    // 2.5 differs from its floor and is refused, so the cast below drops nothing.
    if (n[0] < 0 || n[0] > kMaxFrames || n[0] != std::floor(n[0]))
      return "frames needs a whole number of frames from 0 to " + Format(kMaxFrames);
    c.kind = Command::Kind::Frames;
    c.frames = static_cast<long long>(n[0]);
  } else if (name == "focus") {
    if (args != 1 || (w[1] != "lost" && w[1] != "gained")) return "focus needs lost or gained";
    c.kind = Command::Kind::Focus;
    c.focused = w[1] == "gained";
  } else if (name == "app") {
    // The event is parsed here only to refuse a bad name at load; its text is stored and the
    // player parses it again.
    if (args != 1 || !engine::backends::AppLifecycle::ParseEvent(w[1]))
      return "app needs background, foreground, lowmemory, terminate or contextlost";
    c.kind = Command::Kind::App;
    c.text = w[1];
  } else if (name == "resize") {
    if (args != 2) return "resize needs W H";
    if (auto e = numbers(1); !e.empty()) return e;
    // The size travels in the float fields x1 and y1; whole numbers this small are exact there, so
    // the player's cast back to int restores them.
    if (n[0] < 1 || n[1] < 1 || n[0] > 8192 || n[1] > 8192 || n[0] != std::floor(n[0]) || n[1] != std::floor(n[1]))
      return "resize needs whole window sizes from 1 to 8192";
    c.kind = Command::Kind::Resize;
    c.x1 = static_cast<float>(n[0]);
    c.y1 = static_cast<float>(n[1]);
  } else if (name == "dump" || name == "screenshot") {
    c.text = Rest(line, name);
    if (c.text.empty()) return name + " needs a FILE";
    c.kind = name == "dump" ? Command::Kind::Dump : Command::Kind::Screenshot;
#ifdef ZARNOK_CRASH_COMMAND
  } else if (name == "crash") {
    if (args != 1 || (w[1] != "segv" && w[1] != "abort" && w[1] != "exception"))
      return "crash needs segv, abort or exception";
    c.kind = Command::Kind::Crash;
    c.text = w[1];
#endif
  } else if (name == "quit") {
    if (args != 0) return "quit takes nothing";
    c.kind = Command::Kind::Quit;
  } else {
    return "unknown command '" + name + "'";
  }
  return {};
}
}  // namespace

Script ParseScript(const std::string& text, const std::string& fileName) {
  Script script;
  std::istringstream in(text);
  std::string line;
  // Skipped lines are counted too, so the number in an error is the one an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::vector<std::string> w = Words(line);
    // A '#' starts a comment only as the line's first visible character: "tap 5 5 # x" has four
    // arguments and is refused.
    if (w.empty() || w[0][0] == '#') continue;
    Command c;
    c.line = number;
    if (std::string why = ParseLine(line, c); !why.empty()) {
      script.commands.clear();
      script.error = fileName + " line " + std::to_string(number) + ": " + why;
      return script;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

Script LoadScript(const std::string& file) {
  engine::FileRead read = engine::FileIO::Read(file, engine::FileIO::kTextLimit);
  if (!read.ok()) {
    Script s;
    s.error = "the script " + file + " cannot be read: " + read.error;
    return s;
  }
  return ParseScript(read.bytes, file);
}

}  // namespace app
