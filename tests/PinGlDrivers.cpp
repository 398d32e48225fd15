// LeakSanitizer scans the thread-local blocks of every loaded module at exit; those of a GL
// driver that SDL unloaded when its window closed are gone by then, and the scan crashed on them
// (or left leaks in a module that no suppression can name). Test binaries keep the software
// drivers loaded for their whole run instead.
//
// Now and then the scan still crashes on a bogus dynamic-TLS range of the driver's threads (a
// fault of the checker, not of a test); scripts/rerun_tool_crashes.py runs such a test once more
// without the leak check.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool pinned = [] {
  for (const char* name : {"libglapi.so.0", "libEGL_mesa.so.0", "libGLX_mesa.so.0"})
    dlopen(name, RTLD_LAZY | RTLD_NODELETE);
  return true;
}();

}  // namespace
#endif
