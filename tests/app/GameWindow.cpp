/*
 * Brings up modules, content and window for a test, stopping at a failed install with `window`
 * null and `why` empty.
 */
#include "tests/app/GameWindow.h"

#include "app/Content.h"
#include "app/Modules.h"
#include "tests/backends/GlMode.h"

namespace app_test {

GameWindow::GameWindow(const app::Options& options, std::vector<std::string> args) {
  for (const std::string& a : backends_test::GlArguments()) args.push_back(a);
  installed = app::InstallModules(rt, options, args);
  if (!installed) return;
  app::RegisterContent();
  window = app::DesktopBackend::Create(true, why);
}

GameWindow::~GameWindow() {
  // Without this the window would outlive Quit(), since members die after the body.
  window.reset();
  rt.Quit();
  app::UninstallModules();
}

}  // namespace app_test
