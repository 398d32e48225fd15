/*
 * Keeps a program-wide table from path to shared, read-only gun lists; registering a path again
 * replaces its entry, and earlier holders keep the old list alive.
 */
#include "shooting/play/GunsCollection.h"

#include <map>

namespace {
std::map<std::string, std::shared_ptr<const GunsCollection>, std::less<>>& Store() {
  static std::map<std::string, std::shared_ptr<const GunsCollection>, std::less<>> store;
  return store;
}
}  // namespace

void GunsCollection::Register(std::string_view path, std::shared_ptr<const GunsCollection> collection) {
  Store()[std::string(path)] = std::move(collection);
}

std::shared_ptr<const GunsCollection> GunsCollection::Load(std::string_view path) {
  const auto it = Store().find(path);
  return it == Store().end() ? nullptr : it->second;
}
