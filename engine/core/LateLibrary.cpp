#include "engine/core/LateLibrary.h"

#include <dlfcn.h>

namespace engine {

LateLibrary::LateLibrary(const char* soname) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : soname_ + " cannot be opened";
  }
}

void* LateLibrary::Symbol(const char* name) {
  void* found = handle_ ? dlsym(handle_, name) : nullptr;
  if (!found && handle_) error_ = soname_ + " has no " + name;
  return found;
}

}  // namespace engine
