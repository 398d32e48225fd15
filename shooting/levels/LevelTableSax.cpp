/*
 * Fills level data from JSON parser events with a small state machine. A key sets the pending
 * field, and the scalar, object or array that follows consumes it. Open containers sit on a stack,
 * with a parallel stack of the fields met in each. Events inside an unknown field only move a
 * depth counter. A callback that returns false stops the parse. Read runs the plain scanner first
 * and goes over the text again with the nlohmann parser only if that scanner gives up.
 */
#include "shooting/levels/LevelTableSax.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlainJsonScanner.h"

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
  // Part of no required mask and never recorded in `seen_`, so unknown keys may be absent or
  // repeated.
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
  // Rows collect here and are moved out only after a full success, which keeps the caller's `out`
  // untouched on failure.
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
    // 2147483648 is one past the int maximum, so integerFits is false and an int field refuses it,
    // while `number` still carries it for `speed`.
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
    // Only a view: TextOrNull copies the characters into the wave before this event returns.
    s.text = v;
    return Value(s);
  }
  bool binary(json::binary_t&) { return false; }

  bool start_object(std::size_t) {
    if (skip_ > 0 || pending_ == kUnknown) return Skip();
    if (scopes_.empty()) return Push(Scope::Root);
    if (pending_ != kNone) return false;  // an object where a field's value should be
    if (scopes_.back() == Scope::Levels) {
      // The row is added before its fields arrive, so Value can write to the last level and its
      // last wave.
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
    // A level with only "Level" and "waveDatas" has seen 2 | 8 = 10 of the needed 14, so the
    // missing "sceneIndex" refuses the table.
    if ((seen_.back() & needed) != needed) return false;
    scopes_.pop_back();
    seen_.pop_back();
    return true;
  }
  // Only the two list fields may open an array; a top-level array or one placed directly inside a
  // list is refused.
  bool start_array(std::size_t) {
    if (skip_ > 0 || pending_ == kUnknown) return Skip();
    if (pending_ == kLevels) return Push(Scope::Levels);
    if (pending_ == kWaveDatas) return Push(Scope::Waves);
    return false;
  }
  // Lists have no required fields, so an empty one passes.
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
    // The ignored value ends with its outermost bracket. If the field stayed pending after the
    // last key of a row, the next row of the list would be skipped whole.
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

  // A value that came through number_float is refused even when it is whole, and `out` keeps its
  // old value on failure.
  static bool Int(const Scalar& v, int& out) {
    if (v.kind != Scalar::Kind::Integer || !v.integerFits) return false;
    out = v.integer;
    return true;
  }
  // Null and an empty text both end as an empty string.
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
    // Cleared before the checks, so one key takes one value and the next list row starts with
    // nothing pending.
    pending_ = kNone;
    if (field == kUnknown) return true;                   // an ignored field's value
    if (field == kNone || scopes_.empty()) return false;  // a scalar where a row should be
    if (scopes_.back() == Scope::Level) {
      ListLevelData& level = levels.back();
      if (field == kLevel) return Int(v, level.Level);
      if (field == kSceneIndex) return Int(v, level.sceneIndex);
      return false;
    }
    // A scalar given for "listLevelDatas" ends here, because the scope is still Root.
    if (scopes_.back() != Scope::Wave) return false;
    waveData& wave = levels.back().waveDatas.back();
    switch (field) {
      case kWaveType: {
        int type = 0;
        // Both bounds are inclusive and tested before the cast, so a number outside them never
        // becomes a WaveType.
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
        // Both 2 and 2.5 are accepted, since the integer events fill `number` as well.
        if (v.kind != Scalar::Kind::Integer && v.kind != Scalar::Kind::Number) return false;
        wave.speed = static_cast<float>(v.number);
        return true;
      default:
        return false;
    }
  }

  // Grows and shrinks together with `seen_`, so both back() calls speak of the same open
  // container.
  std::vector<Scope> scopes_;
  std::vector<uint32_t> seen_;  // fields met so far, per open object
  uint32_t pending_ = kNone;    // the field whose value comes next
  int skip_ = 0;                // depth inside an ignored field's array or object
};

}  // namespace

bool LevelTableSax::Read(std::string_view text, LevelData& out) {
  {
    // The block drops a partly filled handler before the second parse, which must start with empty
    // stacks and no rows.
    Handler handler;
    using Scanner = PlainJsonScanner<Handler>;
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
  // sax_parse is strict by default, so extra text after the root object fails too.
  if (!json::sax_parse(text.begin(), text.end(), &handler)) return false;
  out.listLevelDatas = std::move(handler.levels);
  return true;
}

}  // namespace Class
