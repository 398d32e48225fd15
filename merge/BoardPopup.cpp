/*
 * Gives the board's pop-ups their shared video flow, button binding and gun lookups. A video tap
 * either shows the video at once or greys the button and starts a wait, whose end restores the
 * button and may repeat the tap. Delayed callbacks hold a Ref to the pop-up, so one that is
 * destroyed meanwhile is left alone.
 */
#include "merge/BoardPopup.h"

#include <exception>
#include <string>

#include "foundation/ADMgr.h"
#include "foundation/AudioType.h"
#include "foundation/ComAudio.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/PropertyManager.h"
#include "foundation/UIEventListener.h"
#include "merge/ComposeGameController.h"

namespace {
bool VideoReady() {
  ADMgr* ads = ADMgr::instance.Get();
  return ads && ads->GetVideo;
}
}  // namespace

void BoardPopup::RestoreVideoButton() { Help::SetBtnState(true, VideoButton(), VideoGray()); }

void BoardPopup::TapVideo() {
  ADMgr* ads = ADMgr::instance.Get();
  if (ads && ads->GetVideo) {
    engine::Ref<BoardPopup> self(this);
    // The pop-up is passed along with the reward, and StopVideo hands the same pointer to
    // DropReward to cancel it.
    ads->ShowRewardedVideo(this, [self] {
      if (BoardPopup* popup = self.Get()) popup->VideoReward();
    });
    return;
  }
  Help::SetBtnState(false, VideoButton(), VideoGray());
  // Ends an earlier wait first, so repeated taps leave one wait running.
  StopRoutine(videoWait_);
  engine::Ref<BoardPopup> self(this);
  videoWait_ = StartRoutine("WaitToShowVideo", Help::WaitToShowVideo([self] {
                              BoardPopup* popup = self.Get();
                              if (!popup) return;
                              popup->RestoreVideoButton();
                              // Tested before repeating the tap: without a video, TapVideo would
                              // grey the button again and start another wait.
                              if (VideoReady()) popup->TapVideo();
                            }));
}

void BoardPopup::StopVideo() {
  StopRoutine(videoWait_);
  videoWait_ = {};
  if (ADMgr* ads = ADMgr::instance.Get()) ads->DropReward(this);
}

void BoardPopup::CloseSelf() {
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

// Handlers are added to the button's relay and nothing here removes them, so bind each button
// once.
void BoardPopup::BindPress(engine::ui::Button* button, std::function<void(BoardPopup&)> press) {
  if (!button) return;
  engine::Entity& e = button->entity();
  UIEventListener* relay = e.Get<UIEventListener>();
  if (!relay) relay = e.Add<UIEventListener>();
  engine::Ref<BoardPopup> self(this);
  relay->OnMouseDown.Add([self, press](engine::Entity*) {
    if (BoardPopup* popup = self.Get()) press(*popup);
  });
}

// Returns null for an index outside the table. The pointer leads into the controller's own vector,
// so use it at once and don't store it.
const GunPropertyData* BoardPopup::GunRow(int index) {
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller || index < 0 || index >= static_cast<int>(controller->gunPropertyDatas.size())) return nullptr;
  return &controller->gunPropertyDatas[static_cast<size_t>(index)];
}

std::shared_ptr<engine::Sprite> BoardPopup::GunPicture(int index) {
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) return nullptr;
  int picture = index;
  if (PropertyManager* property = PropertyManager::Instance()) {
    try {
      // The picture number is text in the gun's row: index 7 with resourceID "12" shows
      // Sprite_Gun[12], while unreadable text falls back to Sprite_Gun[7].
      picture = std::stoi(property->GetGunProp(index).resourceID);
    } catch (const std::exception&) {
      picture = index;  // no row or no picture number: the gun's own picture
    }
  }
  if (picture < 0 || picture >= static_cast<int>(controller->Sprite_Gun.size())) return nullptr;
  return controller->Sprite_Gun[static_cast<size_t>(picture)];
}

std::string BoardPopup::Localised(const std::string& key) {
  PanelManager* panels = PanelManager::instance.Get();
  return panels ? panels->GetStrLanguage(key) : key;
}

void BoardPopup::PlaySound(AudioType type) {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(type);
}
