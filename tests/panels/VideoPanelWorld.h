#pragma once
// The home scene of GunSelectWorld with what the video panels talk to: the ad wrapper on the
// simulator (videos off until a test turns them on), a tips manager with its toast and video
// offer, an open click gate, and probes on the bus for the rewards sent to the reward panel, the
// board's new spaces and the speed button's refresh.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AdSimulator.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsManager.h"
#include "foundation/UIEventListener.h"
#include "tests/panels/GunSelectWorld.h"

namespace panels_test {

class VideoPanelWorld : public GunSelectWorld {
 protected:
  engine::AdSimulator sdk{rt, {2, 0, 0, 0}};
  ADMgr* ads = nullptr;
  TipsManager* tips = nullptr;
  TipsAd* offer = nullptr;

  struct Probe : engine::Component {
    std::vector<std::pair<int, double>> paid;
    int spaces = 0;
    int speedRefreshes = 0;
    void Paid(int d, double c) { paid.emplace_back(d, c); }
    void Space() { ++spaces; }
    void Speed() { ++speedRefreshes; }
  };
  Probe* probe = nullptr;

  void SetUp() override {
    GunSelectWorld::SetUp();
    sdk.SetVideoFill(false);
    ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
    ads->UseSdk(&sdk);
    rt.StepFrames(6);
  }
  void TearDown() override {
    GunSelectWorld::TearDown();
    if (!rt.quitting()) rt.Quit();
  }

  void OnHome() override {
    GameManager::Instance()->isCanClick = true;
    probe = engine::Entity::Create("Probe")->Add<Probe>();
    ComEventCenter::AddListener<int, double>(ComEventTypeEnum::addRewardParPanel,
                                             CallBack<int, double>(probe, &Probe::Paid));
    ComEventCenter::AddListener(ComEventTypeEnum::AddSpace, CallBack<>(probe, &Probe::Space));
    ComEventCenter::AddListener(ComEventTypeEnum::FreshSpeedTime, CallBack<>(probe, &Probe::Speed));
    engine::Entity* root = Node("TipsManager", nullptr, {1080, 1920});
    engine::Entity* toast = Node("TipsItem", root, {600, 100});
    auto* item = toast->Add<TipsItem>();
    item->tipsText = Label("Text", toast);
    item->selfRect = &toast->transformAs<UiTransform>();
    toast->SetActive(false);
    engine::Entity* window = Node("TipsAd", root, {800, 600});
    offer = window->Add<TipsAd>();
    window->SetActive(false);
    tips = root->Add<TipsManager>();
  }

  void Videos(bool on) {
    sdk.SetVideoFill(on);
    rt.StepFrames(6);
    ASSERT_EQ(ads->GetVideo, on);
  }
  // A finger down on the button, through its relay behind the click gate.
  static void Press(const engine::ui::Button* button) {
    ASSERT_TRUE(button);
    auto* relay = button->entity().Get<UIEventListener>();
    ASSERT_TRUE(relay);
    engine::ui::PointerData data;
    relay->OnPointerDown(data);
  }
  bool IsOpen(const PanelBase* panel) const { return panels->IsOnStack(panel); }
  // The toasts showing now with their texts.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (TipsItem* t : tips->entity().GetAllInChildren<TipsItem>(false))
      if (engine::ui::Text* text = t->tipsText.Get()) out.push_back(text->text());
    return out;
  }
};

}  // namespace panels_test
