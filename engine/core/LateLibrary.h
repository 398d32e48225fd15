#pragma once

#include <string>
#include <type_traits>

namespace engine {

// The file names a library has on each platform (null: none there), so one line says where a
// phone's build finds it: an Android app packs "libSDL2_ttf.so" beside its own library.
struct LibraryNames {
  const char* debian = nullptr;  // Debian's sonames (any other Linux)
  const char* android = nullptr;
  const char* apple = nullptr;
  const char* windows = nullptr;
  // This platform's.
  const char* Here() const;
};

// A shared library opened when first needed instead of linked: a headless run never maps the
// desktop's sound and font libraries, nor the HTTP library when nothing is sent (nor the dozens
// of libraries under them). Opened through SDL's loader (SDL_LoadObject), kept open for the rest
// of the process.
class LateLibrary {
 public:
  explicit LateLibrary(const char* fileName);
  explicit LateLibrary(const LibraryNames& names);
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  bool open() const { return handle_ != nullptr; }
  // Why the library or the last missing function could not be had.
  const std::string& error() const { return error_; }
  const std::string& fileName() const { return fileName_; }

  // Sets `fn` to the function called `name`; false (and error()) when the library lacks it.
  template <class Fn>
  bool Get(Fn& fn, const char* name) {
    static_assert(std::is_pointer_v<Fn>);
    fn = reinterpret_cast<Fn>(Symbol(name));
    return fn != nullptr;
  }

 private:
  void* Symbol(const char* name);

  void* handle_ = nullptr;
  std::string fileName_;
  std::string error_;
};

}  // namespace engine
