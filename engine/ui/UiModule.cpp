/*
 * Creates the event system, hooks input and layout work into the runtime's frame phases, and
 * writes the state of UI entities to JSON. The one EventSystem lives in a function-local static,
 * and Install replaces it after resetting the draw list and the layout groups. DumpEntity is
 * registered there under "ui".
 */
#include "engine/ui/UiModule.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/DumpFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiGroup.h"

namespace engine::ui {
namespace {
std::unique_ptr<EventSystem>& Instance() {
  static std::unique_ptr<EventSystem> instance;
  return instance;
}

// Rounds to a multiple of step: 12.34 with 0.1 gives 123 steps, about 12.3.
double Round(double v, double step) { return std::round(v / step) * step; }

// Scale below the root canvas (whose own scale is the screen fit).
Vector2 ScaleBelowCanvas(const Transform& t) {
  Vector2 s(1, 1);
  for (const Transform* p = &t; p; p = p->parent()) {
    // Stops before the root canvas's own scale is multiplied in: an entity at 0.5 in a panel at
    // 0.8 gives 0.4.
    if (const Canvas* c = p->entity().Get<Canvas>(); c && c->isActiveAndEnabled() && c->isRoot()) break;
    s *= Vector2(p->localScale().x, p->localScale().y);
  }
  return s;
}
}  // namespace

void DumpEntity(const Entity& entity, nlohmann::json& out) {
  const auto* ui = dynamic_cast<const UiTransform*>(&entity.transform());
  if (!ui) return;
  Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
  // The box encloses all four corners, so a rotated entity reports its upright bounding box.
  for (const Vector3& c : ui->WorldCorners()) {
    const Vector2 p = ScreenToReference({c.x, c.y});
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  out["rect"] = {
      {"x", Round(lo.x, 0.1)}, {"y", Round(lo.y, 0.1)}, {"w", Round(hi.x - lo.x, 0.1)}, {"h", Round(hi.y - lo.y, 0.1)}};
  const Vector2 s = ScaleBelowCanvas(*ui);
  out["scale"] = Round(std::min(std::fabs(s.x), std::fabs(s.y)), 0.001);
  const Graphic* g = entity.Get<Graphic>();
  const bool drawn = g && g->isActiveAndEnabled();
  // A drawn graphic reports the alpha of its effective color; without one, only the groups' alpha
  // counts.
  out["alpha"] = Round(drawn ? g->EffectiveColor().a : UiGroup::EffectiveAlpha(entity), 0.001);
  out["blocksPointer"] = drawn && g->hitTestable() && g->canvas() != nullptr && UiGroup::EffectiveBlocksPointer(entity);
  if (const Text* t = entity.Get<Text>()) out["text"] = t->text();
  if (const Image* i = entity.Get<Image>()) out["sprite"] = i->sprite() ? i->sprite()->name() : std::string();
  if (const Slider* sl = entity.Get<Slider>()) out["value"] = sl->value();
}

void Install(Runtime& runtime) {
  // Whatever an earlier runtime left behind is gone with it.
  DrawList::Reset();
  LayoutGroup::Reset();
  auto& instance = Instance();
  instance = std::make_unique<EventSystem>();
  EventSystem::SetCurrent(instance.get());
  EventSystem* es = instance.get();
  runtime.AddSystem(FramePhase::Input, 0, [es] {
    // The callback doesn't own the EventSystem; once another one is current, it does nothing.
    if (EventSystem::Current() == es) es->Process();
  });
  runtime.AddSystem(FramePhase::Late, 20, [] {
    // Canvases refresh first, so the layout rebuild works on their refreshed state.
    Canvas::RefreshAll();
    LayoutGroup::RebuildAll();
  });
  DumpFields::Register("ui", [](const Entity& e, nlohmann::json& out) { DumpEntity(e, out); });
}

}  // namespace engine::ui
