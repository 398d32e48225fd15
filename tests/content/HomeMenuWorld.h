#pragma once
// The home screen as the runner builds it, headless, on a save folder of the test's own, with a
// rank client of the test's own: for the leaderboard, name, settings and developer panels built
// from their real templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiModule.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/RankClient.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "merge/ComposeUIManager.h"
#include "tests/GameWorldStart.h"
#include "tests/TempFolder.h"
#include "tests/foundation/RecordingRankClient.h"

namespace content_test {

class HomeMenuWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    GameGlobals::ResetAll();
    log.SetQuiet(true);
    test_support::StartGame(rt, test_support::WorldSettings(folder.path()));
    engine::Random::SetSeed(7);
    RankClient::Install(&ranks);
  }
  void TearDown() override {
    if (!rt.quitting()) rt.Quit();
    RankClient::Install(nullptr);
    engine::Platform::Stop();
    GameGlobals::ResetAll();
  }

  // The home screen on a save past the guide, changed by `change`.
  void Home(const std::function<void(SaveDataCom&)>& change = [](SaveDataCom&) {}) {
    test_support::WritePastGuideSave(folder.path(), change);
    if (HasFatalFailure()) return;
    engine::Scenes::Load("demo");
    rt.StepSeconds(3);
  }
  template <class P>
  P* Open(ComPanelType type) {
    auto* panel = dynamic_cast<P*>(PanelManager::Instance()->PushPanel(type, false));
    rt.StepSeconds(1);
    return panel;
  }
  static SaveDataCom& Save() { return SaveDataCom::Instance(); }
  static bool OnStack(const PanelBase* p) { return p && PanelManager::Instance()->IsOnStack(p); }
  static bool Shown(const engine::Entity* e) { return e && e->activeInHierarchy(); }
  template <class C>
  static bool Shown(const engine::Ref<C>& ref) {
    return ref.Get() && Shown(&ref.Get()->entity());
  }
  // The field whose text component is `text`.
  static engine::ui::TextField* FieldOf(engine::ui::Text* text) {
    return text ? text->entity().GetInParents<engine::ui::TextField>() : nullptr;
  }
  // The toast texts showing.
  static std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (engine::ui::Text* t : engine::FindAll<engine::ui::Text>())
      if (t->entity().activeInHierarchy() && t->entity().Path().find("TipsItem") != std::string::npos)
        out.push_back(t->text());
    return out;
  }

  test_support::TempFolder folder;
  engine::Runtime rt;
  engine::LogCapture log;
  RecordingRankClient ranks;
};

}  // namespace content_test
