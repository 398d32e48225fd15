#pragma once

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "foundation/PanelBase.h"

// Asks the player to rate the game, over five pages: the stars, a reward of 10 diamonds, the way
// to the app's page in the store, a feedback form and a thank-you. Confirming the stars always
// counts as five, so the player always goes on from the reward to the store page.
class GoodCommentPanel : public PanelBase {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  static constexpr int kRewardDiamonds = 10;
  static constexpr int kFiveStars = 4;  // `selectInt` counts from 0
  static constexpr float kChangeSeconds = 0.3f;

  static inline std::string androidAppID;
  static inline std::string iosAppID;  // read by nothing

  engine::Ref<engine::Entity> fiveStarPanel, ficeStarGotoStorePanel, giveMoneyPanel, writeFeedbackPanel, thaksPanel;
  std::vector<engine::Ref<engine::ui::Button>> allStarObjs;
  std::vector<engine::Ref<engine::ui::Image>> allStarImages;
  int selectInt = 0;
  engine::Ref<engine::ui::Button> sureSelectStarBtn, laterBtn, getMoneySureBtn, goToStoreSureBtn, writeCommentSureBtn,
      thankYouSureBtn;
  engine::Ref<engine::ui::Button> sureSelectStarCloseBtn, getMoneyCloseBtn, goToStoreCloseBtn, writeCommentCloseBtn;
  engine::Ref<engine::ui::TextField> inputField;

  GoodCommentPanel() = default;
  // A copy holds the template's references, none of the original's page change.
  GoodCommentPanel(const GoodCommentPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void UnShowAllPanel();
  // Lights the stars up to `index` (0-based).
  void ShowStar(int index);
  void SureSelectStarClick();
  // Shrinks the panel away, shows `willShowPanel` alone, and grows the panel back.
  void ChangePanel(engine::Entity* willShowPanel);
  void SureGetMoneyClick();
  void GotoComment();
  void WriteCommentClick();
  void OpenAPPinMarket(const std::string& appid);
  void Close();

  // A page change is under way (its buttons wait for it).
  bool Changing() const { return change_.IsActive(); }

 private:
  // Binds a button to an operation that runs only while the panel is open and settled.
  void Bind(const engine::Ref<engine::ui::Button>& button, void (GoodCommentPanel::*op)());
  bool Open() const;
  void StopChange();
  engine::Tween change_;
  bool rewarded_ = false;  // the reward pays once per opening
};
