/*
 * Forwards each template call to the one Runtime, so this class holds no state of its own. Paths
 * are copied into strings, so a caller's view need only last for the call.
 */
#include "engine/core/Templates.h"

#include "engine/core/Runtime.h"

namespace engine {

void Templates::Register(std::string_view path, Builder builder) {
  Runtime::Get().RegisterTemplate(std::string(path), std::move(builder));
}
bool Templates::Exists(std::string_view path) { return Runtime::Get().TemplateExists(std::string(path)); }
Entity* Templates::Get(std::string_view path) { return Runtime::Get().GetTemplate(std::string(path)); }
std::vector<std::string> Templates::PathsIn(std::string_view folder) {
  return Runtime::Get().TemplatePaths(std::string(folder));
}
void Templates::UnregisterAll() { Runtime::Get().ClearTemplates(); }

}  // namespace engine
