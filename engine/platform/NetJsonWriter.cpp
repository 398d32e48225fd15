/*
 * Writes JSON values as pure ASCII on top of the base class's comma handling. Values call Separate
 * and then append their text, while keys go through Quote and WriteKey, so names and string values
 * are escaped alike.
 */
#include "engine/platform/NetJsonWriter.h"

#include "engine/core/Utf8.h"

namespace engine {
namespace {

void Unit(std::string& out, unsigned unit) {
  static const char* kHex = "0123456789ABCDEF";
  out += "\\u";
  // Shifts of 12, 8, 4 and 0 give exactly four digits with leading zeros kept, so 0xE9 becomes
  // 00E9.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 15];
}

}  // namespace

std::string NetJsonWriter::Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    // The loop has no step of its own; Utf8::Next moves i past the character it reads.
    const char32_t cp = Utf8::Next(text, i);
    switch (cp) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (cp >= 32 && cp <= 126) {
      out += static_cast<char>(cp);
    } else if (cp > 0xFFFF) {
      // Characters beyond 0xFFFF need a surrogate pair. For U+1F600, v is 0xF600: its upper bits
      // 0x3D give D83D and its lower ten bits 0x200 give DE00.
      const char32_t v = cp - 0x10000;
      Unit(out, 0xD800 + static_cast<unsigned>(v >> 10));
      Unit(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
    } else {
      Unit(out, static_cast<unsigned>(cp));
    }
  }
  return out + "\"";
}

void NetJsonWriter::Reset() { ResetStructure(); }

void NetJsonWriter::Key(std::string_view name) { WriteKey(Quote(name)); }

void NetJsonWriter::String(std::string_view value) {
  Separate();
  out_ += Quote(value);
}

void NetJsonWriter::Int(int64_t value) {
  Separate();
  out_ += std::to_string(value);
}

void NetJsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
}

void NetJsonWriter::Null() {
  Separate();
  out_ += "null";
}

}  // namespace engine
