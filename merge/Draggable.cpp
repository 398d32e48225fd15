#include "merge/Draggable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/DroppableSpace.h"

namespace {
// The save entry of a space: its name is its index.
int SpaceIndex(const engine::Transform* space) {
  if (!space) return -1;
  const std::string& name = space->entity().name();
  if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(name);
}

void WriteEntry(int index, int id) {
  SaveDataCom& save = SaveDataCom::Instance();
  if (index < 0 || !save.SpaceUseList || index >= static_cast<int>(save.SpaceUseList->size())) return;
  (*save.SpaceUseList)[static_cast<size_t>(index)] = id;
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
}

void SetChildText(engine::Entity& gun, std::string_view child, const std::string& text) {
  if (engine::Transform* t = gun.transform().Child(child))
    if (auto* label = t->entity().Get<engine::ui::Text>()) label->SetText(text);
}
}  // namespace

void Draggable::Initialization(int id, engine::Transform* space) {
  ID = id;
  spaceTrans = space;
  ComposeGameController* controller = ComposeGameController::Instance();
  if (controller) {
    if (auto* image = entity().Get<engine::ui::Image>())
      if (id >= 0 && id < static_cast<int>(controller->Sprite_Gun.size()))
        image->SetSprite(controller->Sprite_Gun[static_cast<size_t>(id)]);
    if (id >= 0 && id < static_cast<int>(controller->gunPropertyDatas.size()))
      SetChildText(entity(), "Income",
                   ComposeGameController::GetString(ComposeGameController::GetDouble(
                       controller->gunPropertyDatas[static_cast<size_t>(id)].profitPerSecond)) +
                       "/s");
  }
  SetChildText(entity(), "Level", std::to_string(id + 1));
  WriteEntry(SpaceIndex(space), id);
}

void Draggable::LeaveSpace() {
  engine::Transform* space = spaceTrans.Get();
  if (!space) return;
  if (auto* slot = space->entity().Get<DroppableSpace>()) slot->isOccupied = false;
  WriteEntry(SpaceIndex(space), -1);
  spaceTrans = nullptr;
}

void Draggable::CheckAndExecute(engine::Entity* target) {
  if (!target || target == &entity()) return;
  ComposeGameController* controller = ComposeGameController::Instance();
  BowsManager* bows = controller ? controller->bowsManager.Get() : nullptr;
  if (Draggable* other = target->Get<Draggable>()) {
    if (other->ID != ID) return;
    if (ID >= kTopId) {
      engine::Log::Info("已经是最高等级");
      return;
    }
    engine::Transform* targetSpace = other->spaceTrans.Get();
    if (!bows || !targetSpace) return;
    const int combined = ID;
    LeaveSpace();
    other->LeaveSpace();
    engine::Destroy(&entity());
    engine::Destroy(target);
    bows->AddBow(combined, targetSpace);
    return;
  }
  if (auto* slot = target->Get<DroppableSpace>(); slot && !slot->isOccupied) {
    LeaveSpace();
    slot->isOccupied = true;
    Initialization(ID, &target->transform());
    transform().SetPosition(target->transform().position());
  }
}
