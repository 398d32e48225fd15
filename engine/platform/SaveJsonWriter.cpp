#include "engine/platform/SaveJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Utf8.h"

namespace engine {
namespace {

// Lays out the shortest round-trip digits ("d.ddde±x" from to_chars) in the save format.
std::string Layout(std::string_view scientific) {
  const bool negative = scientific.front() == '-';
  if (negative) scientific.remove_prefix(1);
  const size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buf;
  }
  if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0') + ".0";
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

template <class T>
std::optional<std::string> Format(T value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  (void)ec;
  return Layout(std::string_view(buf, static_cast<size_t>(end - buf)));
}

void Escape(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < text.size();) {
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

void SaveJsonWriter::Reset() {
  ResetStructure();
  key_.clear();
}

void SaveJsonWriter::Key(std::string_view name) {
  std::string quoted;
  Escape(quoted, name);
  WriteKey(quoted);
  key_ = std::string(name);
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
  out_ += std::to_string(value);
}

void SaveJsonWriter::WriteNumber(const std::optional<std::string>& text) {
  Separate();
  if (text) {
    out_ += *text;
    return;
  }
  Log::Error("Save writer: \"" + key_ + "\" is not a finite number; written as 0");
  out_ += "0.0";
}

void SaveJsonWriter::Float(float value) { WriteNumber(FormatFloat(value)); }
void SaveJsonWriter::Double(double value) { WriteNumber(FormatDouble(value)); }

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

void SaveJsonWriter::Date(const DateTime& value) {
  Separate();
  out_ += '"' + value.ToIsoString() + '"';
}

template <class T, class F>
static void WriteList(SaveJsonWriter& w, std::string_view name, const std::optional<std::vector<T>>& list, F write) {
  w.Key(name);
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
  WriteList(*this, name, list, [this](const std::string& v) { String(std::string_view(v)); });
}

}  // namespace engine
