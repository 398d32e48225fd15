#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

// The air drop's gift, drawn at random on every opening and given for a rewarded video: four
// random guns for the board, or five times the income for 60 s. Closing, with or without the
// gift, starts the next 60-s air-drop countdown. Each opening gives at most one gift.
class AirDropPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr int kGuns = 4;
  static constexpr int kGunBoxes = 3;
  static constexpr float kIncomeSeconds = 60;
  static constexpr float kIncomeBonus = 4;
  static constexpr float kNextDropSeconds = 60;
  static constexpr int kDiamondPrice = 3;

  AirDropPanel() = default;
  // A copy holds the template's references, none of the original's wait or listener.
  AirDropPanel(const AirDropPanel& other);

  engine::Ref<engine::ui::Button> btn_Close, btn_Get, btn_Ad;
  engine::Ref<engine::Entity> btn_gray;
  engine::Ref<engine::ui::Text> text_Content;
  int ran = 0;  // the gift drawn: 0 four guns, 1 the income boost

  void OnFirstFrame() override;
  void OnDestroyed() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  // Draws the gift and shows its text.
  void RandomGift();
  // Three diamonds for the gift (its button is never shown).
  void ClickGet();
  // The gift for a rewarded video; with none loaded the button greys while the game waits.
  void ClickAd();
  // Gives the gift drawn, then closes.
  void Reward();
  void Close();

  // This opening has given its gift.
  bool Given() const { return given_; }
  // The video wait, while it runs.
  bool VideoWaiting() const { return videoWait_.running(); }

 private:
  void Init();
  bool Open() const;

  bool inited_ = false;
  bool listening_ = false;
  bool given_ = true;
  engine::RoutineHandle videoWait_;
};
