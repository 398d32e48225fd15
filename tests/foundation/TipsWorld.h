/*
 * Builds the entities that tests of the tips manager need and sets their component fields by hand.
 * The base and its runtime come up first, then the simulator; the constructor body installs the
 * UI, resets the globals, builds the canvas tree, adds the manager and the ad wrapper and steps
 * some frames. Tests reach the parts through plain pointers, which own nothing, and look at live
 * toasts through Toasts.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/AdSimulator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ADMgr.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsManager.h"
#include "tests/foundation/SoundWorld.h"

// A screen with a tips manager (an inactive toast template and an inactive offer window as its
// children), the sound of SoundWorld, an ad wrapper on the simulator and an open click gate.
struct TipsWorld : SoundWorld {
  // Takes the base's rt, which is ready here because a base is constructed before the members.
  engine::AdSimulator sdk{rt, {2, 0, 0, 0}};
  ADMgr* ads = nullptr;
  TipsManager* tips = nullptr;
  TipsAd* offer = nullptr;
  engine::Entity* toast = nullptr;

  // Returns the transform, not the entity, so that the result can serve at once as the parent of
  // the next call.
  static engine::ui::UiTransform& Ui(const std::string& name, engine::Transform* parent) {
    return engine::Entity::CreateWith<engine::ui::UiTransform>(name, parent)->transformAs<engine::ui::UiTransform>();
  }
  static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(name,
                                            std::make_shared<engine::Texture>(name, 4, 4, engine::Color::White()));
  }

  // With withOffer false no TipsAd child is made and offer stays null.
  explicit TipsWorld(bool videoFill = true, bool withOffer = true) {
    engine::ui::Install(rt);
    GameGlobals::ResetAll();  // a world made twice in one test starts afresh each time
    engine::Clock::SetIso("2026-12-18T10:00:00+01:00");
    auto& root = Ui("Tips", nullptr);
    root.entity().Add<engine::ui::Canvas>();

    auto& toastRect = Ui("TipsItem", &root);
    auto& textRect = Ui("Text", &toastRect);
    auto* text = textRect.entity().Add<engine::ui::Text>();
    text->SetColor(engine::Color(1, 1, 1, 1));
    auto* outline = textRect.entity().Add<engine::ui::Outline>();
    outline->SetEffectColor(engine::Color(0, 0, 0, 0.8f));
    auto* item = toastRect.entity().Add<TipsItem>();
    item->tipsText = text;
    item->tipsOutLint = outline;
    item->selfRect = &toastRect;
    toast = &toastRect.entity();
    toast->SetActive(false);

    if (withOffer) {
      auto& offerRect = Ui("TipsAd", &root);
      offer = offerRect.entity().Add<TipsAd>();
      offer->Title = Ui("Title", &offerRect).entity().Add<engine::ui::Text>();
      offer->Reward = Ui("Reward", &offerRect).entity().Add<engine::ui::Text>();
      offer->RewardImage = Ui("RewardImage", &offerRect).entity().Add<engine::ui::Image>();
      auto& watch = Ui("Adbtn", &offerRect);
      watch.entity().Add<engine::ui::Image>();
      offer->Adbtn = watch.entity().Add<engine::ui::Button>();
      offer->GrayBtn = &Ui("GrayBtn", &offerRect).entity();
      auto& close = Ui("closeBtn", &offerRect);
      close.entity().Add<engine::ui::Image>();
      offer->closeBtn = close.entity().Add<engine::ui::Button>();
      offer->Coin = Picture("Coin");
      offer->Diamond = Picture("Diamond");
      offer->RallyTicket = Picture("RallyTicket");
      offer->ArenaTicket = Picture("ArenaTicket");
      offerRect.entity().SetActive(false);
    }
    // Added once the template and the offer are children of this entity, so both are there when
    // the manager first runs.
    tips = root.entity().Add<TipsManager>();

    // The fill is set before the wrapper gets the simulator and before the frames below run.
    sdk.SetVideoFill(videoFill);
    ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
    ads->UseSdk(&sdk);
    GameManager::Instance()->isCanClick = true;  // the click gate of the press relays
    rt.StepFrames(6);
  }
  ~TipsWorld() {
    // A test may have quit the runtime itself. The globals are reset after the quit, so values
    // written during it do not reach the next world.
    if (!rt.quitting()) rt.Quit();
    GameGlobals::ResetAll();
  }

  // The toast copies now alive under the manager.
  std::vector<TipsItem*> Toasts() const {
    std::vector<TipsItem*> found;
    // Looks at direct children only. The template is skipped by its address, since it carries a
    // TipsItem too; the offer drops out because it has none.
    for (engine::Transform* child : tips->transform().children())
      if (&child->entity() != toast && !child->entity().isDestroyed())
        if (auto* t = child->entity().Get<TipsItem>()) found.push_back(t);
    return found;
  }
};
