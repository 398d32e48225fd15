#pragma once

#include <functional>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "foundation/AudioType.h"
#include "foundation/GunPropertyData.h"
#include "foundation/PanelBase.h"

// What the board's three pop-ups share: the video button with its grey twin and the wait while
// no video is loaded, the press binding of their buttons, closing only themselves, and the gun
// table row, name and picture of a gun index.
class BoardPopup : public PanelBase {
 public:
  BoardPopup() = default;
  // A copy has no running wait and no pending video of its own.
  BoardPopup(const BoardPopup& other) : PanelBase(other) {}

  // The video wait, while it runs (tests read it).
  bool VideoWaiting() const { return videoWait_.running(); }

 protected:
  // The panel's video button and its grey twin.
  virtual engine::Entity* VideoButton() const = 0;
  virtual engine::Entity* VideoGray() const = 0;
  // What the video pays.
  virtual void VideoReward() = 0;

  // Video button shown, grey twin hidden.
  void RestoreVideoButton();
  // With a video ready: shows it with VideoReward as its reward. Without: greys the button and
  // waits; when the wait ends the button is restored and, with a video ready by then, the tap
  // is repeated.
  void TapVideo();
  // Ends the wait and forgets a reward that has not been paid: the panel is closing.
  void StopVideo();
  // Closes this panel only, wherever it stands in the stack.
  void CloseSelf();

  // Pointer down behind the click gate runs `press` while this panel lives.
  void BindPress(engine::ui::Button* button, std::function<void(BoardPopup&)> press);

  static const GunPropertyData* GunRow(int index);
  static std::shared_ptr<engine::Sprite> GunPicture(int index);
  static std::string Localised(const std::string& key);
  static void PlaySound(AudioType type);

 private:
  engine::RoutineHandle videoWait_;
};
