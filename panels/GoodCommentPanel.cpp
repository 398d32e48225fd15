/*
 * Leads the player through the pages of a rating dialog: stars, a diamond reward, the store,
 * written feedback and thanks. OnFirstFrame shows the star page and binds the buttons; their
 * handlers act only while the panel is on the stack and no page change runs. ChangePanel moves
 * between pages by shrinking the whole panel, swapping the page and growing it back, with change_
 * holding the running half. OnEnter and OnExit both stop that change, and rewarded_ limits the
 * reward to one for each opening.
 */
#include "panels/GoodCommentPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Wiring.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/PanelManager.h"

namespace {
void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}
}  // namespace

// The running change, the reward mark and the app id are not copied; the copy reads the id and
// binds its buttons in its own OnFirstFrame.
GoodCommentPanel::GoodCommentPanel(const GoodCommentPanel& other)
    : PanelBase(other),
      fiveStarPanel(other.fiveStarPanel),
      ficeStarGotoStorePanel(other.ficeStarGotoStorePanel),
      giveMoneyPanel(other.giveMoneyPanel),
      writeFeedbackPanel(other.writeFeedbackPanel),
      thaksPanel(other.thaksPanel),
      allStarObjs(other.allStarObjs),
      allStarImages(other.allStarImages),
      selectInt(other.selectInt),
      sureSelectStarBtn(other.sureSelectStarBtn),
      laterBtn(other.laterBtn),
      getMoneySureBtn(other.getMoneySureBtn),
      goToStoreSureBtn(other.goToStoreSureBtn),
      writeCommentSureBtn(other.writeCommentSureBtn),
      thankYouSureBtn(other.thankYouSureBtn),
      sureSelectStarCloseBtn(other.sureSelectStarCloseBtn),
      getMoneyCloseBtn(other.getMoneyCloseBtn),
      goToStoreCloseBtn(other.goToStoreCloseBtn),
      writeCommentCloseBtn(other.writeCommentCloseBtn),
      inputField(other.inputField) {}

bool GoodCommentPanel::Open() const { return OnPanelStack(); }

// The conditions are read at each press, so a binding made once serves later openings too. An
// unset button is skipped.
void GoodCommentPanel::Bind(const engine::Ref<engine::ui::Button>& button, void (GoodCommentPanel::*op)()) {
  engine::ui::Button* b = button.Get();
  if (!b) return;
  engine::Ref<GoodCommentPanel> self(this);
  // A closed panel takes no input, and a page that is being left or brought in waits for it.
  b->onClick().Add([self, op] {
    if (GoodCommentPanel* p = self.Get(); p && p->Open() && !p->Changing()) (p->*op)();
  });
}

// Bind adds a handler without clearing earlier ones, so a second run of this method would make one
// press act twice.
void GoodCommentPanel::OnFirstFrame() {
  // The platform is asked only once it has started; until then the app id is empty.
  androidAppID = engine::Platform::Started() ? engine::Platform::Get().device().appId() : std::string();
  UnShowAllPanel();
  Show(fiveStarPanel, true);
  for (const engine::Ref<engine::ui::Image>& star : allStarImages)
    if (engine::ui::Image* image = star.Get()) image->SetColor(engine::Color(1, 1, 1, 0));
  selectInt = 0;
  Bind(laterBtn, &GoodCommentPanel::Close);
  Bind(sureSelectStarBtn, &GoodCommentPanel::SureSelectStarClick);
  Bind(getMoneySureBtn, &GoodCommentPanel::SureGetMoneyClick);
  Bind(goToStoreSureBtn, &GoodCommentPanel::GotoComment);
  Bind(writeCommentSureBtn, &GoodCommentPanel::WriteCommentClick);
  for (const auto* close :
       {&thankYouSureBtn, &sureSelectStarCloseBtn, &getMoneyCloseBtn, &goToStoreCloseBtn, &writeCommentCloseBtn})
    Bind(*close, &GoodCommentPanel::Close);
  // The template's own binding: star i lights the stars up to it.
  engine::Ref<GoodCommentPanel> self(this);
  // Buttons and pictures are separate lists matched by position: button i must stand over picture
  // i for ShowStar to light the right ones.
  for (size_t i = 0; i < allStarObjs.size(); ++i)
    if (engine::ui::Button* star = allStarObjs[i].Get())
      star->onClick().Add([self, i] {
        if (GoodCommentPanel* p = self.Get(); p && p->Open() && !p->Changing()) p->ShowStar(static_cast<int>(i));
      });
}

void GoodCommentPanel::OnEnter() {
  StopChange();
  // Makes the reward available again for this opening.
  rewarded_ = false;
  PanelBase::OnEnter();
}

void GoodCommentPanel::OnPause() { PanelBase::OnPause(); }
void GoodCommentPanel::OnResume() { PanelBase::OnResume(); }

void GoodCommentPanel::OnExit() {
  // A page change cut short must not grow the closed panel back.
  StopChange();
  PanelBase::OnExit();
}

