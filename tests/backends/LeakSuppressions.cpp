// Mesa's driver, fontconfig and dbus keep allocations until the process ends; the tests that
// open a GL context in process would otherwise fail the leak check on them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n";
}
