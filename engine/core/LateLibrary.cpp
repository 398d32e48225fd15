/*
 * Opens a shared library through SDL and looks up its functions by name, leaving a reason in
 * error_ on failure.
 */
#include "engine/core/LateLibrary.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_loadso.h>

namespace engine {

const char* LibraryNames::Here() const {
#if defined(__ANDROID__)
  return android;
#elif defined(__APPLE__)
  return apple;
#elif defined(_WIN32)
  return windows;
#else
  return debian;
#endif
}

LateLibrary::LateLibrary(const char* fileName) : fileName_(fileName ? fileName : "") {
  // LibraryNames::Here gives null where a platform has no name set; SDL is then not called.
  if (!fileName) {
    error_ = "the library is not made for this platform";
    return;
  }
  handle_ = SDL_LoadObject(fileName);
  if (!handle_) {
    const char* why = SDL_GetError();
    error_ = why && *why ? why : fileName_ + " cannot be opened";
  }
}

LateLibrary::LateLibrary(const LibraryNames& names) : LateLibrary(names.Here()) {}

void* LateLibrary::Symbol(const char* name) {
  void* found = handle_ ? SDL_LoadFunction(handle_, name) : nullptr;
  // Without a handle, the reason from the constructor is kept.
  if (!found && handle_) error_ = fileName_ + " has no " + name;
  return found;
}

}  // namespace engine
