/*
 * Lets a gun be dragged and carries out the drop: moving to a free space, swapping, merging with
 * an equal gun, selling or selecting. Initialization ties a gun to its space and starts its income
 * animation. The three drag handlers drive pictures and hints, while CheckAndExecute receives the
 * thing dropped upon and picks the action. The save's SpaceUseList, the slots' isOccupied and each
 * gun's spaceTrans describe the same board, so code that changes where a gun stands must keep them
 * in agreement. A merge finishes in a delayed step.
 */
#include "merge/Draggable.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/PropertyManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/DroppableSpace.h"

namespace {
// Covers the merge animation of 0.14 + 0.04 + 0.1 = 0.28 s, so the guns are replaced after the
// halves have come back.
constexpr float kMergeWait = 0.3f;
constexpr float kRestAlpha = 0.78431374f;

// A space's name is its index in SpaceUseList: "7" gives 7, while "Space" or "123" gives -1. The
// length and digit tests come before std::stoi, which would throw on a text without a number.
// Entry and WriteEntry accept the -1 and touch nothing.
int SpaceIndex(const engine::Transform* space) {
  if (!space) return -1;
  const std::string& name = space->entity().name();
  if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(name);
}

// -1 stands both for an empty space and for an index outside the list.
int Entry(int index) {
  const SaveDataCom& save = SaveDataCom::Instance();
  if (index < 0 || !save.SpaceUseList || index >= static_cast<int>(save.SpaceUseList->size())) return -1;
  return (*save.SpaceUseList)[static_cast<size_t>(index)];
}

// Each successful write broadcasts FreshRevenue, so a swap sends it twice.
void WriteEntry(int index, int id) {
  SaveDataCom& save = SaveDataCom::Instance();
  if (index < 0 || !save.SpaceUseList || index >= static_cast<int>(save.SpaceUseList->size())) return;
  (*save.SpaceUseList)[static_cast<size_t>(index)] = id;
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
}

void MarkSpace(engine::Transform* space, bool occupied) {
  if (space)
    if (auto* slot = space->entity().Get<DroppableSpace>()) slot->isOccupied = occupied;
}

bool TutorialDone() { return SaveDataCom::Instance().HaveComputeEnterGame; }

void PlaySound(AudioType type) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(type);
}

// Replaces the whole colour by white with this alpha, so a tint given earlier is lost.
void SetAlpha(engine::ui::Graphic* g, float alpha) {
  if (!g) return;
  engine::Color c = engine::Color::White();
  c.a = alpha;
  g->SetColor(c);
}

int NameId(const engine::Entity& gun) {
  const std::string& name = gun.name();
  if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 3) return -1;
  return std::stoi(name);
}

// A pooled effect copy under the particle layer at a position, played, collected after 2 s.
void PlayEffect(const engine::Ref<engine::Entity>& prefab, const std::string& key, const engine::Vector3& at) {
  ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) return;
  if (auto* particles = controller->CloneParToPlay(key, prefab.Get(), 2.0f, at)) particles->Play();
}

engine::ui::Graphic* SellImage() {
  ComposeGameController* controller = ComposeGameController::Instance();
  engine::Entity* sell = controller ? controller->recyleButtonImage.Get() : nullptr;
  return sell ? sell->Get<engine::ui::Graphic>() : nullptr;
}
}  // namespace

// Several entry points call this because any of them may come first; bound_ lets only the first
// call through. The game controller must exist by then, since its references are not fetched
// again.
void Draggable::Bind() {
  if (bound_) return;
  bound_ = true;
  // The picture is the child "Image" when the template does not name it; every other part is
  // set by the template (ListWiring).
  if (!image_Gun)
    if (engine::Transform* image = transform().Child("Image")) image_Gun = image->entity().Get<engine::ui::Image>();
  // Taken before the income loop first moves the text; the loop returns to this position on each
  // cycle.
  if (engine::ui::Text* text = incomeText.Get()) initIncomcePos = text->transform().localPosition();
  if (ComposeGameController* controller = ComposeGameController::Instance()) {
    recyleButtonImage = controller->recyleButtonImage;
    bowsManager = controller->bowsManager;
  }
  if (engine::Entity* effect = effectImage.Get()) effect->SetActive(false);
}

