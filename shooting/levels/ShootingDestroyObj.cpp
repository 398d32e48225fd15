/*
 * Hands the component's own entity to the engine for destruction.
 */
#include "shooting/levels/ShootingDestroyObj.h"

#include "engine/core/World.h"

void ShootingDestroyObj::DestroyObj() { engine::Destroy(&entity()); }
