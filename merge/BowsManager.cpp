/*
 * Puts guns on the board's spaces and merges them. A purchase picks a random free space, counts
 * the gun and may roll a level-up offer before the gun arrives, boxed or directly. A merge
 * launches an experience orb, creates the next gun and may raise the highest level. Saved guns are
 * rebuilt on the first frame, and bus events reach the same methods. The steps share the spaces'
 * isOccupied flags, the save and the offer fields on ComposeGameController, which must be filled
 * before LevelUpPanel opens.
 */
#include "merge/BowsManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"
#include "merge/AddExpParticle.h"
#include "merge/BoardServices.h"
#include "merge/BoxScript.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "merge/Draggable.h"
#include "merge/DroppableSpace.h"
#include "merge/SpacesManager.h"
#include "engine/core/Wiring.h"

namespace {
// Valid gun ids run from 0 to 39; creation and the loading of the save both refuse others.
constexpr int kGunIds = 40;
constexpr float kHandSeconds = 1.0f;

SpacesManager* Board() {
  ComposeGameController* controller = ComposeGameController::Instance();
  return controller ? controller->spacesManager.Get() : nullptr;
}

// Without a controller or board the list is empty, which the purchase overloads of AddBow treat as
// a full board.
std::vector<engine::Transform*> FreeSpaces() {
  SpacesManager* board = Board();
  return board ? board->GetUnoccupied() : std::vector<engine::Transform*>{};
}

void MarkOccupied(engine::Transform* space, bool occupied) {
  if (space)
    if (auto* slot = space->entity().Get<DroppableSpace>()) slot->isOccupied = occupied;
}

// A space's name doubles as its index in SpaceUseList: "7" gives 7 and "12" gives 12, while "100"
// or "Space1" gives -1. The length and digit checks also keep std::stoi from throwing.
int SpaceIndex(const engine::Transform* space) {
  const std::string& name = space->entity().name();
  if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(name);
}

// Handlers of the bus with the argument lists the bus carries.
using AddItemFn = void (BowsManager::*)(int, int);
}  // namespace

void BowsManager::OnCreate() {
  if (ComposeGameController* controller = ComposeGameController::Instance()) controller->bowsManager = this;
}

void BowsManager::OnFirstFrame() {
  // Must come before the save is read below, since each restored gun is cloned from this template.
  bowsItem = engine::Templates::Get(kGunTemplate);
  Listen(true);
  if (ComposeGameController* controller = ComposeGameController::Instance()) {
    freeLevelUpPool = controller->FreeLevelUpPool;
    quickBuyPool = controller->QuickBuyPool;
  }

  engine::GameLog::Info("初始化弓");
  SaveDataCom& save = SaveDataCom::Instance();
  if (save.SpaceUseList) {
    // Taken once, before any gun exists, so that entry i can use free[i]. Each gun created marks
    // its space occupied, and asking again inside the loop would shift the indexes. A list of 3,
    // -1, 5 puts gun 3 on free[0] and gun 5 on free[2].
    std::vector<engine::Transform*> free = FreeSpaces();
    std::vector<int>& list = *save.SpaceUseList;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == -1) continue;
      // A tampered entry (an id that names no gun, a space the board does not have) reads as empty.
      if (list[i] < 0 || list[i] >= kGunIds || i >= free.size()) {
        engine::Log::Error("存档格子数据无效: " + std::to_string(i) + " = " + std::to_string(list[i]));
        // Written back to the save's own list, so the bad entry does not count as a gun later.
        list[i] = -1;
        continue;
      }
      CreatAndInitializeDraggableBow(list[i], free[i]);
    }
  }

  if (engine::Entity* hand = handImage.Get()) hand->SetActive(false);
  if (engine::Entity* button = autoComBtn.Get()) {
    button->SetActive(save.OpenAuto);
    if (auto* click = button->Get<engine::ui::Button>()) {
      engine::Ref<BowsManager> self(this);
      click->onClick().Add([self] {
        if (BowsManager* bows = self.Get()) bows->StartAutoMerge();
      });
    }
  }
}

void BowsManager::OnDestroyed() { Listen(false); }