void Draggable::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("dragedImage", dragedImage);
  wiring.Need("levelText", levelText);
  wiring.Need("incomeText", incomeText);
  wiring.Need("image_Gun (or a child \"Image\")", image_Gun.Get() || transform().Child("Image"));
}

void Draggable::OnFirstFrame() {
  Bind();
  const int level = SaveDataCom::Instance().PlayerLevel;
  if (level > 1 && level <= 50) ComEventCenter::Broadcast<bool>(ComEventTypeEnum::WaitThreeSecondShowHandGuard, true);
}

// An id outside the gun table leaves picture, cycle and income as they were, but the gun is still
// tied to its space.
void Draggable::Initialization(int id, engine::Transform* space) {
  Bind();
  ID = id;
  ComposeGameController* controller = ComposeGameController::Instance();
  if (controller && id >= 0 && id < static_cast<int>(controller->gunPropertyDatas.size())) {
    const GunPropertyData& row = controller->gunPropertyDatas[static_cast<size_t>(id)];
    FlyTime = ComposeGameController::GetDouble(row.revenuecycle);
    money = ComposeGameController::GetDouble(row.profitPerSecond);
    int picture = id;
    if (PropertyManager* property = PropertyManager::Instance()) {
      try {
        picture = std::stoi(property->GetGunProp(id).resourceID);
      } catch (const std::exception&) {
        picture = id;  // no table row: the picture of the id itself
      }
    }
    std::shared_ptr<engine::Sprite> sprite;
    if (picture >= 0 && picture < static_cast<int>(controller->Sprite_Gun.size()))
      sprite = controller->Sprite_Gun[static_cast<size_t>(picture)];
    // The halves get the same picture because StartMergeAnimation flies them out from the gun.
    for (const auto* image : {&image_Gun, &image_Left, &image_Right})
      if (engine::ui::Image* i = image->Get()) i->SetSprite(sprite);
  }
  if (engine::ui::Text* text = incomeText.Get()) text->SetText("+$" + ComposeGameController::GetString(money));
  spaceTrans = space;
  // The save receives the number in the entity's name, not ID, so the name must be set before this
  // call.
  WriteEntry(SpaceIndex(space), NameId(entity()));
  if (engine::ui::Text* text = levelText.Get()) text->SetText(std::to_string(ID + 1));
  StartIncomeLoop();
}

// Animates the income only; no coins are added here. An earlier loop is stopped first, or a second
// Initialization would leave two running.
void Draggable::StartIncomeLoop() {
  StopRoutines(kIncomeRoutine);
  engine::ui::Text* text = incomeText.Get();
  if (!text) return;
  text->transform().SetLocalPosition(initIncomcePos);
  SetAlpha(text, 0);
  // A cycle below 0.1 s (bad table data) would flood the tweens.
  const float cycle = std::max(0.1f, static_cast<float>(FlyTime));
  StartRoutine(kIncomeRoutine, [this, cycle]() -> engine::Routine {
    while (true) {
      co_await engine::Wait::Seconds(cycle);
      if (engine::ui::Image* gun = image_Gun.Get()) {
        engine::Transform& t = gun->transform();
        // Held as a Ref, since the gun may be merged or sold before the tween ends.
        engine::Ref<engine::Transform> back(&t);
        engine::tween::Scale(t, 1.1f, 0.5f).Ease(engine::Easing::OutElastic).WhenDone([back] {
          if (engine::Transform* b = back.Get()) engine::tween::Scale(*b, 1.0f, 0.2f).Ease(engine::Easing::Linear);
        });
      }
      if (engine::ui::Text* label = incomeText.Get()) {
        label->transform().SetLocalPosition(initIncomcePos);
        engine::Ref<engine::ui::Text> fade(label);
        // 0.5 s in and 0.5 s out match the 1 s climb of 100 units below, so the text is gone as it
        // arrives.
        engine::tween::GraphicFade(*label, 1, 0.5f).Ease(engine::Easing::Linear).WhenDone([fade] {
          if (engine::ui::Text* l = fade.Get()) engine::tween::GraphicFade(*l, 0, 0.5f).Ease(engine::Easing::Linear);
        });
        engine::tween::MoveLocalAxis(label->transform(), engine::tween::Axis::Y, initIncomcePos.y + 100, 1.0f)
            .Ease(engine::Easing::Linear);
      }
    }
  });
}

