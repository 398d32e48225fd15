#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

// A generation-checked handle to an engine object. Index 0 is the null handle.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

// Base of entities and components: owns a slot in the handle table for as long as it lives,
// so weak references can tell when it is gone.
class Object {
 public:
  Object();
  // A copy gets its own handle; while a clone runs, the one reserved for it.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Handle handle() const { return handle_; }
  // The live object behind a handle, or null once it is gone.
  static Object* Resolve(Handle handle);
  // Goes up each time an object's handle is released: while it stands still, every handle that
  // resolved before still does (walkers skip their liveness checks).
  static uint64_t ReleaseCount() { return releaseCount_; }

 protected:
  // Makes every reference read null now, ahead of the object's deletion.
  void ReleaseHandle();

 private:
  static inline uint64_t releaseCount_ = 0;
  Handle handle_;
};

// Active while a subtree is being cloned: maps the handles of the originals to the handles
// reserved for their copies, so references copied inside the subtree point at the copies.
class CloneMap {
 public:
  CloneMap();
  ~CloneMap();
  CloneMap(const CloneMap&) = delete;
  CloneMap& operator=(const CloneMap&) = delete;

  static CloneMap* Current();
  // Reserves a handle for the copy of `original`.
  void Reserve(Handle original);
  Handle Map(Handle original) const;
  bool Contains(Handle original) const;
  // Stops remapping (the copies are made; their hooks must not see a remap).
  void End();

 private:
  friend class Object;
  std::unordered_map<uint64_t, Handle> map_;
  CloneMap* previous_ = nullptr;
  bool active_ = true;
};

namespace detail {
inline uint64_t Key(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }
Handle RemapForClone(Handle h);
}  // namespace detail

}  // namespace engine
