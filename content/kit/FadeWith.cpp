/*
 * Copies the alpha of the parent's graphic to the entity's own, keeping its other colour channels;
 * without both graphics, or with equal alphas, it does nothing.
 */
#include "content/kit/FadeWith.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

void FadeWith::AfterUpdate() {
  engine::ui::Graphic* own = entity().Get<engine::ui::Graphic>();
  const engine::Transform* parent = transform().parent();
  const engine::ui::Graphic* figure = parent ? parent->entity().Get<engine::ui::Graphic>() : nullptr;
  if (!own || !figure || own->color().a == figure->color().a) return;
  engine::Color c = own->color();
  c.a = figure->color().a;
  own->SetColor(c);
}
