/*
 * Forwards the engine's pointer callbacks to subscriber signals, passing the listener's own
 * object. Only pointer-down asks the click gate first; the other four go out regardless.
 */
#include "foundation/UIEventListener.h"

#include "foundation/GameManager.h"

namespace {
void Relay(const UIEventListener::UIEventProxy& event, engine::Entity& object) {
  if (!event.empty()) event.Invoke(&object);
}
}  // namespace

bool UIEventListener::ClickGateOpen() {
  const GameManager* gm = GameManager::instance.Get();
  return gm && gm->isCanClick;
}

void UIEventListener::OnPointerClick(engine::ui::PointerData&) { Relay(OnClick, entity()); }

void UIEventListener::OnPointerEnter(engine::ui::PointerData&) { Relay(OnMouseEnter, entity()); }

void UIEventListener::OnPointerExit(engine::ui::PointerData&) { Relay(OnMouseExit, entity()); }

void UIEventListener::OnPointerDown(engine::ui::PointerData&) {
  // The gate is read at each press, so a change to isCanClick takes effect without subscribing
  // again.
  if (ClickGateOpen()) Relay(OnMouseDown, entity());
}

void UIEventListener::OnPointerUp(engine::ui::PointerData&) { Relay(OnMouseUp, entity()); }

int UIEventListener::OnPress(engine::Entity* button, std::function<void()> press) {
  if (!button) return 0;
  auto* relay = button->Get<UIEventListener>();
  // An existing relay is reused, so repeated calls add further handlers to the same signal.
  if (!relay) relay = button->Add<UIEventListener>();
  return relay->OnMouseDown.Add([press = std::move(press)](engine::Entity*) { press(); });
}
