#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

// A gift box on a board space: it drops in, breathes, and opens into its gun by a tap or by
// itself after 8 s. An ad box never opens by itself: a tap hands it to the gift-box panel, and
// left alone for 15 s it vanishes with its gun. An ordinary box's gun is in the saved board from
// the moment the box lands, so leaving the scene or quitting never loses it.
class BoxScript : public engine::Component {
 public:
  static constexpr float kOpenSelfSeconds = 8;
  static constexpr float kAdBoxSeconds = 15;

  BoxScript() = default;
  // A copy has no running state of its own: the box it copies may be mid-flight.
  BoxScript(const BoxScript& other);

  engine::Ref<engine::ui::Button> btn_Box;
  engine::Ref<engine::Transform> gettargetSpace;
  int getid = 0;
  bool canClick = false;
  bool _isClicked = false;
  bool isAdBox = false;
  engine::RoutineHandle _OpenSelf;

  void OnFirstFrame() override;
  void OnDestroyed() override;

  // The gun and the space; starts the drop-in.
  void GetInfo(int id, engine::Transform* targetSpace);
  void Click();
  void GiveBigBoxGun();
  void AddParticle();
  // One frame later, back over its space's "Item" (the board was laid out again).
  void OutToReset();

  // The space's index on the board (its object's name), or -1.
  int SpaceIndex() const;

 private:
  void StartOpenSelf();
  void Breathe();
  void WriteGunToSave() const;
  engine::Vector3 Landing() const;
};
