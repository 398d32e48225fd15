#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// LeakSanitizer names the module of a leak only while the module is mapped. Mesa's software
// driver keeps a few allocations past its unloading, where tests/lsan.supp could not name them,
// so a sanitizer build keeps the GL driver loaded to the end of the process (the executable's
// dlclose comes first for every library) and the suppressions match it by name.
extern "C" int dlclose(void* handle) {
  static const auto next = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_NEXT, "dlclose"));
  struct link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
      (std::strstr(map->l_name, "_dri.so") || std::strstr(map->l_name, "libgallium")))
    return 0;
  return next(handle);
}
#endif

int main(int argc, char** argv) {
  return app::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