// Adding and removing share one list of events, so a new handler needs a single line here. The
// listening_ flag makes a repeated call with the same value do nothing.
void BowsManager::Listen(bool add) {
  if (add == listening_) return;
  listening_ = add;
  using E = ComEventTypeEnum;
  ComEventCenter::SetListening(add, E::ResetSpacePos, CallBack<>(this, &BowsManager::LetReset));
  ComEventCenter::SetListening(add, E::AddItemNeedObj,
                               CallBack<int, engine::Transform*>(this, &BowsManager::OnAddItemNeedObj));
  // AddBow is overloaded, and the cast picks the (int, int) form that matches the event's
  // arguments.
  ComEventCenter::SetListening(add, E::AddItem, CallBack<int, int>(this, static_cast<AddItemFn>(&BowsManager::AddBow)));
  ComEventCenter::SetListening(add, E::AddItemWithBox,
                               CallBack<int, engine::Transform*, int>(this, &BowsManager::CreatBox));
  ComEventCenter::SetListening(add, E::WaitThreeSecondShowHandGuard,
                               CallBack<bool>(this, &BowsManager::CheckGuideHand));
}

void BowsManager::OnAddItemNeedObj(int id, engine::Transform* space) { CreatAndInitializeDraggableBow(id, space); }

void BowsManager::PlaceOnSpace(engine::Entity& item, engine::Transform* space, bool again) {
  if (!space) return;
  item.transform().SetPosition(space->position());
  if (!again) return;
  // Once more after the layout has settled.
  engine::Ref<engine::Entity> gun(&item);
  engine::Ref<engine::Transform> target(space);
  StartRoutine([gun, target]() -> engine::Routine {
    co_await engine::Wait::NextFrame();
    if (gun && target) gun->transform().SetPosition(target->position());
  });
}

// Returns null without creating anything when the space is missing or the id is out of range.
// Without a template a bare entity stands in, and the Draggable is added if the clone has none.
Draggable* BowsManager::CreatAndInitializeDraggableBow(int id, engine::Transform* space) {
  if (!space || id < 0 || id >= kGunIds) return nullptr;
  engine::Entity* gun = nullptr;
  if (engine::Entity* item = bowsItem.Get())
    gun = engine::Clone(*item, &transform());
  else
    gun = engine::Entity::Create("Bow", &transform());
  gun->SetTag("Draggable");
  // The name is more than a label: the guide hand and the auto merge find equal guns by comparing
  // names.
  gun->SetName(std::to_string(id));
  PlaceOnSpace(*gun, space, true);
  Draggable* drag = gun->Get<Draggable>();
  if (!drag) drag = gun->Add<Draggable>();
  drag->SetEnabled(true);
  drag->Initialization(id, space);
  if (engine::Transform* level = gun->transform().Child("Level")) level->entity().SetActive(true);
  MarkOccupied(space, true);
  return drag;
}

void BowsManager::CreatBox(int id, engine::Transform* space, int box) {
  if (!space) return;
  engine::GameLog::Error("目标位置的名字是：" + space->entity().name());
  engine::Entity* made = engine::Templates::Get(std::string(kBoxTemplate) + std::to_string(box));
  BoxScript* script = made ? engine::Clone(*made, &transform())->Get<BoxScript>() : nullptr;
  if (!script) {
    // A box code without its template: the gun stands on the space at once, never lost.
    engine::Log::Error("BowsManager: no box template for code " + std::to_string(box));
    CreatAndInitializeDraggableBow(id, space);
    return;
  }
  // Reserved while the box is still closed, so a purchase made meanwhile cannot pick the same
  // space.
  MarkOccupied(space, true);
  script->GetInfo(id, space);
}

void BowsManager::GetGunNum(int index) {
  SaveDataCom& save = SaveDataCom::Instance();
  if (!save.AchievementNumList || index < 0 || index >= static_cast<int>(save.AchievementNumList->size())) return;
  int& count = (*save.AchievementNumList)[static_cast<size_t>(index)];
  // The addition cannot overflow, and the count then stops at kCountMax.
  count = std::min(engine::math::SaturatingAdd(count, 1), SaveDataLimits::kCountMax);
  ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
}

