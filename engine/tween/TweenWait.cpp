/*
 * Ends a wait once its tween is inactive or done.
 */
#include "engine/tween/TweenWait.h"

namespace engine {

bool TweenWait::isDone() const { return !tween_.IsActive() || tween_.IsDone(); }

}  // namespace engine
