#pragma once

#include <cstdint>
#include <vector>

// Row lookups of the data assets' lists: an index or id outside the list finds nothing (null),
// so a tampered save value never reads past a list.
namespace CompoundInterface::PoolRows {

template <class T>
const T* At(const std::vector<T>& rows, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

// The first row whose `id` equals `id`.
template <class T>
const T* ById(const std::vector<T>& rows, int id) {
  for (const T& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace CompoundInterface::PoolRows
