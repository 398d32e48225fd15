/*
 * Holds the non-template part of the bus: the constructor, the type names used in messages, and
 * Fail(), which fills a pattern and throws it as an EventBusError.
 */
#include "foundation/EventBus.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"

namespace detail {

std::string ArgumentTypeName(const std::type_info& type) {
  // The library's spelled-out name of std::string is noise in a message.
  if (type == typeid(std::string)) return "std::string";
  return engine::detail::Demangle(type.name());
}

}  // namespace detail

EventBus::EventBus(std::string family, std::string (*keyName)(int key))
    : family_(std::move(family)), keyName_(keyName) {}

void EventBus::Fail(std::string_view pattern, int key, const std::string& storedArgs,
                    const std::string& offeredArgs) const {
  const std::string fields[3] = {keyName_(key), family_ + storedArgs, family_ + offeredArgs};
  std::string message;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Only {0}, {1} and {2} are replaced; other braces are copied as they are. The bound on i + 2
    // keeps the look-ahead inside the pattern.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '2') {
      message += fields[pattern[i + 1] - '0'];
      // With the loop's own ++i this steps over all three characters of the placeholder.
      i += 2;
    } else {
      message += pattern[i];
    }
  }
  throw EventBusError(message);
}
