/*
 * Turns text typed into a field into a gun change. The first frame subscribes to the field's
 * end-of-edit event, and the handler parses the text and passes the index to the shooting player.
 */
#include "shooting/play/ChangeGun.h"

#include <charconv>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextField.h"
#include "shooting/play/Player.h"

void ChangeGun::OnFirstFrame() {
  auto* field = entity().Get<engine::ui::TextField>();
  if (!field) {
    engine::Log::Error("ChangeGun: no text field on " + entity().name());
    return;
  }
  // The field may call the handler after this component is gone; the Ref then yields null.
  engine::Ref<ChangeGun> self(this);
  listener_ = field->onEndEdit().Add([self](const std::string& text) {
    if (ChangeGun* c = self.Get()) c->ChengeGun(text);
  });
}

void ChangeGun::ChengeGun(const std::string& input) {
  int index = 0;
  const char* end = input.data() + input.size();
  const auto [ptr, ec] = std::from_chars(input.data(), end, index);
  // The number must use up the whole text: "12" passes, "12a" stops early, and a value too large
  // for int sets ec.
  if (input.empty() || ec != std::errc() || ptr != end) return;
  // The player leaves its gun in place (logged) for an index outside the gun table.
  if (Player* player = Player::_instance.Get()) player->ConfigureGun(index);
}
