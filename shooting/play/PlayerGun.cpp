/*
 * Builds the player's current gun and holds its small timing, vibration and screen helpers.
 * ConfigureGun finds a table row, turns its resource number into a model, reads the gun kind, and
 * only then swaps guns. The aim is shown at once if the shooting screen is set, or by a waiting
 * routine once it is.
 */
#include <charconv>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiGroup.h"
#include "foundation/GameManager.h"
#include "foundation/GunItemsCollection.h"
#include "foundation/PropertyManager.h"
#include "merge/ComposeGameController.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

namespace {
// The whole string must be a number: "12" gives 12, while "", "12a" and " 12" give nothing. "-3"
// passes, so callers must check the range.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The gun table row of a 0-based gun level: the economy controller's table, which the shooting
// scenes read; a level started without the home screen reads the same table from the property
// manager.
const GunPropertyData* ControllerRow(int gunID) {
  // Once the controller has rows it alone decides: an id outside them gives null and does not fall
  // through to the property manager.
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (controller && !controller->gunPropertyDatas.empty()) {
    const auto& rows = controller->gunPropertyDatas;
    return gunID >= 0 && gunID < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(gunID)] : nullptr;
  }
  PropertyManager* table = PropertyManager::Instance();
  if (!table) return nullptr;
  try {
    return &table->GetGunProp(gunID);
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

void Player::ConfigureGun(int gunID) {
  const std::string which = "gun level " + std::to_string(gunID + 1);
  const GunPropertyData* tableRow = ControllerRow(gunID);
  const std::optional<int> resourceID = tableRow ? WholeNumber(tableRow->resourceID) : std::nullopt;
  if (!resourceID) {
    engine::Log::Error("Player: no resourceID for " + which + "; the current gun stays");
    return;
  }
  const GameManager* manager = GameManager::instance.Get();
  engine::Entity* model = nullptr;
  if (manager && manager->gunItemsCollection) {
    const auto& items = manager->gunItemsCollection->allGunItems;
    // The resource number comes from table text and may be negative or too large, so it is checked
    // before indexing.
    if (*resourceID >= 0 && *resourceID < static_cast<int>(items.size()))
      model = items[static_cast<size_t>(*resourceID)].gunModel.Get();
  }
  if (!model) {
    engine::Log::Error("Player: no gun model for " + which + "; the current gun stays");
    return;
  }
  gunLocation = transform().Child("GunLocation");
  PropertyManager* table = PropertyManager::Instance();
  // The model number came from ControllerRow, but the gun kind and the data given to the new gun
  // come from the property manager's row.
  const GunPropertyData* row = nullptr;
  try {
    if (table) row = &table->GetGunProp(gunID);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Player: ") + e.what());
  }
  const std::optional<GamEnum::eGunType> kind = row ? GamEnum::GunTypeFromName(row->gunType) : std::nullopt;
  if (!kind) {
    engine::Log::Error("Player: the gun table names no gun kind for " + which + "; the current gun stays");
    return;
  }
  // Every check that can fail comes before this line, so a failed call never leaves the player
  // without the old gun.
  PutAwayGun();
  GunUsing = GunsBasic::Create(*kind, *resourceID, *row, model, gunLocation.Get());
  if (ShootingUI* screen = ShootUI.Get())
    screen->ShowAim(true);
  else
    ShowAimWhenScreenIsSet();
  // From here a press goes to GunUsing again instead of SkillFire.
  isUsingSuperGun = false;
}

void Player::PutAwayGun() {
  if (GunUsing) GunUsing->PutAway();
}

// OnFirstFrame configures the gun before it opens the main panel, so the screen may not be set
// yet.
void Player::ShowAimWhenScreenIsSet() {
  StartRoutine([this]() -> engine::Routine {
    co_await engine::Wait::Until([this] { return static_cast<bool>(ShootUI); });
    if (ShootingUI* screen = ShootUI.Get()) screen->ShowAim(true);
  });
}

void Player::WaitSomeTime(std::function<void()> FinishAction) {
  // Stopping the pending routine drops its action unrun, so only the latest action fires.
  if (tempC) StopRoutine(tempC);
  tempC = StartRoutine([action = std::move(FinishAction)]() -> engine::Routine {
    co_await engine::Wait::Seconds(kBulletSoundSeconds);
    if (action) action();
  });
}

void Player::ShowVibrator() {
  engine::GameLog::Error("震动");
  // In Android's pattern form, {0, 10} waits 0 ms and vibrates for 10 ms, and -1 means no repeat.
  // The bridge is null if the platform had not started on the first frame.
  if (jc) jc->Vibrate(ls, -1);
}

void Player::IsBehindSelectPabel(bool isCan) {
  // The touch surface is switched along with the screen, so taps meant for the selector do not
  // fire the gun.
  if (engine::ui::Image* touch = _TouchImage.Get()) touch->SetHitTestable(isCan);
  if (ShootingUI* screen = ShootUI.Get())
    if (auto* group = screen->entity().Get<engine::ui::UiGroup>()) {
      group->SetBlocksPointer(isCan);
      group->SetAlpha(isCan ? 1.0f : 0.0f);
    }
}
