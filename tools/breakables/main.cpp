// Prepares copies of the shipped breakable templates (barriers, targets, diamonds) and prints,
// for each, its tag, its cut count and what it lacked. Usage: breakables
// Exits 1 when a template could not be prepared or a folder holds none.
#include <cstdio>
#include <string>
#include <vector>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "shooting/levels/ShatterTool.h"
#include "tools/breakables/BreakableObjectInitializer.h"

namespace {
using Type = BreakableObjectInitializer::Type;

int Run(Type type, const std::vector<const char*>& folders) {
  std::vector<std::string> paths;
  for (const char* folder : folders)
    for (const std::string& path : engine::Templates::PathsIn(folder)) paths.push_back(path);
  // The folders are judged together: this is reached only when none of them gave a path.
  if (paths.empty()) {
    std::fprintf(stderr, "breakables: no %s templates\n", BreakableObjectInitializer::TagOf(type));
    return 1;
  }
  engine::Entity* holder = engine::Entity::Create("BreakableObjectInitializer");
  // The holder stays inactive while the component is added and filled in, because activation is
  // what runs OnCreate. Were it active already, the copies would be made from an empty list and
  // the default type.
  holder->SetActive(false);
  auto* init = holder->Add<BreakableObjectInitializer>();
  init->type = type;
  init->templates = paths;
  holder->SetActive(true);
  for (size_t i = 0; i < init->instances.size(); ++i) {
    const engine::Entity& copy = *init->instances[i];
    const std::vector<engine::Entity*> pieces = BreakableObjectInitializer::Pieces(copy);
    // Both front() and GetChild(0) are valid here, since a copy is kept only if it has a piece and
    // a piece's first child holds the mesh. The tag and cuts printed are those of the first piece.
    const engine::Entity& body = pieces.front()->transform().GetChild(0)->entity();
    std::string given;
    for (const std::string& part : init->added[i]) given += (given.empty() ? "" : ", ") + part;
    std::printf("%s: %zu piece(s), %s, %d cuts, added %s\n", copy.name().c_str(), pieces.size(), body.tag().c_str(),
                body.Get<ShatterTool>()->Cuts(), given.empty() ? "nothing" : given.c_str());
  }
  for (const std::string& path : init->skipped) std::fprintf(stderr, "breakables: %s left out\n", path.c_str());
  return init->skipped.empty() ? 0 : 1;
}
}  // namespace

int main() {
  engine::Runtime runtime;
  content::RegisterShootingTemplates();
  int failed = 0;
  // Using |= runs each kind even after an earlier one failed, and a 1 once set stays: 1 | 0 is 1.
  failed |= Run(Type::Barrier, {content::kEasy1Folder, content::kEasy2Folder, content::kCubeFolder,
                                content::kNotCubeFolder, content::kRallyFolder});
  failed |= Run(Type::Target, {content::kTargetFolder});
  failed |= Run(Type::Diamond, {content::kDiamondFolder});
  return failed;
}
