/*
 * Gives each object a slot in one shared table and tells live handles from stale ones by
 * generation. Construction takes a slot and release raises its generation, so old handles resolve
 * to null. To clone, a CloneMap first reserves a handle for each original, the copy constructor
 * then claims them while references are remapped, and End stops the remapping before the map's
 * destructor returns what was left over.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  bool reserved = false;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;

  Handle Allocate(Object* object) {
    uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back(Slot{});
    }
    slots[index].object = object;
    slots[index].reserved = object == nullptr;
    return Handle{index, slots[index].generation};
  }

  void Release(Handle h) {
    if (h.index == 0 || h.index >= slots.size()) return;
    Slot& slot = slots[h.index];
    if (slot.generation != h.generation) return;
    slot.object = nullptr;
    slot.reserved = false;
    // After slot 5 is released at generation 1, the handle {5, 1} reads null and the next owner
    // gets {5, 2}. Zero is skipped on wrap-around because default handles carry it.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    free.push_back(h.index);
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

CloneMap* g_currentClone = nullptr;

}  // namespace

Object::Object() : handle_(Table().Allocate(this)) {}

Object::Object(const Object& other) {
  CloneMap* clone = CloneMap::Current();
  if (clone && clone->Contains(other.handle_)) {
    handle_ = clone->Map(other.handle_);
    Slot& slot = Table().slots[handle_.index];
    // Only the first copy of an original claims the reservation; a further one falls through to a
    // fresh handle.
    if (slot.reserved && slot.object == nullptr && slot.generation == handle_.generation) {
      slot.object = this;
      slot.reserved = false;
      return;
    }
  }
  handle_ = Table().Allocate(this);
}

Object::~Object() {
  Table().Release(handle_);
  ++releaseCount_;
}

void Object::ReleaseHandle() {
  Table().Release(handle_);
  ++releaseCount_;
  // Emptied so that the destructor's Release finds the null handle and does nothing.
  handle_ = Handle{};
}

Object* Object::Resolve(Handle handle) {
  if (handle.index == 0) return nullptr;
  HandleTable& table = Table();
  if (handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

CloneMap::CloneMap() : previous_(g_currentClone) { g_currentClone = this; }

CloneMap::~CloneMap() {
  End();
  // Reserved handles never claimed by a copy are given back.
  for (auto& [key, handle] : map_) {
    // Claimed slots are no longer reserved, so the copies keep theirs.
    const Slot& slot = Table().slots[handle.index];
    if (slot.reserved && slot.generation == handle.generation) Table().Release(handle);
  }
}

void CloneMap::End() {
  if (!active_) return;
  active_ = false;
  if (g_currentClone == this) g_currentClone = previous_;
}

CloneMap* CloneMap::Current() { return g_currentClone; }

// Reserve the whole subtree before copying any of it: Map returns an unreserved handle unchanged,
// leaving that reference on the original.
void CloneMap::Reserve(Handle original) { map_[detail::Key(original)] = Table().Allocate(nullptr); }

Handle CloneMap::Map(Handle original) const {
  auto it = map_.find(detail::Key(original));
  return it == map_.end() ? original : it->second;
}

bool CloneMap::Contains(Handle original) const { return map_.count(detail::Key(original)) != 0; }

namespace detail {
Handle RemapForClone(Handle h) {
  CloneMap* clone = g_currentClone;
  return clone ? clone->Map(h) : h;
}
}  // namespace detail

}  // namespace engine
