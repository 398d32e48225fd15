#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "merge/FreeLevelUpPool.h"
#include "merge/QuickBuyPool.h"

class Draggable;

// The guns and boxes on the board: rebuilt from the save, placed on deliveries, purchases and
// merges, with the free level-up offer, the merge hint hand and the developer auto-merge.
class BowsManager : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  BowsManager() = default;
  BowsManager(const BowsManager&) = default;

  int maxLevelLimit = 40;
  int addedBowID = 0;
  engine::Ref<engine::Entity> Image_Drag;
  std::shared_ptr<CompoundInterface::FreeLevelUpPool> freeLevelUpPool;
  std::shared_ptr<CompoundInterface::QuickBuyPool> quickBuyPool;
  engine::Ref<engine::Entity> handImage;
  engine::Ref<engine::Entity> autoComBtn;
  engine::Ref<engine::Entity> bowsItem;
  engine::Ref<Draggable> d1, d2;
  std::vector<engine::Ref<Draggable>> childs;
  engine::Ref<engine::Transform> startPos, endPos;
  bool isGet = false;
  bool isContinue = false;

  static constexpr const char* kGunTemplate = "ComResources/2DPrefabs/Bow1";
  // Followed by the box code, 1 to 4.
  static constexpr const char* kBoxTemplate = "ComResources/2DPrefabs/Box";

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  // A gun in a box on a random free space (deliveries, the store).
  void AddBow(int index, int box);
  // A bought gun (the buy button after the tutorial).
  void AddBow(int index, bool buy);
  // A gun on the given space; `ad` is not used.
  void AddBow(int index, engine::Transform* space, bool ad);
  // The result of merging two guns of id combinedID on targetSpace.
  void AddBow(int combinedID, engine::Transform* targetSpace);
  // A gun of id addedBowID on a random free space.
  void AddBow();

  Draggable* CreatAndInitializeDraggableBow(int id, engine::Transform* space);
  void CreatBox(int id, engine::Transform* space, int box);
  void GetGunNum(int index);
  void AutoCompare();
  void CloseHandGuide();
  void CheckGuideHand(bool open);
  void ShowGuideHand();
  void LetReset();
  // Restarts the auto-merge loop (the auto-merge button's click).
  void StartAutoMerge();
  // The guns under this object in child order (those leaving the board left out).
  std::vector<Draggable*> Guns() const;

 private:
  // The free level-up test for bought gun id i; true when an offer is made.
  bool FreeLevelUpTest(int i, bool logRow);
  void HoldOfferedGun(int id, engine::Transform* space);
  void DeclineOffer();
  void InstanceExpParticles(engine::Transform* space, int combinedID);
  void OnAddItemNeedObj(int id, engine::Transform* space);
  engine::Transform* RandomFree(const std::vector<engine::Transform*>& free) const;
  void PlaceOnSpace(engine::Entity& item, engine::Transform* space, bool again);
  // Adds or takes out the bus listeners, once each way.
  void Listen(bool add);
  bool listening_ = false;
};
