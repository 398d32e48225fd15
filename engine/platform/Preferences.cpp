/*
 * Keeps small typed values in memory and rewrites the whole JSON file after a change. On opening,
 * the file is parsed into two maps: the carried entries, which go into rewrites, and the dormant
 * ones beyond the bounds, which join the carried ones when their key is first looked up. Getters,
 * setters and DeleteKey all go through Find, which does that move. A file that cannot be read
 * switches writing off for the life of the store, while a damaged one is moved aside first.
 */
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

namespace engine {
namespace {

// What an entry costs a rewrite, roughly its bytes in the file.
size_t Cost(const std::string& key, const std::variant<int, float, std::string>& value) {
  // An int under "volume" costs 6 + 0 + 16 = 22; the string "abc" under the same key costs 25.
  const std::string* text = std::get_if<std::string>(&value);
  return key.size() + (text ? text->size() : 0) + 16;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Open(); }

// Only the reading is skipped: the store stays writable, so a later change is written to `file`.
Preferences::Preferences(std::filesystem::path file, std::string_view text) : file_(std::move(file)) {
  if (!Parse(text)) Log::Error("Preferences: the text is not a JSON object; starting empty");
}

// Cases that return are settled: no file yet, a good parse, or a read-only run. Those that break
// leave the reason in `damage` and go on to the move below.
void Preferences::Open() {
  FileIO::RemoveLeftovers(file_);
  FileRead read = FileIO::Read(file_, kMaxFileBytes);
  std::string damage;
  switch (read.status) {
    case FileRead::Status::Missing:
      return;
    case FileRead::Status::Read:
      if (Parse(read.bytes)) return;
      damage = "it is not a JSON object";
      break;
    case FileRead::Status::TooLarge:
      damage = read.error;
      break;
    case FileRead::Status::Folder:
    case FileRead::Status::NotAFile:
    case FileRead::Status::CannotRead:
      // Not known to be broken: never written over.
      readOnly_ = true;
      Log::User(LogLevel::Error, "The preferences file " + file_.string() + " cannot be read: " + read.error +
                                     ". This run plays on default values and leaves the file as it is.");
      return;
  }
  std::string error;
  // Has to happen before the first Write, which would put new contents at this path.
  const std::optional<std::filesystem::path> aside = FileIO::MoveAside(file_, &error);
  const std::string where =
      aside ? "the damaged file is kept as " + aside->string() : "it could not be moved aside (" + error + ")";
  Log::User(LogLevel::Error, "The preferences file " + file_.string() + " is damaged (" + damage +
                                 ") and starts afresh; " + where + ".");
}

// False means the text as a whole is unusable. A single entry of the wrong shape is skipped
// instead, and as it is kept in neither map, the next rewrite leaves it out.
bool Preferences::Parse(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  size_t carriedBytes = 0;
  // Each entry is {"int": n}, {"float": x} or {"string": s}, so the type survives the file.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& entry = it.value();
    if (!entry.is_object() || entry.size() != 1) continue;
    Value value;
    // The file may be edited by hand: numbers are held to the range of their type.
    if (entry.contains("int") && entry["int"].is_number_integer()) {
      // Unsigned values are read as uint64_t, since those above the int64_t range would turn
      // negative otherwise. 3000000000 becomes 2147483647, and -3000000000 becomes INT_MIN.
      const nlohmann::json& n = entry["int"];
      value = n.is_number_unsigned() ? static_cast<int>(std::min<uint64_t>(n.get<uint64_t>(), INT_MAX))
                                     : static_cast<int>(std::clamp<int64_t>(n.get<int64_t>(), INT_MIN, INT_MAX));
    } else if (entry.contains("float") && entry["float"].is_number()) {
      const double v = entry["float"].get<double>();
      // Converting a double beyond the float range is undefined, so 1e300 is brought down to
      // FLT_MAX first.
      value = static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    } else if (entry.contains("string") && entry["string"].is_string()) {
      value = entry["string"].get<std::string>();
    } else {
      continue;
    }
    // Keys come in key order: the first ones within the bounds are carried, the rest wait until
    // the game asks for them.
    const size_t cost = Cost(it.key(), value);
    // An entry too big for the remaining bytes does not end the carrying: with 16000 of 16384
    // used, one of cost 500 goes dormant, while a following one of 22 is still carried.
    if (values_.size() < kCarriedEntries && carriedBytes + cost <= kCarriedBytes) {
      carriedBytes += cost;
      values_.emplace(it.key(), std::move(value));
    } else {
      dormant_.emplace(it.key(), std::move(value));
    }
  }
  return true;
}

// A key lives in one map at a time, so the insert cannot collide. The map node itself is moved,
// without copying the value. The maps are mutable because of this: even a getter or HasKey can
// move an entry and so add it to the next rewrite.
Preferences::Value* Preferences::Find(std::string_view key) const {
  if (auto it = values_.find(key); it != values_.end()) return &it->second;
  auto it = dormant_.find(key);
  if (it == dormant_.end()) return nullptr;
  return &values_.insert(dormant_.extract(it)).position->second;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const Value* value = Find(key);
  // get_if gives null for another type, so a stored float is not converted but answered with the
  // fallback.
  const int* v = value ? std::get_if<int>(value) : nullptr;
  return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const float* v = value ? std::get_if<float>(value) : nullptr;
  return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const std::string* v = value ? std::get_if<std::string>(value) : nullptr;
  return v ? *v : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no notation for NaN or infinity; the library would write null, which Parse skips, and
  // the key would be lost on the next start.
  if (!std::isfinite(value)) {
    Log::Error("Preferences: a non-finite value for \"" + std::string(key) + "\" is stored as 0");
    value = 0.0f;
  }
  Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
  // Find also brings a dormant entry into values_, which makes the find inside erase certain to
  // succeed. An unknown key costs no write.
  if (!Find(key)) return;
  values_.erase(values_.find(key));
  Write();
}

void Preferences::DeleteAll() {
  values_.clear();
  dormant_.clear();
  Write();
}

void Preferences::Put(std::string_view key, Value value) {
  // Assigning the variant replaces the type too: SetFloat on a key that held an int leaves a
  // float.
  if (Value* kept = Find(key))
    *kept = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  Write();
}

void Preferences::Write() const {
  if (readOnly_) return;
  nlohmann::json doc = nlohmann::json::object();
  // Dormant entries are not written, so the first rewrite drops them from the file, though this
  // run can still look them up in memory.
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      doc[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value))
      doc[key] = {{"float", static_cast<double>(*f)}};
    else
      doc[key] = {{"string", std::get<std::string>(value)}};
  }
  std::string error;
  if (file_.has_parent_path()) FileIO::CreateDirectories(file_.parent_path(), &error);
  // The replace handler turns invalid UTF-8 in a string into U+FFFD, where the default would
  // throw. The callback captures nothing of the store, so it does not depend on the store still
  // existing when it runs.
  FileIO::WriteDurable(file_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       [](bool ok, const std::string& why) {
                         if (!ok) Log::Error("Preferences: " + why);
                       });
}

}  // namespace engine