// Locks the gun at step 1 of an unfinished guide and, through isLevelUp, while it is the target of
// a merge.
bool Draggable::Gated() const {
  const SaveDataCom& save = SaveDataCom::Instance();
  return (!save.HaveComputeEnterGame && save.NowStep == 1) || isLevelUp;
}

void Draggable::OnBeginDrag(engine::ui::PointerData&) {
  if (Gated()) return;
  Bind();
  dragShown_ = false;
  // Equal names mean equal guns, the ones CheckAndExecute would merge, so their effects light up
  // as possible targets.
  if (BowsManager* bows = bowsManager.Get())
    for (Draggable* other : bows->Guns())
      if (other != this && other->entity().name() == entity().name())
        if (engine::Entity* effect = other->effectImage.Get()) effect->SetActive(true);
  if (engine::ui::Graphic* sell = SellImage()) {
    bigger.Kill();
    bigger = engine::tween::Scale(sell->transform(), 1.2f, 0.1f).Delay(0.04f);
    sell->SetColor(engine::Color::White());
  }
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::WaitThreeSecondShowHandGuard, false);
}

void Draggable::OnDrag(engine::ui::PointerData& data) {
  if (Gated()) return;
  transform().SetAsLastSibling();
  BowsManager* bows = bowsManager.Get();
  engine::Entity* picture = bows ? bows->Image_Drag.Get() : nullptr;
  if (picture) {
    auto* dragImage = picture->Get<engine::ui::Image>();
    drag = dragImage;
    if (dragImage && dragedImage) dragImage->SetSprite(dragedImage->sprite());
    // Done once per drag, at its first OnDrag; OnBeginDrag and OnEndDrag clear the flag.
    if (!dragShown_) {
      dragShown_ = true;
      picture->SetActive(true);
      SetAlpha(dragedImage.Get(), 0.5f);
      picture->transform().SetAsLastSibling();
    }
    if (auto* rect = dynamic_cast<engine::ui::UiTransform*>(&picture->transform())) {
      engine::Vector3 world{0, 0, 0};
      if (engine::ui::ScreenPointToWorldPoint(*rect, data.position, data.camera, world))
        picture->transform().SetPosition(world);
    }
  }
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::WaitThreeSecondShowHandGuard, false);
}

void Draggable::OnEndDrag(engine::ui::PointerData&) {
  if (Gated()) return;
  ResetDragState(bowsManager.Get());
  dragShown_ = false;
  if (engine::ui::Image* image = dragedImage.Get()) {
    SetAlpha(image, 1);
    // A picture on a child entity goes back under the gun; one on the gun itself must be left out,
    // as it would become its own parent.
    if (&image->entity() != &entity()) {
      image->transform().SetParent(&transform());
      image->transform().SetAsFirstSibling();
      image->transform().SetLocalPosition({0, 0, 0});
    }
  }
  const int level = SaveDataCom::Instance().PlayerLevel;
  ComEventCenter::Broadcast<bool>(ComEventTypeEnum::WaitThreeSecondShowHandGuard, level >= 2 && level <= 50);
}

void Draggable::ResetDragState(BowsManager* bows) {
  if (bows) {
    if (engine::Entity* picture = bows->Image_Drag.Get()) picture->SetActive(false);
    for (Draggable* gun : bows->Guns())
      if (engine::Entity* effect = gun->effectImage.Get()) effect->SetActive(false);
  }
  if (engine::ui::Graphic* sell = SellImage()) {
    // Ends the growth begun in OnBeginDrag, which would otherwise pull against the shrinking.
    engine::tween::KillTweensOf(&sell->transform());
    engine::tween::Scale(sell->transform(), 1.0f, 0.1f);
    SetAlpha(sell, kRestAlpha);
  }
}

void Draggable::LeaveSpace() {
  engine::Transform* space = spaceTrans.Get();
  if (!space) return;
  MarkSpace(space, false);
  WriteEntry(SpaceIndex(space), -1);
  spaceTrans = nullptr;
}

