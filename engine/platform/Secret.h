#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// A key, password or token. It prints masked everywhere, so it cannot reach a log line or a
// dump by accident; code that needs the value asks for it by name with reveal().
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }
  size_t size() const { return value_.size(); }
  // Compares in time that depends only on the lengths (a typed password against this one).
  bool Matches(std::string_view typed) const;

  static constexpr const char* kMask = "******";
  std::string masked() const { return kMask; }

  friend std::ostream& operator<<(std::ostream& out, const Secret&) { return out << kMask; }

 private:
  std::string value_;
};

}  // namespace engine