// Needs a non-empty list; its callers return early when no space is free.
engine::Transform* BowsManager::RandomFree(const std::vector<engine::Transform*>& free) const {
  return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

// Decides whether buying gun i brings a level-up offer, and leaves the pair in LeftId and RightId.
// Example: MaxGunLevel 10 reads row 9; if its first coinsBuy is 8 and i is 6, d is 2 and offer row
// 1 applies. With pluslevel 3, a roll below levelupchance and a video ready, RightId becomes 9.
bool BowsManager::FreeLevelUpTest(int i, bool logRow) {
  ComposeGameController* controller = ComposeGameController::Instance();
  SaveDataCom& save = SaveDataCom::Instance();
  if (!controller || !quickBuyPool || !freeLevelUpPool) return false;
  const auto& rows = quickBuyPool->quickBuyPools;
  const int row = engine::math::SaturatingAdd(save.MaxGunLevel, -1);
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].coinsBuy.empty()) return false;
  const int d =
      engine::math::SaturatingAdd(rows[static_cast<size_t>(row)].coinsBuy.front(), -static_cast<long long>(i));
  // Offers exist for guns one to four below the row's first coinsBuy entry, and d - 1 must also be
  // a row of the offer table.
  if (d < 1 || d > 4 || d > static_cast<int>(freeLevelUpPool->freeLevelUpDatas.size())) return false;
  const float r = engine::Random::Range(0.0f, 1.0f);
  controller->LeftId = i;
  const auto& offer = freeLevelUpPool->freeLevelUpDatas[static_cast<size_t>(d - 1)];
  if (logRow)
    engine::GameLog::Error(std::to_string(d - 1) + "    ----------------------------   " +
                       std::to_string(offer.levelupchance) + "     " + std::to_string(i + offer.pluslevel));
  // RightId 0 stands for no offer, and the return value rests on that.
  controller->RightId = (r < offer.levelupchance && BoardServices::VideoReady()) ? i + offer.pluslevel : 0;
  return controller->RightId != 0;
}

void BowsManager::AddBow(int index, int box) {
  std::vector<engine::Transform*> free = FreeSpaces();
  if (free.empty()) {
    engine::GameLog::Info("没有空闲的位置了");
    return;
  }
  GetGunNum(index);
  engine::Transform* space = RandomFree(free);
  // Marked before the offer is tested, because the gun takes this space whether it arrives by box
  // or waits for the player's choice.
  MarkOccupied(space, true);
  if (box == 1) {
    if (FreeLevelUpTest(index, true)) {
      // No null check is needed: FreeLevelUpTest returns true only when the controller exists.
      ComposeGameController* controller = ComposeGameController::Instance();
      controller->occuedSpace = space;
      controller->isStoreBuy = true;
      // Saved before the panel is pushed, so the gun is already on record while the player
      // decides.
      HoldOfferedGun(index, space);
      // Only the flow's own panel closes: the store, when the purchase came from there.
      BoardServices::ClosePanel(ComPanelType::StorePanel);
      if (BoardServices::PushPanel(ComPanelType::LevelUpPanel)) return;
      DeclineOffer();  // the gun must not wait for a panel that cannot open
    }
    CreatBox(index, space, 1);
    return;
  }
  CreatBox(index, space, box);
}

// The purchase without a box: the gun stands on its space at once unless an offer opens. Only buy
// = true can roll an offer; with false the gun is counted and placed.
void BowsManager::AddBow(int index, bool buy) {
  std::vector<engine::Transform*> free = FreeSpaces();
  if (free.empty()) {
    engine::GameLog::Info("没有空闲的位置了");
    return;
  }
  GetGunNum(index);
  engine::Transform* space = RandomFree(free);
  if (buy && FreeLevelUpTest(index, false)) {
    ComposeGameController* controller = ComposeGameController::Instance();
    controller->occuedSpace = space;
    controller->isStoreBuy = false;
    // Needed on this path because the method returns with no gun created yet; the direct path gets
    // its mark from CreatAndInitializeDraggableBow.
    MarkOccupied(space, true);
    HoldOfferedGun(index, space);
    if (BoardServices::PushPanel(ComPanelType::LevelUpPanel)) return;
    DeclineOffer();
  }
  CreatAndInitializeDraggableBow(index, space);
}

// As if the player turned the offer down: the bought gun goes where it was held.
void BowsManager::DeclineOffer() {
  engine::Log::Info("LevelUpPanel: panel missing; the bought gun is placed");
  if (ComposeGameController* controller = ComposeGameController::Instance()) {
    // Clears the pending offer only. The space keeps its occupied mark, since the caller puts the
    // gun there right afterwards.
    controller->occuedSpace = nullptr;
    controller->RightId = 0;
  }
}

