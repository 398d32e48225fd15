#include "tools/soak/ClearShot.h"

#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "shooting/play/GunsBasic.h"

namespace soak {

bool ClearShot() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  // The ray the gun casts: through the screen centre in whole pixels, as far as a shot reaches.
  const engine::Vector2 centre(static_cast<float>(engine::Screen::width() / 2),
                               static_cast<float>(engine::Screen::height() / 2));
  for (const engine::physics::RayHit& hit :
       engine::physics::Physics::RayAll(camera->ScreenPointToRay(centre), GunsBasic::kRayDistance)) {
    if (hit.tag == "Barrier") return false;
    if (hit.tag == "Target" || hit.tag == "Boss" || hit.tag == "Bullet" || hit.tag == "Diamond" || hit.tag == "Double")
      return true;
  }
  return false;
}

}  // namespace soak
