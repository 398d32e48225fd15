/*
 * Shifts a goal by key presses and walks the object towards it in a straight line at a steady
 * speed.
 */
#include "shooting/levels/Move.h"

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Move::OnFirstFrame() { pos = transform().position(); }

void Move::Update() {
  if (engine::Input::GetKeyDown("d")) pos.x -= spacing;
  if (engine::Input::GetKeyDown("a")) pos.x += spacing;
  const engine::Vector3 at = transform().position();
  const engine::Vector3 to = pos - at;
  const float left = glm::length(to);
  const float step = speed * engine::Time::delta();
  // Landing on the goal once it is within one step prevents overshooting.
  transform().SetPosition(left <= step || left == 0 ? pos : at + to / left * step);
}
