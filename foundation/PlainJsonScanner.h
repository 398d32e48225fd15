#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// A scanner for the plain JSON the shipped tables are written in, feeding a handler of the JSON
// library's SAX interface the events the library's own parser would: strings of valid UTF-8
// with the one-letter escapes (a Unicode escape gives up), numbers by the JSON grammar within
// 64 bits, nothing after the value. On anything else it gives up and the caller has the
// library's parser read the text, so what is accepted never depends on the scanner. A handler
// that takes keys and strings as std::string_view gets them without a copy.
template <class Handler>
class PlainJsonScanner {
 public:
  // Read: the handler took every event; Rejected: the handler refused one; GaveUp: the text is
  // not plain (or not JSON), for the library's parser to decide.
  enum class Result { Read, Rejected, GaveUp };

  PlainJsonScanner(std::string_view text, Handler& handler)
      : p_(text.data()), end_(text.data() + text.size()), h_(handler) {}

  Result Run() {
    Space();
    const Result r = Value(0);
    if (r != Result::Read) return r;
    Space();
    return p_ == end_ ? Result::Read : Result::GaveUp;
  }

 private:
  using json = nlohmann::json;
  static constexpr int kMaxDepth = 64;
  static constexpr bool kTakesViews = requires(Handler & h, std::string_view v) {
    h.key(v);
    h.string(v);
  };

  // The bytes a string may hold as they stand: printable ASCII but the quote and the backslash.
  struct PlainBytes {
    bool plain[256];
    constexpr PlainBytes() : plain{} {
      for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
  };
  static constexpr PlainBytes kInString{};

  static unsigned Byte(char c) { return static_cast<unsigned char>(c); }

  void Space() {
    if (p_ != end_ && Byte(*p_) > ' ') return;  // the tables have no spaces between tokens: the usual case
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  static Result Told(bool accepted) { return accepted ? Result::Read : Result::Rejected; }

  bool Key() {
    if constexpr (kTakesViews) {
      return h_.key(text_);
    } else {
      buffer_.assign(text_);
      return h_.key(buffer_);
    }
  }
  bool Text() {
    if constexpr (kTakesViews) {
      return h_.string(text_);
    } else {
      buffer_.assign(text_);
      return h_.string(buffer_);
    }
  }

  Result Value(int depth) {
    if (p_ == end_ || depth > kMaxDepth) return Result::GaveUp;
    switch (*p_) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        if (!String()) return Result::GaveUp;
        return Told(Text());
      case 't':
        return Word("true") ? Told(h_.boolean(true)) : Result::GaveUp;
      case 'f':
        return Word("false") ? Told(h_.boolean(false)) : Result::GaveUp;
      case 'n':
        return Word("null") ? Told(h_.null()) : Result::GaveUp;
      default:
        return Number();
    }
  }

  Result Object(int depth) {
    ++p_;
    if (!h_.start_object(std::size_t(-1))) return Result::Rejected;
    Space();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return Told(h_.end_object());
    }
    for (;;) {
      if (p_ == end_ || *p_ != '"' || !String()) return Result::GaveUp;
      if (!Key()) return Result::Rejected;
      Space();
      if (p_ == end_ || *p_ != ':') return Result::GaveUp;
      ++p_;
      Space();
      if (const Result r = Value(depth + 1); r != Result::Read) return r;
      Space();
      if (p_ == end_) return Result::GaveUp;
      if (*p_ == '}') {
        ++p_;
        return Told(h_.end_object());
      }
      if (*p_ != ',') return Result::GaveUp;
      ++p_;
      Space();
    }
  }

