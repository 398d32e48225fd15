/*
 * Shows one gun model at a time, chosen by the save on the first frame and after that by Set3DItem
 * events. ShowItem() hides the current model, looks for the wanted one among those already made,
 * has Make() copy it from its template if absent, and restarts the spin. The level number as text
 * links the two: Make() names the copy with it and Find() searches by it, so a model must not be
 * renamed.
 */
#include "foundation/DisplayManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PropertyManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveDataLimits.h"

void DisplayManager::OnFirstFrame() {
  listening_ = true;
  ComEventCenter::AddListener(ComEventTypeEnum::Set3DItem, CallBack<int>(this, &DisplayManager::ShowItem));
  // A tampered save's choice outside the guns reads as the first gun.
  const int chosen = SaveDataCom::Instance().SelectGun;
  ShowItem(chosen >= 1 && chosen <= SaveDataLimits::kGunCount ? chosen : 1);
}

void DisplayManager::OnDestroyed() {
  // Taking out a listener that was never added is a bus error.
  if (!listening_) return;
  listening_ = false;
  ComEventCenter::RemoveListener(ComEventTypeEnum::Set3DItem, CallBack<int>(this, &DisplayManager::ShowItem));
}

engine::Entity* DisplayManager::Find(const std::string& name) const {
  // A reference whose entity is gone yields null and is passed over, so ShowItem() then makes a
  // new copy.
  for (const engine::Ref<engine::Entity>& model : DisplayShowList)
    if (engine::Entity* e = model.Get(); e && e->name() == name) return e;
  return nullptr;
}

engine::Entity* DisplayManager::Make(int id, const std::string& name) {
  std::string resource;
  try {
    PropertyManager* properties = PropertyManager::Instance();
    if (!properties) throw std::runtime_error("no gun table");
    // Levels count from 1 and table rows from 0, so level 3 reads row 2.
    resource = properties->GetGunProp(id - 1).resourceID;
  } catch (const std::exception& e) {
    engine::Log::Error("DisplayManager: gun " + name + " is not in the gun table (" + e.what() + ")");
    return nullptr;
  }
  int number = 0;
  try {
    // A resourceID of "4" gives 5 and so the path ComResources/3DItem/5. stoi throws on text with
    // no leading number or one too large for int, which is caught below.
    number = std::stoi(resource) + 1;
  } catch (const std::exception&) {
    engine::Log::Error("DisplayManager: gun " + name + " has the resource number \"" + resource + "\"");
    return nullptr;
  }
  const std::string path = kItemFolder + std::to_string(number);
  const engine::Entity* original = engine::Templates::Get(path);
  if (!original) {
    engine::Log::Error("DisplayManager: no model " + path);
    return nullptr;
  }
  // The copy keeps the template's local position and scale under the display.
  engine::Entity* model = engine::Clone(*original, &transform());
  model->transform().SetLocalPosition(original->transform().localPosition());
  model->transform().SetLocalScale(original->transform().localScale());
  model->SetName(name);
  DisplayShowList.emplace_back(model);
  return model;
}

void DisplayManager::Spin(engine::Entity& model) {
  // The old tween loops without end and has to be stopped before its handle is replaced.
  tween.Kill();
  // Starts each showing from the same facing, whatever angle the last spin had reached.
  model.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  // Each loop adds its turn to the last: an endless, even turn.
  tween = engine::tween::RotateLocal(model.transform(), engine::Vector3(0, kSpinDegrees, 0), 1.0f,
                                     engine::tween::RotateMode::Euler)
              .Relative()
              .Ease(engine::Easing::Linear)
              .Loop(-1, engine::LoopType::Incremental);
}

void DisplayManager::ShowItem(int id) {
  if (engine::Entity* shown = go.Get()) shown->SetActive(false);
  go = nullptr;
  const std::string name = std::to_string(id);
  engine::Entity* model = Find(name);
  if (!model) model = Make(id, name);
  if (!model) {
    // Spin() is not reached on this path, so the tween of the model just hidden is stopped here.
    tween.Kill();
    return;
  }
  Spin(*model);
  model->SetActive(true);
  go = model;
}
