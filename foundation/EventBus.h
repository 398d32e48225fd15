#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "foundation/CallBack.h"

// A bus refused an operation: a callback of another type than the key's, or nothing to remove.
class EventBusError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
std::string ArgumentTypeName(const std::type_info& type);
template <class T>
std::string ArgumentName() {
  std::string name = ArgumentTypeName(typeid(T));
  if constexpr (std::is_const_v<std::remove_reference_t<T>>) name = "const " + name;
  if constexpr (std::is_lvalue_reference_v<T>) name += "&";
  if constexpr (std::is_rvalue_reference_v<T>) name += "&&";
  return name;
}
}  // namespace detail

// The table behind one bus: event key -> the callbacks registered under it, of one callback
// type per key. The lists are immutable once made, so a broadcast walks the list it read even
// when its listeners add or remove others meanwhile.
class EventBus {
 public:
  // `family` names the callback type in messages; `keyName` turns a key into its member name.
  EventBus(std::string family, std::string (*keyName)(int key));

  template <class... Args>
  void Add(int key, const CallBack<Args...>& callback) {
    Entry& entry = table_[key];
    if (entry.list && *entry.type != typeid(CallBack<Args...>))
      Fail("尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}", key, entry.argsName(),
           ArgsName<Args...>());
    auto next = std::make_shared<std::vector<CallBack<Args...>>>();
    if (entry.list) *next = *static_cast<const std::vector<CallBack<Args...>>*>(entry.list.get());
    next->push_back(callback);
    entry.type = &typeid(CallBack<Args...>);
    entry.argsName = &ArgsName<Args...>;
    entry.size = next->size();
    entry.list = std::move(next);
  }

  template <class... Args>
  void Remove(int key, const CallBack<Args...>& callback) {
    auto found = table_.find(key);
    if (found == table_.end()) Fail("移除监听错误：没有事件码{0}", key);
    Entry& entry = found->second;
    if (!entry.list) Fail("移除监听错误：事件{0}没有对应的委托", key);
    if (*entry.type != typeid(CallBack<Args...>))
      Fail("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}", key,
           entry.argsName(), ArgsName<Args...>());
    const auto& list = *static_cast<const std::vector<CallBack<Args...>>*>(entry.list.get());
    for (size_t i = list.size(); i-- > 0;) {
      if (!(list[i] == callback)) continue;
      if (list.size() == 1) {
        table_.erase(found);
        return;
      }
      auto next = std::make_shared<std::vector<CallBack<Args...>>>(list);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      entry.size = next->size();
      entry.list = std::move(next);
      return;
    }
  }

  template <class... Args>
  void Broadcast(int key, const Args&... args) {
    auto found = table_.find(key);
    if (found == table_.end()) return;
    const Entry& entry = found->second;
    if (!entry.list || *entry.type != typeid(CallBack<Args...>))
      Fail("广播事件错误：事件{0}对应委托具有不同的类型", key);
    // Holding the list keeps it whole while listeners change the table.
    const std::shared_ptr<const void> hold = entry.list;
    for (const CallBack<Args...>& callback : *static_cast<const std::vector<CallBack<Args...>>*>(hold.get()))
      callback(args...);
  }

  // Callbacks registered under the key, dead ones included; 0 when the key is absent.
  size_t Count(int key) const {
    auto found = table_.find(key);
    return found == table_.end() ? 0 : found->second.size;
  }
  bool Contains(int key) const { return table_.count(key) != 0; }
  void Clear() { table_.clear(); }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::string (*argsName)() = nullptr;
    std::shared_ptr<const void> list;  // a std::vector<CallBack<Args...>>; null for none
    size_t size = 0;
  };

  // "<int, double>" for a callback of two arguments, "" for none.
  template <class... Args>
  static std::string ArgsName() {
    std::string name;
    if constexpr (sizeof...(Args) > 0) {
      name += '<';
      ((name += detail::ArgumentName<Args>(), name += ", "), ...);
      name.resize(name.size() - 2);
      name += '>';
    }
    return name;
  }
  // Throws the pattern with {0} the key's name and {1}, {2} the stored and offered callback types.
  [[noreturn]] void Fail(std::string_view pattern, int key, const std::string& storedArgs = {},
                         const std::string& offeredArgs = {}) const;

  std::string family_;
  std::string (*keyName_)(int);
  std::unordered_map<int, Entry> table_;
};
