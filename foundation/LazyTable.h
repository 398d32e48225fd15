#pragma once

#include <functional>
#include <optional>
#include <utility>

// A table read on its first use: the set-up says how to read it, and a run that never asks for
// it (a start to the home screen) never pays for the read. Asked, it answers as an optional
// does: empty when the read failed. A failed read is not tried again until the next set-up.
template <class T>
class LazyTable {
 public:
  using Read = std::function<std::optional<T>()>;

  // Drops what was read; `read` runs at the next use.
  void ReadOnFirstUse(Read read) {
    table_.reset();
    read_ = std::move(read);
  }

  bool has_value() const {
    Settle();
    return table_.has_value();
  }
  explicit operator bool() const { return has_value(); }
  T& operator*() {
    Settle();
    return *table_;
  }
  const T& operator*() const {
    Settle();
    return *table_;
  }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

  // A table set or cleared by hand replaces a read still to come.
  LazyTable& operator=(T table) {
    read_ = nullptr;
    table_ = std::move(table);
    return *this;
  }
  void reset() {
    read_ = nullptr;
    table_.reset();
  }

 private:
  void Settle() const {
    if (!read_) return;
    const Read read = std::move(read_);
    read_ = nullptr;
    table_ = read();
  }

  mutable Read read_;
  mutable std::optional<T> table_;
};
