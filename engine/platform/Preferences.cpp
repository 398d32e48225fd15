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

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  FileIO::RemoveLeftovers(file_);
  if (auto text = FileIO::ReadAll(file_)) Load(*text);
}

Preferences::Preferences(std::filesystem::path file, std::string_view text) : file_(std::move(file)) { Load(text); }

void Preferences::Load(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Preferences: " + file_.string() + " is not readable; starting empty");
    return;
  }
  // Each entry is {"int": n}, {"float": x} or {"string": s}, so the type survives the file.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& entry = it.value();
    if (!entry.is_object() || entry.size() != 1) continue;
    // The file may be edited by hand: numbers are held to the range of their type.
    if (entry.contains("int") && entry["int"].is_number_integer()) {
      const nlohmann::json& n = entry["int"];
      values_[it.key()] = n.is_number_unsigned()
                              ? static_cast<int>(std::min<uint64_t>(n.get<uint64_t>(), INT_MAX))
                              : static_cast<int>(std::clamp<int64_t>(n.get<int64_t>(), INT_MIN, INT_MAX));
    } else if (entry.contains("float") && entry["float"].is_number()) {
      const double v = entry["float"].get<double>();
      values_[it.key()] =
          static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    } else if (entry.contains("string") && entry["string"].is_string()) {
      values_[it.key()] = entry["string"].get<std::string>();
    }
  }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Preferences: a non-finite value for \"" + std::string(key) + "\" is stored as 0");
    value = 0.0f;
  }
  Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}

void Preferences::DeleteAll() {
  values_.clear();
  Write();
}

void Preferences::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  Write();
}

void Preferences::Write() const {
  nlohmann::json doc = nlohmann::json::object();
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
  FileIO::WriteDurable(file_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       [](bool ok, const std::string& why) {
                         if (!ok) Log::Error("Preferences: " + why);
                       });
}

}  // namespace engine
