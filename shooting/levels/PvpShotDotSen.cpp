/*
 * Reads a score from the name of each transform under ShotDot and hands score and transform to the
 * level registry. It runs once at creation, so the registry must exist by then; without it or
 * without a root nothing is registered.
 */
#include "shooting/levels/PvpShotDotSen.h"

#include <charconv>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "shooting/levels/LevelManangr.h"

void PvpShotDotSen::OnCreate() {
  engine::Transform* root = ShotDot.Get();
  if (!root) return;
  LevelManangr* registry = LevelManangr::_instance();
  if (!registry) return;
  const std::string& rootName = root->entity().name();
  for (engine::Transform* t : root->entity().GetAllInChildren<engine::Transform>()) {
    const std::string& name = t->entity().name();
    // Keeps the root itself from being taken for a dot.
    if (name == rootName) continue;
    int score = 0;
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), score);
    // The number must use up the whole name: "10" gives 10, while "10a" stops at the letter and is
    // skipped, as is a value too large for int.
    if (err != std::errc() || end != name.data() + name.size() || name.empty()) {
      engine::Log::Warning("PvpShotDotSen: score dot '" + name + "' is not a whole number; skipped");
      continue;
    }
    registry->AddShotDot({score, t});
  }
}