// Places a gun on a given space without counting it in AchievementNumList; the last argument has
// no effect.
void BowsManager::AddBow(int index, engine::Transform* space, bool /*ad*/) {
  CreatAndInitializeDraggableBow(index, space);
}

// Places gun addedBowID on a random free space, again without counting it or rolling an offer.
void BowsManager::AddBow() {
  std::vector<engine::Transform*> free = FreeSpaces();
  if (free.empty()) {
    engine::GameLog::Info("没有空闲的位置了");
    return;
  }
  CreatAndInitializeDraggableBow(addedBowID, RandomFree(free));
}

// The bought gun waits in the save on its held space while the offer is open, so a quit then
// keeps it (the offer's choice overwrites the entry). Like every board write it refreshes the
// income.
void BowsManager::HoldOfferedGun(int id, engine::Transform* space) {
  SaveDataCom& save = SaveDataCom::Instance();
  int index = SpaceIndex(space);
  if (!save.SpaceUseList || index < 0 || index >= static_cast<int>(save.SpaceUseList->size())) return;
  (*save.SpaceUseList)[static_cast<size_t>(index)] = id;
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
}

// Completes a merge of two guns with id combinedID: two 6s give a 7 on the target space. At
// maxLevelLimit no new gun is made, but the experience orb still flies.
void BowsManager::AddBow(int combinedID, engine::Transform* targetSpace) {
  SaveDataCom& save = SaveDataCom::Instance();
  InstanceExpParticles(targetSpace, combinedID);
  const int newId = combinedID + 1;
  if (newId < maxLevelLimit) {
    // MergeTimes stops counting at 5.
    save.MergeTimes = std::min(engine::math::SaturatingAdd(save.MergeTimes, 1), 5);
    GetGunNum(newId);
    CreatAndInitializeDraggableBow(newId, targetSpace);
  }
  // Ids start at 0 and levels at 1, so MaxGunLevel 7 covers ids 0 to 6. Creating id 7 is therefore
  // a first and raises the level to 8, while creating id 6 again changes nothing.
  if (newId >= save.MaxGunLevel) {
    save.MaxGunLevel = engine::math::SaturatingAdd(save.MaxGunLevel, 1);
    // Set before the broadcasts below, so their listeners find the new level and selection in the
    // save.
    save.SelectGun = save.MaxGunLevel;
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshMainUI);
    ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
    ComEventCenter::Broadcast<int>(ComEventTypeEnum::Set3DItem, save.SelectGun);
    BoardServices::PushPanel(ComPanelType::UnlockPanel);
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshBuyGun);
    ComEventCenter::Broadcast<int>(ComEventTypeEnum::GuideNewGunUnlock, newId);
  }
}

// The merge's experience orb, from the target space to the player-level text.
void BowsManager::InstanceExpParticles(engine::Transform* space, int combinedID) {
  if (!space) return;
  engine::Entity* orb = nullptr;
  if (engine::Entity* made = engine::Templates::Get("Particles/AddExp"))
    orb = engine::Clone(*made, &transform());
  else
    orb = engine::Entity::CreateWith<engine::ui::UiTransform>("AddExp", &transform());
  orb->transform().SetPosition(space->position());
  AddExpParticle* fly = orb->Get<AddExpParticle>();
  if (!fly) fly = orb->Add<AddExpParticle>();
  // The fallback end point is the space itself: without a home screen or level text the orb stays
  // in place but still bursts and pays.
  engine::Vector3 end = space->position();
  if (ComposeUIManager* home = engine::FindFirst<ComposeUIManager>())
    if (engine::ui::Text* level = home->text_Level.Get()) end = level->transform().position();
  fly->AddExpAnimation(end, combinedID);
}

// Lists the guns standing on the board. Boxes and orbs share the same parent, so children without
// a Draggable are passed over, as are hidden or destroyed ones and guns with no space.
std::vector<Draggable*> BowsManager::Guns() const {
  std::vector<Draggable*> guns;
  for (engine::Transform* child : transform().children()) {
    engine::Entity& e = child->entity();
    if (e.isDestroyed() || !e.activeSelf()) continue;
    if (Draggable* gun = e.Get<Draggable>(); gun && gun->spaceTrans) guns.push_back(gun);
  }
  return guns;
}

