#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shooting/levels/ShatterTool.h"

class Player;

// A breakable object (a target, a barrier piece, a diamond, a bullet pick-up): breaks once into
// the pieces its shatter component cut ahead of time, pays for diamonds and bullets, and parks
// the pieces far away 3 s after the break so that a pooled object reuses them.
class BreakableItem : public engine::Component {
 public:
  static constexpr float kParkSeconds = 3.0f;
  static constexpr const char* kParkRoutine = "WaitSecondsToDestroy";
  static inline const engine::Vector3 kParkPosition{-999, -999, -999};
  static inline const engine::Vector3 kParkEuler{90, 0, 0};

  // Kept as authored; nothing reads them.
  float force = 300;
  engine::Vector3 explosionPoint{0, -1.5f, 0};
  float explosion = 3;
  // The pieces of the last break, until they are parked.
  std::optional<std::vector<engine::Ref<engine::Entity>>> _SmallGo;
  bool isBroken = false;
  engine::Ref<ShatterTool> shatterTool;
  // Parts that stand only with the whole object (a target's post): hidden when it breaks, so
  // nothing of it is left standing, and shown again when it can break again.
  std::vector<engine::Ref<engine::Entity>> goesWith;

  BreakableItem() = default;
  // A copy holds the fields, not the original's place in the skill event.
  BreakableItem(const BreakableItem& other);

  // Joins the player's skill event each time it is shown while a player exists, so objects built
  // before the player (the level's first waves) join too.
  void OnEnabled() override;
  void OnDestroyed() override;
  bool OnMessage(std::string_view name, const std::any& arg) override;

  // Breaks once; a second call before ResetToCanBreak does nothing. Without a shown shatter
  // component (under a hidden holder) nothing breaks and it stays breakable.
  void Break();
  // The super gun's blast: breaks the object when it stands in line 0's current wave, the one the
  // shot clears (or in no wave at all); waves passed or still ahead are left as they are.
  void ExplosionBreak();
  // Breakable again, with the previous pieces parked at once (a pending park is cancelled).
  void ResetToCanBreak();
  // Receives the pieces after a break and parks them 3 s of game time later.
  void PostSplit(const std::vector<engine::Ref<engine::Entity>>& breakers);
  void SmallObjStopMoving();

 private:
  void ShowGoesWith(bool shown);
  // The player whose skill event it joined.
  engine::Ref<Player> joined_;
};