  Result Array(int depth) {
    ++p_;
    if (!h_.start_array(std::size_t(-1))) return Result::Rejected;
    Space();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return Told(h_.end_array());
    }
    for (;;) {
      if (const Result r = Value(depth + 1); r != Result::Read) return r;
      Space();
      if (p_ == end_) return Result::GaveUp;
      if (*p_ == ']') {
        ++p_;
        return Told(h_.end_array());
      }
      if (*p_ != ',') return Result::GaveUp;
      ++p_;
      Space();
    }
  }

  static bool Follows(const char* q, const char* end, unsigned low, unsigned high) {
    return q != end && Byte(*q) >= low && Byte(*q) <= high;
  }
  // The length of the well-formed UTF-8 sequence at `q` (RFC 3629, as the library checks it), or 0.
  static size_t Utf8Length(const char* q, const char* end) {
    const unsigned lead = Byte(*q);
    const auto tail = [&](size_t from, size_t count) {
      for (size_t i = from; i < count; ++i)
        if (!Follows(q + i, end, 0x80, 0xBF)) return false;
      return true;
    };
    if (lead >= 0xC2 && lead <= 0xDF) return tail(1, 2) ? 2 : 0;
    if (lead == 0xE0) return Follows(q + 1, end, 0xA0, 0xBF) && tail(2, 3) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return tail(1, 3) ? 3 : 0;
    if (lead == 0xED) return Follows(q + 1, end, 0x80, 0x9F) && tail(2, 3) ? 3 : 0;
    if (lead == 0xF0) return Follows(q + 1, end, 0x90, 0xBF) && tail(2, 4) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return tail(1, 4) ? 4 : 0;
    if (lead == 0xF4) return Follows(q + 1, end, 0x80, 0x8F) && tail(2, 4) ? 4 : 0;
    return 0;
  }

  static char Unescaped(char letter) {
    switch (letter) {
      case '"':
      case '\\':
      case '/':
        return letter;
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      default:
        return 0;  // a Unicode escape, or no escape at all
    }
  }

  // Up to the closing quote, seen in place until an escape; a control byte, broken UTF-8 or a
  // Unicode escape gives up.
  bool String() {
    const char* const begin = ++p_;
    const char* q = begin;
    while (q != end_ && kInString.plain[Byte(*q)]) ++q;
    if (q != end_ && *q == '"') {  // the usual string: plain ASCII
      text_ = std::string_view(begin, static_cast<size_t>(q - begin));
      p_ = q + 1;
      return true;
    }
    return RestOfString(begin, q);
  }

  // The rest of a string from `q`, past UTF-8 and escapes.
  bool RestOfString(const char* begin, const char* q) {
    bool escaped = false;
    for (;;) {
      if (q == end_) return false;
      if (*q == '"') break;
      if (*q == '\\') {
        if (!escaped) unescaped_.assign(begin, q);
        escaped = true;
        const char c = q + 1 != end_ ? Unescaped(q[1]) : 0;
        if (c == 0) return false;
        unescaped_ += c;
        q += 2;
      } else {
        const size_t length = Utf8Length(q, end_);
        if (length == 0) return false;
        if (escaped) unescaped_.append(q, q + length);
        q += length;
      }
      const char* plain = q;
      while (q != end_ && kInString.plain[Byte(*q)]) ++q;
      if (escaped) unescaped_.append(plain, q);
    }
    text_ = escaped ? std::string_view(unescaped_) : std::string_view(begin, static_cast<size_t>(q - begin));
    p_ = q + 1;
    return true;
  }

  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  Result Number() {
    const char* begin = p_;
    const char* q = p_;
    if (q != end_ && *q == '-') ++q;
    if (q == end_ || !Digit(*q)) return Result::GaveUp;
    if (*q == '0')
      ++q;
    else
      while (q != end_ && Digit(*q)) ++q;
    bool whole = true;
    if (q != end_ && *q == '.') {
      whole = false;
      ++q;
      if (q == end_ || !Digit(*q)) return Result::GaveUp;
      while (q != end_ && Digit(*q)) ++q;
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      whole = false;
      ++q;
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !Digit(*q)) return Result::GaveUp;
      while (q != end_ && Digit(*q)) ++q;
    }
    p_ = q;
    if (!whole) {
      double v = 0;
      const auto [at, ec] = std::from_chars(begin, q, v);
      if (ec != std::errc() || at != q || !std::isfinite(v)) return Result::GaveUp;
      return Told(h_.number_float(v, buffer_));
    }
    if (*begin == '-') {
      json::number_integer_t v = 0;
      const auto [at, ec] = std::from_chars(begin, q, v);
      if (ec != std::errc() || at != q) return Result::GaveUp;
      return Told(h_.number_integer(v));
    }
    json::number_unsigned_t v = 0;
    const auto [at, ec] = std::from_chars(begin, q, v);
    if (ec != std::errc() || at != q) return Result::GaveUp;
    return Told(h_.number_unsigned(v));
  }

  const char* p_;
  const char* end_;
  Handler& h_;
  std::string_view text_;  // the last string read, inside the text or in unescaped_
  std::string unescaped_;  // the last string that held escapes, with them replaced
  std::string buffer_;     // a copy, for a handler that takes strings only as std::string
};