// change_ holds whichever half is running, the shrinking or the growing, so one kill stops a page
// change at either stage.
void GoodCommentPanel::StopChange() {
  change_.Kill(false);
  change_ = engine::Tween();
}

void GoodCommentPanel::UnShowAllPanel() {
  for (const auto* page : {&fiveStarPanel, &ficeStarGotoStorePanel, &giveMoneyPanel, &writeFeedbackPanel, &thaksPanel})
    Show(*page, false);
}

// The index counts from 0: index 2 makes stars 0, 1 and 2 opaque and the rest transparent. All
// pictures are set anew, so pressing a lower star also puts out the higher ones.
void GoodCommentPanel::ShowStar(int index) {
  selectInt = index;
  for (size_t i = 0; i < allStarImages.size(); ++i)
    if (engine::ui::Image* image = allStarImages[i].Get())
      image->SetColor(engine::Color(1, 1, 1, static_cast<int>(i) <= index ? 1.0f : 0.0f));
}

void GoodCommentPanel::SureSelectStarClick() {
  selectInt = kFiveStars;
  ChangePanel(giveMoneyPanel.Get());
}

// The pages are swapped at scale 0, where the switch cannot be seen, and a whole change takes
// twice kChangeSeconds. The page is held as a reference because it may be gone when the shrinking
// ends; then no page shows, but the panel still grows back.
void GoodCommentPanel::ChangePanel(engine::Entity* willShowPanel) {
  StopChange();
  engine::Ref<GoodCommentPanel> self(this);
  engine::Ref<engine::Entity> page(willShowPanel);
  change_ = engine::tween::Scale(transform(), 0.0f, kChangeSeconds).WhenDone([self, page] {
    GoodCommentPanel* p = self.Get();
    if (!p) return;
    p->UnShowAllPanel();
    if (engine::Entity* e = page.Get()) e->SetActive(true);
    // Stored in change_ as well, so that StopChange also reaches the second half.
    p->change_ = engine::tween::Scale(p->transform(), 1.0f, kChangeSeconds);
  });
}

void GoodCommentPanel::SureGetMoneyClick() {
  ChangePanel(selectInt == kFiveStars ? ficeStarGotoStorePanel.Get() : writeFeedbackPanel.Get());
  // The page change above runs on each press, the payment once. The mark is set before the event
  // goes out, so a listener that leads back here cannot cause a second payment.
  if (rewarded_) return;
  rewarded_ = true;
  engine::GameLog::Error("给钱");
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, kRewardDiamonds, 0.0);
}

// The store is opened before the panel closes, with the id read in OnFirstFrame. Closing does not
// depend on whether the store page opened.
void GoodCommentPanel::GotoComment() {
  OpenAPPinMarket(androidAppID);
  engine::GameLog::Info("前往五星评价");
  Close();
}

void GoodCommentPanel::OpenAPPinMarket(const std::string& appid) {
  // The platform bridge opens the store's details page of the app (on the desktop it logs it).
  if (engine::Platform::Started())
    engine::Platform::Get().bridge().OpenStorePage(appid);
  else
    engine::Log::Info("GoodCommentPanel: no platform to open the store page of " + appid);
}

void GoodCommentPanel::WriteCommentClick() {
  // A missing input field counts as empty text, and the thanks page follows either way.
  const engine::ui::TextField* field = inputField.Get();
  engine::GameLog::Error("发送的内容为：" + (field ? field->text() : std::string()));
  ChangePanel(thaksPanel.Get());
}

void GoodCommentPanel::Close() {
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

void GoodCommentPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("fiveStarPanel", fiveStarPanel);
  wiring.Need("ficeStarGotoStorePanel", ficeStarGotoStorePanel);
  wiring.Need("giveMoneyPanel", giveMoneyPanel);
  wiring.Need("writeFeedbackPanel", writeFeedbackPanel);
  wiring.Need("thaksPanel", thaksPanel);
  // Tests only that the list has entries; ShowStar skips any entry that is unset.
  wiring.Need("allStarImages", !allStarImages.empty());
  wiring.Need("sureSelectStarBtn", sureSelectStarBtn);
  wiring.Need("laterBtn", laterBtn);
  wiring.Need("getMoneySureBtn", getMoneySureBtn);
  wiring.Need("goToStoreSureBtn", goToStoreSureBtn);
  wiring.Need("writeCommentSureBtn", writeCommentSureBtn);
  wiring.Need("thankYouSureBtn", thankYouSureBtn);
  wiring.Need("sureSelectStarCloseBtn", sureSelectStarCloseBtn);
  wiring.Need("getMoneyCloseBtn", getMoneyCloseBtn);
  wiring.Need("goToStoreCloseBtn", goToStoreCloseBtn);
  wiring.Need("writeCommentCloseBtn", writeCommentCloseBtn);
  wiring.Need("inputField", inputField);
}