// Chooses by tag for spaces and guns and by name for the sell button and CarBg. A drop on an
// occupied slot does nothing; a drop on another gun merges or swaps. A target already merging is
// refused, or it could be used up twice.
void Draggable::CheckAndExecute(engine::Entity* target) {
  if (!target || Gated()) return;
  if (Draggable* other = target->Get<Draggable>(); other && other->isLevelUp) return;
  Bind();
  if (target->tag() == "Space") {
    if (auto* slot = target->Get<DroppableSpace>(); slot && !slot->isOccupied) MoveTo(*target);
    return;
  }
  Draggable* other = target->Get<Draggable>();
  if (target->tag() == "Draggable" && other && other != this) {
    if (target->name() == entity().name()) {
      // A merge costs one tili, which Merge takes off, so at least one must be left.
      if (TiliManager::tili() > 0) {
        const int limit = bowsManager ? bowsManager->maxLevelLimit : 40;
        // With a limit of 40 the highest ID is 39, shown as level 40: two guns of ID 38 still
        // merge, two of ID 39 do not.
        if (ID >= limit - 1) {
          engine::GameLog::Info("已到等级上限,不能再合成");
          return;
        }
        Merge(*other);
      } else if (TiliManager* meter = TiliManager::Find()) {
        meter->AddTili(0);
      }
      return;
    }
    Swap(*other);
    return;
  }
  if (target->name() == "RecycleButton") {
    if (TutorialDone()) Sell();
    return;
  }
  if (target->name() == "CarBg" && TutorialDone()) {
    // The event and SelectGun both get the entry plus one: entry 4 is sent as 5, and a gun without
    // a readable space gives -1 + 1 = 0.
    const int n = Entry(SpaceIndex(spaceTrans.Get()));
    ComEventCenter::Broadcast<int>(ComEventTypeEnum::Set3DItem, n + 1);
    SaveDataCom::Instance().SelectGun = n + 1;
  }
}

void Draggable::MoveTo(engine::Entity& space) {
  engine::Transform* old = spaceTrans.Get();
  const int from = SpaceIndex(old);
  // The new entry is copied from the old one before that is cleared; the other way round both
  // would hold -1.
  WriteEntry(SpaceIndex(&space.transform()), Entry(from));
  WriteEntry(from, -1);
  MarkSpace(old, false);
  transform().SetPosition(space.transform().position());
  MarkSpace(&space.transform(), true);
  spaceTrans = &space.transform();
}

void Draggable::Swap(Draggable& other) {
  engine::Transform* mine = spaceTrans.Get();
  engine::Transform* theirs = other.spaceTrans.Get();
  if (!mine || !theirs) return;
  const int a = SpaceIndex(mine);
  const int b = SpaceIndex(theirs);
  // Both entries are read before either is written, or the second write would copy the first. Both
  // spaces stay taken, so isOccupied is left alone.
  const int entryA = Entry(a);
  const int entryB = Entry(b);
  WriteEntry(a, entryB);
  WriteEntry(b, entryA);
  transform().SetPosition(theirs->position());
  other.transform().SetPosition(mine->position());
  spaceTrans = theirs;
  other.spaceTrans = mine;
}

