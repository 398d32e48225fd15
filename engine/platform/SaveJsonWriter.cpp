/*
 * Builds JSON text in out_, one key or value at a time. Each value method goes through Separate
 * before it writes, whether the value is a member or an array element. Floating-point values pass
 * through AppendNumber, which rearranges the digits that to_chars gives, while keys and strings
 * pass through Escape. A Key call must be followed by one value, a pairing the Member overloads
 * make in a single call.
 */
#include "engine/platform/SaveJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Appends the shortest round-trip digits ("d.ddde±x" from to_chars) laid out in the save
// format; false for a non-finite value. Written straight into the text: no temporaries.
template <class T>
bool AppendNumber(std::string& out, T value) {
  if (!std::isfinite(value)) return false;
  // Both zeros compare equal to 0, so the sign has to be read with signbit.
  if (value == 0) {
    out += std::signbit(value) ? "-0.0" : "0.0";
    return true;
  }
  char buf[64];
  // T stays float for a float: 0.1f gives 1e-01, while widened to double it would give all the
  // digits of 0.10000000149011612.
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view scientific(buf, static_cast<size_t>(result.ptr - buf));
  if (scientific.front() == '-') {
    out += '-';
    scientific.remove_prefix(1);
  }
  const size_t e = scientific.find('e');
  // Collects the digits without their point: 1.2345e+02 leaves 12345 here and 2 as the exponent.
  // The shortest form of a double has at most 17 digits, so they fit.
  char digitBuf[32];
  size_t count = 0;
  for (char c : scientific.substr(0, e))
    if (c != '.') digitBuf[count++] = c;
  const std::string_view digits(digitBuf, count);
  int exponent = 0;
  const std::string_view tail = scientific.substr(e + 1);
  // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
  std::from_chars(tail.data() + (tail.front() == '+' ? 1 : 0), tail.data() + tail.size(), exponent);
  // Exponent form keeps one digit before the point and at least two in the exponent: 1.5e+300
  // becomes 1.5E+300 and 1e-05 becomes 1E-05.
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    char exp[8];
    out.append(exp, static_cast<size_t>(std::to_chars(exp, exp + sizeof exp, magnitude).ptr - exp));
    return true;
  }
  // 0.00012 has the digits 12 and exponent -4, so three zeros go between the point and the digits.
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return true;
  }
  // The number of digits before the point. 20000 has the digit 2 and exponent 4, so whole is 5 and
  // four zeros are added; 123.45 has exponent 2, so its digits are split after the third.
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
    out += ".0";
    return true;
  }
  out += digits.substr(0, whole);
  out += '.';
  out += digits.substr(whole);
  return true;
}

template <class T>
std::optional<std::string> Format(T value) {
  std::string out;
  if (!AppendNumber(out, value)) return std::nullopt;
  return out;
}

// Printable ASCII other than the quote and the backslash is copied as it stands, a run at a time.
bool Plain(unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }

void Escape(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
    size_t run = i;
    while (run < text.size() && Plain(static_cast<unsigned char>(text[run]))) ++run;
    if (run > i) {
      out.append(text.data() + i, run - i);
      i = run;
      // Back to the loop test first, since the run may have ended the text and Next needs a
      // character to read.
      continue;
    }
    // Text that is not UTF-8 is written as U+FFFD, so the file always reads back.
    const char32_t c = Utf8::Next(text, i);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          Utf8::Append(out, c);
        }
    }
  }
  out += '"';
}

}  // namespace

std::optional<std::string> SaveJsonWriter::FormatFloat(float value) { return Format(value); }
std::optional<std::string> SaveJsonWriter::FormatDouble(double value) { return Format(value); }

// The remembered key goes too, so a later log line cannot carry a name from before the reset.
void SaveJsonWriter::Reset() {
  ResetStructure();
  key_.clear();
}

void SaveJsonWriter::Key(std::string_view name) {
  Separate();
  Escape(out_, name);
  out_ += ':';
  KeyWritten();
  // Copied, because the view may not outlive the call. It stays until the next Key, so a bad
  // number inside a list is logged under the list's name.
  key_.assign(name);
}

void SaveJsonWriter::Null() {
  Separate();
  out_ += "null";
}

void SaveJsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
}

void SaveJsonWriter::Int(int64_t value) {
  Separate();
  // The longest int64_t takes 20 characters, sign included.
  char buf[24];
  out_.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
}

template <class T>
void SaveJsonWriter::WriteNumber(T value) {
  Separate();
  // AppendNumber adds nothing when it fails, so the 0.0 below simply takes the value's place.
  if (AppendNumber(out_, value)) return;
  Log::Error("Save writer: \"" + key_ + "\" is not a finite number; written as 0");
  out_ += "0.0";
}

void SaveJsonWriter::Float(float value) { WriteNumber(value); }
void SaveJsonWriter::Double(double value) { WriteNumber(value); }

void SaveJsonWriter::String(std::string_view value) {
  Separate();
  Escape(out_, value);
}

void SaveJsonWriter::String(const std::optional<std::string>& value) {
  if (value)
    String(std::string_view(*value));
  else
    Null();
}

// The text is quoted without going through Escape, so ToIsoString must not produce quotes,
// backslashes or control characters.
void SaveJsonWriter::Date(const DateTime& value) {
  Separate();
  out_ += '"';
  out_ += value.ToIsoString();
  out_ += '"';
}

template <class T, class F>
static void WriteList(SaveJsonWriter& w, std::string_view name, const std::optional<std::vector<T>>& list, F write) {
  w.Key(name);
  // An absent list becomes null and an empty one an array without elements, so a reader can tell
  // them apart.
  if (!list) {
    w.Null();
    return;
  }
  w.BeginArray();
  for (const T& v : *list) write(v);
  w.EndArray();
}

void SaveJsonWriter::Member(std::string_view name, const std::optional<std::vector<int>>& list) {
  WriteList(*this, name, list, [this](int v) { Int(v); });
}
void SaveJsonWriter::Member(std::string_view name, const std::optional<std::vector<float>>& list) {
  WriteList(*this, name, list, [this](float v) { Float(v); });
}
void SaveJsonWriter::Member(std::string_view name, const std::optional<std::vector<double>>& list) {
  WriteList(*this, name, list, [this](double v) { Double(v); });
}
void SaveJsonWriter::Member(std::string_view name, const std::optional<std::vector<std::string>>& list) {
  // The cast picks an overload: a std::string converts equally well to string_view and to
  // optional, so the plain call would be ambiguous.
  WriteList(*this, name, list, [this](const std::string& v) { String(std::string_view(v)); });
}

}  // namespace engine
