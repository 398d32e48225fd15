#include "shooting/levels/LevelTableSax.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Class {
namespace {

using nlohmann::json;

// The fields read, one bit each; the others are skipped as the tree reader ignores them.
enum Field : uint32_t {
  kNone = 0,
  kLevels = 1u << 0,  // root: "listLevelDatas"
  kLevel = 1u << 1,
  kSceneIndex = 1u << 2,
  kWaveDatas = 1u << 3,
  kWaveType = 1u << 4,
  kWave = 1u << 5,
  kTargteName = 1u << 6,
  kBarrierName = 1u << 7,
  kBossTargetName = 1u << 8,
  kIsBoss = 1u << 9,
  kMaxHP = 1u << 10,
  kSpeed = 1u << 11,
  kUnknown = 1u << 31,
};
constexpr uint32_t kRootFields = kLevels;
constexpr uint32_t kLevelFields = kLevel | kSceneIndex | kWaveDatas;
constexpr uint32_t kWaveFields =
    kWaveType | kWave | kTargteName | kBarrierName | kBossTargetName | kIsBoss | kMaxHP | kSpeed;

enum class Scope { Root, Levels, Level, Waves, Wave };

// A scalar as the parser reports it.
struct Scalar {
  enum class Kind { Null, Bool, Integer, Number, Text } kind;
  bool flag = false;
  bool integerFits = false;  // an integer within 32 bits
  int integer = 0;
  double number = 0;
  std::string_view text = {};
};

class Handler {
 public:
  std::vector<ListLevelData> levels;

  bool null() { return Value({Scalar::Kind::Null}); }
  bool boolean(bool v) {
    Scalar s{Scalar::Kind::Bool};
    s.flag = v;
    return Value(s);
  }
  bool number_integer(json::number_integer_t v) {
    Scalar s{Scalar::Kind::Integer};
    s.integerFits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    s.integer = s.integerFits ? static_cast<int>(v) : 0;
    s.number = static_cast<double>(v);
    return Value(s);
  }
  bool number_unsigned(json::number_unsigned_t v) {
    Scalar s{Scalar::Kind::Integer};
    s.integerFits = v <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max());
    s.integer = s.integerFits ? static_cast<int>(v) : 0;
    s.number = static_cast<double>(v);
    return Value(s);
  }
  bool number_float(json::number_float_t v, const json::string_t&) {
    Scalar s{Scalar::Kind::Number};
    s.number = v;
    return Value(s);
  }
  bool string(json::string_t& v) { return string(std::string_view(v)); }
  bool string(std::string_view v) {
    Scalar s{Scalar::Kind::Text};
    s.text = v;
    return Value(s);
  }
  bool binary(json::binary_t&) { return false; }