// The dragged gun is put aside and not destroyed yet, because the delayed step still needs its ID,
// space and BowsManager. The target plays the animation in place, and both guns go when the wait
// ends.
void Draggable::Merge(Draggable& target) {
  NeedDes = &target.entity();
  target.StartMergeAnimation();
  ComposeGameController* controller = ComposeGameController::Instance();
  if (engine::Entity* pool = controller ? controller->WaitToDesPool.Get() : nullptr) {
    transform().SetParent(&pool->transform(), false);
    transform().SetLocalPosition({0, 0, 0});
  } else if (BowsManager* bows = bowsManager.Get()) {
    // No waiting room: out of the gun layer and out of sight.
    transform().SetParent(bows->transform().parent());
    transform().SetLocalScale({0, 0, 0});
  }
  if (TiliManager* meter = TiliManager::Find())
    meter->AddTili(-1);
  else
    TiliManager::SetTili(TiliManager::tili() - 1);

  // Off during the wait; the delayed step turns it on again as its last act.
  if (GameManager* gm = GameManager::Instance()) gm->isCanClick = false;
  engine::Ref<Draggable> self(this);
  engine::Ref<Draggable> into(&target);
  After(kMergeWait, [self, into] {
    Draggable* me = self.Get();
    if (!me) return;
    PlaySound(AudioType::ComboSuccess);
    engine::Transform* targetSpace = nullptr;
    if (Draggable* t = into.Get()) {
      // Read before the target is destroyed, since the merged gun takes over this space.
      targetSpace = t->spaceTrans.Get();
      engine::Destroy(&t->entity());
    }
    BowsManager* bows = me->bowsManager.Get();
    if (me->ID <= 38 && bows && targetSpace) {
      // AddBow is given the old ID, while the save gets the next one: two guns of ID 4 leave 5 in
      // the target's space and -1 in the dragged gun's old one.
      bows->AddBow(me->ID, targetSpace);
      WriteEntry(SpaceIndex(targetSpace), me->ID + 1);
      engine::Transform* mySpace = me->spaceTrans.Get();
      WriteEntry(SpaceIndex(mySpace), -1);
      MarkSpace(mySpace, false);
      me->spaceTrans = nullptr;
    }
    ResetDragState(bows);
    engine::Destroy(&me->entity());
    if (GameManager* gm = GameManager::Instance()) gm->isCanClick = true;
  });
}

// Runs on the gun dropped upon, not the dragged one. Setting isLevelUp closes Gated and makes
// CheckAndExecute turn further drops away.
void Draggable::StartMergeAnimation() {
  Bind();
  isLevelUp = true;
  ComposeGameController* controller = ComposeGameController::Instance();
  if (controller) PlayEffect(controller->ComposeParticle, "合成特效", transform().position());
  engine::ui::Image* picture = image_Gun.Get();
  SetAlpha(picture, 0.5f);
  const float x = picture ? picture->transform().localPosition().x : 0;
  engine::Ref<engine::ui::Image> gun(picture);
  // Flies one half out by dx and back: from x = 10 the left half goes to -240 and the right to
  // 260, then both return to 10. The half marked last also restores the gun's full opacity.
  auto fly = [x, gun](engine::ui::Image* half, float dx, bool last) {
    if (!half) return;
    half->entity().SetActive(true);
    engine::Ref<engine::Transform> t(&half->transform());
    engine::tween::MoveLocalAxis(half->transform(), engine::tween::Axis::X, x + dx, 0.14f)
        .Ease(engine::Easing::InQuad)
        .WhenDone([t, x, gun, last] {
          engine::Transform* back = t.Get();
          if (!back) return;
          auto tween = engine::tween::MoveLocalAxis(*back, engine::tween::Axis::X, x, 0.1f)
                           .Ease(engine::Easing::InQuad)
                           .Delay(0.04f);
          if (last) tween.WhenDone([gun] { SetAlpha(gun.Get(), 1); });
        });
  };
  fly(image_Left.Get(), -250, false);
  fly(image_Right.Get(), 250, true);
  // Without a right half no tween would restore the opacity lowered above.
  if (!image_Right) SetAlpha(picture, 1);
  SaveDataCom& save = SaveDataCom::Instance();
  // A merge during the guide moves it on from step 2 to 3; at other steps it changes nothing.
  if (!save.HaveComputeEnterGame && save.NowStep == 2) save.NowStep = 3;
}

void Draggable::Sell() {
  ComposeGameController* controller = ComposeGameController::Instance();
  engine::Transform* space = spaceTrans.Get();
  // The space is given up before the payment is worked out, so a gun whose ID is outside the table
  // earns nothing but still frees its place.
  MarkSpace(space, false);
  WriteEntry(SpaceIndex(space), -1);
  spaceTrans = nullptr;
  // Half of planePrice is paid: 1000 gives 500 coins.
  if (controller && ID >= 0 && ID < static_cast<int>(controller->gunPropertyDatas.size()))
    controller->AddCoins(
        ComposeGameController::GetDouble(controller->gunPropertyDatas[static_cast<size_t>(ID)].planePrice) * 0.5);
  PlaySound(AudioType::Sell);
  if (controller)
    if (engine::Entity* sell = controller->recyleButtonImage.Get())
      PlayEffect(controller->RecoverParticle, "回收特效", sell->transform().position());
  ResetDragState(bowsManager.Get());
  engine::Destroy(&entity());
}
