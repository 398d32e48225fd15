#include "tests/app/GameWindow.h"

#include "app/Content.h"
#include "app/Modules.h"

namespace app_test {

GameWindow::GameWindow(const app::Options& options, const std::vector<std::string>& args) {
  installed = app::InstallModules(rt, options, args);
  if (!installed) return;
  app::RegisterContent();
  window = app::DesktopBackend::Create(true, why);
}

GameWindow::~GameWindow() {
  window.reset();
  rt.Quit();
  app::UninstallModules();
}

}  // namespace app_test
