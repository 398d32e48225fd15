#pragma once

// A home screen in miniature for the panel tests: a runtime with the UI and tweens, a game
// manager, an economy controller whose panel list holds small probe panels, and the parent
// "PopUpWindows". Every probe writes what happens to it into one shared log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComEventCenter.h"
#include "foundation/ComPanelType.h"
#include "foundation/GameManager.h"
#include "foundation/PanelBase.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "panels/RewardPanel.h"
#include "tests/ExpectFaults.h"

namespace panel_test {

inline std::vector<std::string>* gLog = nullptr;

inline void Note(const std::string& line) {
  if (gLog) gLog->push_back(line);
}

// A panel that records its four steps and its first frame, and counts the frames of a routine it
// starts on every enter (the kind of wait a video button runs). Built on a plain panel or on the
// reward panel, whose closing rule the stack finds by its type.
template <class Base>
class Probe : public Base {
 public:
  std::string tag;
  int routineFrames = 0;

  Probe() = default;
  Probe(const Probe&) = default;

  void OnEnter() override {
    Note(tag + ".enter");
    Base::OnEnter();
    this->StartRoutine("Tick", [this]() -> engine::Routine {
      for (;;) {
        co_await engine::Wait::NextFrame();
        ++routineFrames;
      }
    });
  }
  void OnPause() override {
    Note(tag + ".pause");
    Base::OnPause();
  }
  void OnResume() override {
    Note(tag + ".resume");
    Base::OnResume();
  }
  void OnExit() override {
    Note(tag + ".exit");
    Base::OnExit();
  }
  void OnFirstFrame() override { Note(tag + ".first"); }
};
using ProbePanel = Probe<PanelBase>;
using RewardProbe = Probe<RewardPanel>;

// The probe's tag, whichever base it has.
inline std::string TagOf(const PanelBase* panel) {
  if (const auto* plain = dynamic_cast<const ProbePanel*>(panel)) return plain->tag;
  if (const auto* reward = dynamic_cast<const RewardProbe*>(panel)) return reward->tag;
  return "";
}

// Listens to GuideOpenPanel as the first-run guide does.
class GuideProbe : public engine::Component {
 public:
  std::vector<ComPanelType> opened;
  void Opened(ComPanelType type) { opened.push_back(type); }
};

struct ProbeCase {
  ComPanelType type;
  std::string tag;
  int grade;
  bool reward = false;  // built on the reward panel
};

// A = store (0), B = speed (0), G1 = settings (1), G2 = sign-in (1), R = the reward kind's reward
// panel (0), S = a reward panel registered under another kind (0).
inline const std::vector<ProbeCase>& Probes() {
  static const std::vector<ProbeCase> probes = {
      {ComPanelType::StorePanel, "A", 0},        {ComPanelType::SpeedPanel, "B", 0},
      {ComPanelType::SettingPanel, "G1", 1},     {ComPanelType::SignInPanel, "G2", 1},
      {ComPanelType::RewardPanel, "R", 0, true}, {ComPanelType::SamplePanel, "S", 0, true},
  };
  return probes;
}

class PanelWorld : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  PanelWorld() {
    engine::Templates::UnregisterAll();
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    gLog = &log;
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    gm = engine::Entity::Create("GameManager")->Add<GameManager>();
    popUps = engine::Entity::Create("PopUpWindows");
    controller = engine::Entity::Create("Controller")->Add<ComposeGameController>();
    for (const ProbeCase& entry : Probes()) {
      const std::string path = "Test/Panels/" + NameOf(entry.type);
      engine::Templates::Register(path, [entry] {
        engine::Entity* root = engine::Entity::Create(NameOf(entry.type));
        auto tag = [&entry](auto* probe) {
          probe->tag = entry.tag;
          probe->PanelGrading = entry.grade;
        };
        if (entry.reward)
          tag(root->Add<RewardProbe>());
        else
          tag(root->Add<ProbePanel>());
        engine::Entity::Create("Backdrop", &root->transform());
        engine::Entity::Create("Card", &root->transform());
        return root;
      });
      controller->PanelList.emplace_back(engine::Templates::Get(path));
    }
    panels = PanelManager::Instance();
    guide = engine::Entity::Create("Guide")->Add<GuideProbe>();
    ComEventCenter::AddListener(ComEventTypeEnum::GuideOpenPanel, CallBack(guide, &GuideProbe::Opened));
    // The controller's start-up clears the panel registry as the home screen does: let it run
    // before the test's own pushes.
    rt.Step(1 / 60.0f);
  }
  ~PanelWorld() override {
    gLog = nullptr;
    engine::Templates::UnregisterAll();
  }

  static std::string Tag(ComPanelType type) {
    for (const ProbeCase& entry : Probes())
      if (entry.type == type) return entry.tag;
    return NameOf(type);
  }
  ProbePanel* Probe(ComPanelType type) { return dynamic_cast<ProbePanel*>(panels->GetUI(type)); }
  // The stack bottom first, as tags.
  std::vector<std::string> Stack() {
    std::vector<std::string> out;
    for (const auto& p : panels->panelBases)
      if (std::string tag = TagOf(p.Get()); !tag.empty()) out.push_back(tag);
    return out;
  }
  void Frames(int n) { rt.StepFrames(n); }
  void Seconds(float s) { rt.StepSeconds(s); }

  std::vector<std::string> log;
  engine::Runtime rt;
  GameManager* gm = nullptr;
  engine::Entity* popUps = nullptr;
  ComposeGameController* controller = nullptr;
  PanelManager* panels = nullptr;
  GuideProbe* guide = nullptr;
};

}  // namespace panel_test