  bool start_object(std::size_t) {
    if (skip_ > 0 || pending_ == kUnknown) return Skip();
    if (scopes_.empty()) return Push(Scope::Root);
    if (pending_ != kNone) return false;  // an object where a field's value should be
    if (scopes_.back() == Scope::Levels) {
      levels.emplace_back();
      return Push(Scope::Level);
    }
    if (scopes_.back() == Scope::Waves) {
      std::vector<waveData>& waves = levels.back().waveDatas;
      // A level holds about ten waves: one allocation where doubling would make five.
      if (waves.capacity() == 0) waves.reserve(16);
      waves.emplace_back();
      return Push(Scope::Wave);
    }
    return false;
  }
  bool end_object() {
    if (skip_ > 0) return Unskip();
    const Scope scope = scopes_.back();
    const uint32_t needed = scope == Scope::Root ? kRootFields : scope == Scope::Level ? kLevelFields : kWaveFields;
    if ((seen_.back() & needed) != needed) return false;
    scopes_.pop_back();
    seen_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (skip_ > 0 || pending_ == kUnknown) return Skip();
    if (pending_ == kLevels) return Push(Scope::Levels);
    if (pending_ == kWaveDatas) return Push(Scope::Waves);
    return false;
  }
  bool end_array() {
    if (skip_ > 0) return Unskip();
    scopes_.pop_back();
    seen_.pop_back();
    return true;
  }
  bool key(json::string_t& name) { return key(std::string_view(name)); }
  bool key(std::string_view name) {
    if (skip_ > 0) return true;
    const uint32_t field = FieldOf(scopes_.back(), name);
    if (field != kUnknown) {
      if (seen_.back() & field) return false;  // written twice: the tree reader decides
      seen_.back() |= field;
    }
    pending_ = field;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  bool Push(Scope scope) {
    // The array or object being opened is the value of the pending field.
    pending_ = kNone;
    scopes_.push_back(scope);
    seen_.push_back(0);
    return true;
  }
  bool Skip() {
    ++skip_;
    return true;
  }
  bool Unskip() {
    if (--skip_ == 0) pending_ = kNone;
    return true;
  }

  static uint32_t FieldOf(Scope scope, std::string_view name) {
    switch (scope) {
      case Scope::Root:
        return name == "listLevelDatas" ? kLevels : kUnknown;
      case Scope::Level:
        return name == "Level"        ? kLevel
               : name == "sceneIndex" ? kSceneIndex
               : name == "waveDatas"  ? kWaveDatas
                                      : kUnknown;
      case Scope::Wave:
        if (name == "WaveType") return kWaveType;
        if (name == "wave") return kWave;
        if (name == "TargteName") return kTargteName;
        if (name == "BarrierName") return kBarrierName;
        if (name == "BossTargetName") return kBossTargetName;
        if (name == "isBoss") return kIsBoss;
        if (name == "MaxHP") return kMaxHP;
        if (name == "speed") return kSpeed;
        return kUnknown;
      default:
        return kUnknown;
    }
  }

  static bool Int(const Scalar& v, int& out) {
    if (v.kind != Scalar::Kind::Integer || !v.integerFits) return false;
    out = v.integer;
    return true;
  }
  static bool TextOrNull(const Scalar& v, std::string& out) {
    if (v.kind == Scalar::Kind::Null) {
      out.clear();
      return true;
    }
    if (v.kind != Scalar::Kind::Text) return false;
    out.assign(v.text);
    return true;
  }

  bool Value(const Scalar& v) {
    if (skip_ > 0) return true;
    const uint32_t field = pending_;
    pending_ = kNone;
    if (field == kUnknown) return true;                   // an ignored field's value
    if (field == kNone || scopes_.empty()) return false;  // a scalar where a row should be
    if (scopes_.back() == Scope::Level) {
      ListLevelData& level = levels.back();
      if (field == kLevel) return Int(v, level.Level);
      if (field == kSceneIndex) return Int(v, level.sceneIndex);
      return false;
    }
    if (scopes_.back() != Scope::Wave) return false;
    waveData& wave = levels.back().waveDatas.back();
    switch (field) {
      case kWaveType: {
        int type = 0;
        if (!Int(v, type) || type < static_cast<int>(GamEnum::WaveType::Common) ||
            type > static_cast<int>(GamEnum::WaveType::None))
          return false;
        wave.WaveType = static_cast<GamEnum::WaveType>(type);
        return true;
      }
      case kWave:
        return Int(v, wave.wave);
      case kTargteName:
        return TextOrNull(v, wave.TargteName);
      case kBarrierName:
        return TextOrNull(v, wave.BarrierName);
      case kBossTargetName:
        return TextOrNull(v, wave.BossTargetName);
      case kIsBoss:
        if (v.kind != Scalar::Kind::Bool) return false;
        wave.isBoss = v.flag;
        return true;
      case kMaxHP:
        return Int(v, wave.MaxHP);
      case kSpeed:
        if (v.kind != Scalar::Kind::Integer && v.kind != Scalar::Kind::Number) return false;
        wave.speed = static_cast<float>(v.number);
        return true;
      default:
        return false;
    }
  }

  std::vector<Scope> scopes_;
  std::vector<uint32_t> seen_;  // fields met so far, per open object
  uint32_t pending_ = kNone;    // the field whose value comes next
  int skip_ = 0;                // depth inside an ignored field's array or object
};

// The bytes a string may hold as they stand: printable ASCII but the quote and the backslash.
struct PlainBytes {
  bool plain[256];
  constexpr PlainBytes() : plain{} {
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  }
};
constexpr PlainBytes kInString;

// A scanner for the plain JSON the shipped table is written in, feeding the handler the events
// the library's parser would: ASCII strings without escapes, numbers by the JSON grammar within
// 64 bits, nothing after the value. On anything else it gives up and the library's
// parser reads the text instead, so what is accepted never depends on the scanner.
class Scanner {
 public:
  enum class Result { Read, Rejected, GaveUp };
  Scanner(std::string_view text, Handler& handler) : p_(text.data()), end_(text.data() + text.size()), h_(handler) {}

  Result Run() {
    Space();
    const Result r = Value(0);
    if (r != Result::Read) return r;
    Space();
    return p_ == end_ ? Result::Read : Result::GaveUp;
  }

 private:
  static constexpr int kMaxDepth = 64;

  void Space() {
    if (p_ != end_ && static_cast<unsigned char>(*p_) > ' ') return;  // the table has no spaces: the usual case
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  static Result Told(bool accepted) { return accepted ? Result::Read : Result::Rejected; }

  Result Value(int depth) {
    if (p_ == end_ || depth > kMaxDepth) return Result::GaveUp;
    switch (*p_) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        if (!String()) return Result::GaveUp;
        return Told(h_.string(text_));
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
      if (!h_.key(text_)) return Result::Rejected;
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

  // Printable ASCII up to the closing quote, seen in place; an escape or any other byte gives up.
  bool String() {
    const char* const begin = ++p_;
    const char* q = begin;
    while (q != end_ && kInString.plain[static_cast<unsigned char>(*q)]) ++q;
    if (q == end_ || *q != '"') return false;
    text_ = std::string_view(begin, static_cast<size_t>(q - begin));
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
      return Told(h_.number_float(v, {}));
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
  std::string_view text_;  // the last string read, inside the text
};

}  // namespace

bool LevelTableSax::Read(std::string_view text, LevelData& out) {
  {
    Handler handler;
    switch (Scanner(text, handler).Run()) {
      case Scanner::Result::Read:
        out.listLevelDatas = std::move(handler.levels);
        return true;
      case Scanner::Result::Rejected:
        return false;
      case Scanner::Result::GaveUp:
        break;
    }
  }
  Handler handler;
  if (!json::sax_parse(text.begin(), text.end(), &handler)) return false;
  out.listLevelDatas = std::move(handler.levels);
  return true;
}

}  // namespace Class