void BowsManager::LetReset() {
  // The short delay comes before positions are read, and PlaceOnSpace then sets each gun twice,
  // now and a frame later. Boxes reposition through their own OutToReset.
  After(0.04f, [this] {
    for (engine::Transform* child : transform().children()) {
      if (Draggable* gun = child->entity().Get<Draggable>()) PlaceOnSpace(child->entity(), gun->spaceTrans.Get(), true);
      if (BoxScript* box = child->entity().Get<BoxScript>()) box->OutToReset();
    }
  });
}

void BowsManager::CloseHandGuide() {
  isContinue = false;
  StopRoutines("HandMove");
  if (engine::Entity* hand = handImage.Get()) hand->SetActive(false);
}

// Each call with true restarts the five-second countdown, so the hand appears after five seconds
// without another call. While the hand is already moving, such calls are ignored.
void BowsManager::CheckGuideHand(bool open) {
  if (!open) {
    CloseHandGuide();
    return;
  }
  if (isContinue) return;
  StopRoutines("WaitShowHand");
  StartRoutine("WaitShowHand", [this]() -> engine::Routine {
    co_await engine::Wait::Seconds(5);
    ShowGuideHand();
  });
}

void BowsManager::ShowGuideHand() {
  std::vector<Draggable*> guns = Guns();
  isGet = false;
  for (size_t i = 0; i < guns.size() && !isGet; ++i) {
    // 39 is the last id below kGunIds, so there is no next gun for a pair of them to become.
    if (guns[i]->entity().name() == "39") continue;
    for (size_t j = 0; j < guns.size(); ++j) {
      if (j == i || guns[j]->entity().name() != guns[i]->entity().name()) continue;
      // Two guns at one position would give the hand no path to show.
      if (guns[j]->transform().position() == guns[i]->transform().position()) continue;
      startPos = &guns[i]->transform();
      endPos = &guns[j]->transform();
      isGet = true;
      break;
    }
  }
  engine::Entity* hand = handImage.Get();
  if (!isGet || !hand) return;
  hand->SetActive(true);
  isContinue = true;
  StopRoutines("HandMove");
  StartRoutine("HandMove", [this]() -> engine::Routine {
    while (isContinue) {
      float t = 0;
      while (t < kHandSeconds) {
        engine::Entity* handNow = handImage.Get();
        engine::Transform* from = startPos.Get();
        engine::Transform* to = endPos.Get();
        // Either gun may be merged away while the hand moves; the empty Ref then ends the routine.
        if (!handNow || !from || !to) co_return;
        // Linear interpolation: at t = 0.25 of the 1 s stroke the hand is a quarter of the way
        // along. Both ends are read again each frame, so the path follows guns that move.
        handNow->transform().SetPosition(from->position() + (to->position() - from->position()) * (t / kHandSeconds));
        co_await engine::Wait::NextFrame();
        t += engine::Time::delta();
      }
    }
  });
}

// Tries one merge per call. The guide hand is stopped first, because the merge may consume the
// guns it points at.
void BowsManager::AutoCompare() {
  CloseHandGuide();
  std::vector<Draggable*> guns = Guns();
  childs.assign(guns.begin(), guns.end());
  Draggable* first = nullptr;
  Draggable* second = nullptr;
  for (size_t i = 0; i < guns.size(); ++i)
    for (size_t j = 0; j < guns.size(); ++j) {
      if (j == i || guns[j]->entity().name() != guns[i]->entity().name()) continue;
      if (guns[j]->transform().position() == guns[i]->transform().position()) continue;
      // The break below leaves only the inner loop, so a later pair replaces an earlier one. With
      // names 3, 5, 3, 5 at different positions, the result is the fourth gun as first and the
      // second as second.
      first = guns[i];
      second = guns[j];
      break;
    }
  d1 = first;
  d2 = second;
  if (first && second) first->CheckAndExecute(&second->entity());
}

void BowsManager::StartAutoMerge() {
  // Stops a loop that is already running, so pressing the button again does not double the merge
  // rate.
  StopRoutines("AutoMerge");
  StartRoutine("AutoMerge", [this]() -> engine::Routine {
    // The loop has no exit of its own; it tries one pair every half second, and a pass that finds
    // no pair does nothing.
    while (true) {
      co_await engine::Wait::Seconds(0.5f);
      AutoCompare();
    }
  });
}

// Names the two scene references this component expects; the code above still tests each for null
// before use.
void BowsManager::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("handImage", handImage);
  wiring.Need("autoComBtn", autoComBtn);
}
