/*
 * Checks how a scene's resource lists reach the shared registry and what the registry's lookups
 * give back. A test either calls the registry directly or builds a Resource component through the
 * fixture, whose activation hands the filled lists over. Templates are registered under unique
 * paths, so a repeated name still stands for a distinct object. The order of registrations
 * matters: lists join, replace or keep what came before, depending on their sort. Random draws run
 * with fixed seeds where chance could sway the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/Resource.h"
#include "foundation/ResourceMananger.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Entity;
using GamEnum::eBarrierTpInRally;

// A runtime, the registry, and small templates made by name.
class ResourceTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  // The counter makes the path unique: two calls with Env_01 might register Test/Env_01#0 and
  // Test/Env_01#1 and give two templates of the same name, which the tests of repeated names rely
  // on. The builder holds its own copy of the name, since it outlives this call.
  Entity* Template(const std::string& name) {
    const std::string path = "Test/" + name + "#" + std::to_string(counter_++);
    engine::Templates::Register(path, [name] { return Entity::Create(name); });
    return engine::Templates::Get(path);
  }
  Resource::Templates Templates(const std::vector<std::string>& names) {
    Resource::Templates out;
    for (const auto& n : names) out.emplace_back(Template(n));
    return out;
  }
  static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Texture>(name, 4, 4));
  }
  // Names run from 0: Numbered(3) ends with Barrier_Rally_2. No two are alike, so a name drawn
  // twice means a repeated draw.
  static std::vector<std::string> Numbered(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("Barrier_Rally_" + std::to_string(i));
    return out;
  }
  // A resource component whose lists are set before its creation step runs.
  Resource* MakeResource(const std::function<void(Resource&)>& fill) {
    Entity* e = Entity::Create("Resource");
    // The entity is switched off before the component is added, which holds back the creation step
    // until the lists are filled. Added to an active entity, the component would register empty
    // lists.
    e->SetActive(false);
    Resource* r = e->Add<Resource>();
    fill(*r);
    e->SetActive(true);
    return r;
  }

  engine::LogCapture quiet;  // registrations without gun models log one line per model
  engine::Runtime rt;
  ResourceMananger* registry = ResourceMananger::Instance();
  int counter_ = 0;
};

TEST_F(ResourceTest, EveryRegistrationPathLeavesLoadingCountAtZero) {
  // The armless gun models count while they load: a model's builder sees the step in progress.
  std::vector<int> seenWhileLoading;
  // The builders are registered first because a load runs them; without them the slots would stay
  // empty, as the next test shows. Each notes the loading count at the moment its model is made.
  for (int n = 1; n <= ResourceMananger::kGunsNoArmsCount; ++n)
    engine::Templates::Register("GunsNoArms/" + std::to_string(n), [&seenWhileLoading, n] {
      seenWhileLoading.push_back(ResourceMananger::Instance()->LoadingCount);
      return Entity::Create(std::to_string(n));
    });
  const std::vector<LevelBasicData> pieces = {LevelBasicData(1, GamEnum::WaveType::Diamond, Template("D"))};
  struct Case {
    const char* name;
    std::function<void()> step;
  };
  // The steps share one registry and run in this order: the second gun load needs the first to
  // have filled the slots. Steps with an empty or absent list are here because an early way out
  // must also bring the count back to zero.
  const std::vector<Case> cases = {
      {"environments",
       [&] {
         registry->AddEnvironment(Templates({"Env_01", "Env_02"}));
       }},
      {"no environments", [&] { registry->AddEnvironment({}); }},
      {"rally names", [&] { registry->AddRallyBarrierName(Numbered(5)); }},
      {"no rally names", [&] { registry->AddRallyBarrierName(std::nullopt); }},
      {"gun models", [&] { registry->LoadGunsNoArmsObj(); }},
      {"gun models already loaded", [&] { registry->LoadGunsNoArmsObj(); }},
      {"barriers", [&] { registry->AddBarrierPrefab(Templates({"B"})); }},
      {"targets", [&] { registry->AddTargetPrefab(Templates({"T"})); }},
      {"level pieces", [&] { registry->AddLevelPrefab(pieces); }},
      {"panels",
       [&] {
         registry->AddUIpanel({PanelData{GamEnum::PanelType::MainUI, Template("MainUI")}});
       }},
      {"avatars",
       [&] {
         registry->AddHeadIcon({Picture("1"), nullptr});
       }},
      {"effects", [&] { registry->AddParticles(Templates({"FinalBullet"})); }},
      {"no effects", [&] { registry->AddParticles({}); }},
      {"name setters",
       [&] {
         registry->AddEasyBarrierName(std::nullopt);
         registry->AddDiamondBarrierName(std::vector<std::string>{"Diamond_01"});
       }},
  };
  for (const Case& c : cases) {
    c.step();
    EXPECT_EQ(registry->LoadingCount, 0) << c.name;
  }
  // Forty entries, all 1: the whole model load counts as one step, and the second load ran no
  // builder again.
  EXPECT_EQ(seenWhileLoading, std::vector<int>(ResourceMananger::kGunsNoArmsCount, 1));
  ASSERT_EQ(registry->GunsNoArmsObj.size(), 40u);
  EXPECT_EQ(registry->GunsNoArmsObj[0]->name(), "1");
  EXPECT_EQ(registry->GunsNoArmsObj[39]->name(), "40");

  // A whole scene resource, twice (the second finds the models loaded).
  for (int pass = 0; pass < 2; ++pass) {
    MakeResource([&](Resource& r) {
      r.Enviroments = Templates({"Env_03"});
      r.RallyBarrierNames = Numbered(10);
      r.HeadIcon = {Picture("2")};
    });
    EXPECT_EQ(registry->LoadingCount, 0) << "pass " << pass;
  }
}

TEST_F(ResourceTest, MissingGunModelsStayEmptySlotsAndCountNothing) {
  engine::LogCapture log;
  // No builder is registered in this test, so no model is found, yet the list still gets its 40
  // slots and slot numbers keep matching model numbers.
  registry->LoadGunsNoArmsObj();
  EXPECT_EQ(registry->LoadingCount, 0);
  ASSERT_EQ(registry->GunsNoArmsObj.size(), 40u);
  EXPECT_EQ(registry->GunsNoArmsObj[0].Get(), nullptr);
}

TEST_F(ResourceTest, HardRallyNamesDoNotRepeatWithinEightyPercentOfTheList) {
  struct Case {
    int names;
    int window;  // draws that are all different before a repeat may come
  };
  // The window is 80 percent of the list, rounded down: 10 gives 8, 5 gives 4, and 2 gives 1.6,
  // hence 1.
  for (const Case c : {Case{10, 8}, Case{5, 4}, Case{2, 1}}) {
    registry->AddRallyBarrierName(Numbered(c.names));
    // Drops names drawn in the case before, which would otherwise count towards this window.
    registry->ResetAllreadyGet();
    EXPECT_EQ(registry->_RepeatCount, c.window);
    bool repeatedAcrossWindows = false;
    std::string previous;
    // Each seed draws exactly one window full, so the next seed's first draw finds the window full
    // and empties it. The local set thus lines up with the registry's own window.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      engine::Random::SetSeed(seed);
      std::set<std::string> window;
      for (int draw = 0; draw < c.window; ++draw) {
        const std::string name = registry->GetRallyBarrierName(eBarrierTpInRally::Hard);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(window.insert(name).second) << c.names << " names: " << name << " repeated inside a window";
        // The previous name survives the change of seed. Inside a window a match is impossible, so
        // a match here spans two windows.
        if (name == previous) repeatedAcrossWindows = true;
        previous = name;
      }
    }
    // Past the window names may come again: with two names, twice the same in a row happens.
    if (c.names == 2) {
      // Two names give single-draw windows, so 40 seeds make 39 neighbouring pairs and a match is
      // all but certain. For longer lists it is left to chance and not asked for.
      EXPECT_TRUE(repeatedAcrossWindows);
    }
  }
}

TEST_F(ResourceTest, TheWindowRunsAcrossRegistrationsAndIsResetWhenFull) {
  engine::Random::SetSeed(7);
  registry->AddRallyBarrierName(Numbered(10));
  std::set<std::string> seen;
  for (int draw = 0; draw < 5; ++draw) seen.insert(registry->GetRallyBarrierName(eBarrierTpInRally::Hard));
  MakeResource([&](Resource& r) { r.RallyBarrierNames = Numbered(10); });  // a new scene's resource
  // 5 draws before the second registration and 3 after it make 8, the window for 10 names; 8
  // different names show that registering again did not clear the window.
  for (int draw = 0; draw < 3; ++draw) seen.insert(registry->GetRallyBarrierName(eBarrierTpInRally::Hard));
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(registry->_AllreadyGet.size(), 8u);
  registry->GetRallyBarrierName(eBarrierTpInRally::Hard);
  EXPECT_EQ(registry->_AllreadyGet.size(), 1u);  // the full window was emptied first
}

TEST_F(ResourceTest, RallyKindsWithoutNamesGiveEmptyText) {
  engine::Random::SetSeed(3);
  EXPECT_EQ(registry->GetRallyBarrierName(eBarrierTpInRally::Hard), "");  // no list
  EXPECT_EQ(registry->GetRallyBarrierName(eBarrierTpInRally::Easy), "");
  EXPECT_EQ(registry->GetRallyBarrierName(eBarrierTpInRally::Diamond), "");
  registry->AddRallyBarrierName(std::vector<std::string>{"Barrier_Rally_01"});
  // 80 percent of one name rounds down to 0, and a window of 0 gives no name at all.
  EXPECT_EQ(registry->_RepeatCount, 0);
  EXPECT_EQ(registry->GetRallyBarrierName(eBarrierTpInRally::Hard), "");  // one name: never
  // A list that is present but empty is another case than the absent one above, and it must not be
  // drawn from.
  registry->_EasyBarrierNames = std::vector<std::string>{};
  EXPECT_EQ(registry->GetRallyBarrierName(eBarrierTpInRally::Easy), "");
  registry->_EasyBarrierNames = std::vector<std::string>{"E1", "E2"};
  registry->_DiamondBarrierNames = std::vector<std::string>{"Diamond_01"};
  std::set<std::string> easy;
  for (int i = 0; i < 50; ++i) easy.insert(registry->GetRallyBarrierName(eBarrierTpInRally::Easy));
  EXPECT_EQ(easy, (std::set<std::string>{"E1", "E2"}));  // uniform draws, repeats allowed
  EXPECT_EQ(registry->GetRallyBarrierName(eBarrierTpInRally::Diamond), "Diamond_01");
  EXPECT_EQ(registry->GetRallyBarrierName(static_cast<eBarrierTpInRally>(7)), "");
}

TEST_F(ResourceTest, AvatarsAreOrderedByTheirNumbers) {
  const ExpectFaults declared{"ResourceMananger: avatar \"x\" is not named by a number"};
  EXPECT_EQ(registry->GetHeadIcon(1), nullptr);  // none registered
  EXPECT_EQ(registry->GetHeadIconCount(), 0);
  // The number after the slash decides: sorted as text, 10 would come before 2. Indexes start at
  // 1, and 0, 99 and -4 fall outside 1 to 3 and give the first avatar.
  registry->AddHeadIcon({Picture("HeadIcon/10"), Picture("HeadIcon/2"), Picture("HeadIcon/1")});
  ASSERT_EQ(registry->GetHeadIconCount(), 3);
  struct Case {
    int index;
    const char* name;
  };
  for (const Case c : {Case{1, "HeadIcon/1"}, Case{2, "HeadIcon/2"}, Case{3, "HeadIcon/10"}, Case{0, "HeadIcon/1"},
                       Case{99, "HeadIcon/1"}, Case{-4, "HeadIcon/1"}})
    EXPECT_EQ(registry->GetHeadIcon(c.index)->name(), c.name) << c.index;
  // Plain numeric names, and names that are no numbers go last (and are reported).
  engine::LogCapture log;
  registry->AddHeadIcon({Picture("x"), Picture("12"), Picture("3")});
  EXPECT_EQ(registry->GetHeadIcon(1)->name(), "3");
  EXPECT_EQ(registry->GetHeadIcon(2)->name(), "12");
  EXPECT_EQ(registry->GetHeadIcon(3)->name(), "x");
  EXPECT_TRUE(log.ContainsError("x"));
}

TEST_F(ResourceTest, MissesLogTheirMessagesAndGiveNone) {
  const ExpectFaults declared{"EnviromentGhost未获取到", "EnviromentWall未获取到", "暂未获取面板预设TryAgainUI",
                              "未获取关卡"};
  engine::LogCapture log;
  struct Case {
    const char* what;
    std::function<bool()> missed;
    const char* line;  // empty: nothing logged
    bool error;
  };
  // Target and barrier misses share the same wording, so the name in the line is what tells them
  // apart. A missing environment is logged below error level, and a missing effect is silent.
  const std::vector<Case> cases = {
      {"target", [&] { return registry->GetTargetPrefab("Ghost") == nullptr; }, "EnviromentGhost未获取到", true},
      {"barrier", [&] { return registry->GetBarrierPrefab("Wall") == nullptr; }, "EnviromentWall未获取到", true},
      {"environment", [&] { return registry->GetEnvironmentPrefab("Env_99") == nullptr; }, "Environment没找到", false},
      {"panel", [&] { return registry->GetPanel(GamEnum::PanelType::TryAgainUI) == nullptr; },
       "暂未获取面板预设TryAgainUI", true},
      {"level piece", [&] { return registry->GetLevelPrefab(GamEnum::WaveType::Common, 3) == nullptr; }, "未获取关卡",
       true},
      {"effect", [&] { return registry->GetParticles("Spark") == nullptr; }, "", false},
  };
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_TRUE(c.missed()) << c.what;
    if (*c.line == 0) {
      EXPECT_TRUE(log.Lines().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].text, c.line) << c.what;
    EXPECT_EQ(log.Lines()[0].level == engine::LogLevel::Error, c.error) << c.what;
  }
}

TEST_F(ResourceTest, ResourceRegistersItsListsAndLaterOnesAccumulate) {
  Entity* firstTarget = nullptr;
  Resource* first = MakeResource([&](Resource& r) {
    r.Enviroments = Templates({"Env_01", "Env_02", "Env_01"});
    r.TargetPrefab = Templates({"Target", "BossTarget_01"});
    // Noted before activation, while the list still stands as filled; it proves later that the
    // first template named Target is kept.
    firstTarget = r.TargetPrefab[0].Get();
    r.BarrierPrefab = Templates({"Barrier_Cube_01"});
    // A Targte piece is filed under Common, a Diamond piece under its own kind; the second
    // resource's Barrier piece also lands in Common.
    r.LevelPrefab = {LevelBasicData(1, GamEnum::WaveType::Targte, Template("1")),
                     LevelBasicData(2, GamEnum::WaveType::Diamond, Template("2"))};
    r.PanelPrefab = {PanelData{GamEnum::PanelType::MainUI, Template("MainUI")}};
    r.EasyBarrierNames = std::vector<std::string>{"Barrier_Easy1_01"};
    r.DiamondBarrierNames = std::vector<std::string>{"Diamond_01"};
    r.RallyBarrierNames = Numbered(10);
    r.HeadIcon = {Picture("2"), Picture("1")};
    r.Particles = Templates({"BOSS击中"});
  });
  EXPECT_TRUE(first->entity().scene()->isPersistent());
  EXPECT_EQ(*registry->_EnvironmentNames, (std::vector<std::string>{"Env_01", "Env_02"}));  // first of a name wins
  EXPECT_NE(registry->GetEnvironmentPrefab("Env_02"), nullptr);
  EXPECT_EQ(registry->GetTargetPrefab("Target"), firstTarget);
  EXPECT_NE(registry->GetBarrierPrefab("Barrier_Cube_01"), nullptr);
  EXPECT_EQ(registry->levelPrefabObjs[GamEnum::WaveType::Common].size(), 1u);
  EXPECT_EQ(registry->levelPrefabObjs[GamEnum::WaveType::Diamond].size(), 1u);
  EXPECT_EQ(registry->GetLevelPrefab(GamEnum::WaveType::Diamond, 2)->id, 2);
  EXPECT_NE(registry->GetPanel(GamEnum::PanelType::MainUI), nullptr);
  EXPECT_EQ(*registry->_EasyBarrierNames, std::vector<std::string>{"Barrier_Easy1_01"});
  EXPECT_EQ(registry->_RepeatCount, 8);
  EXPECT_EQ(registry->GetHeadIcon(1)->name(), "1");
  EXPECT_NE(registry->GetParticles("BOSS击中"), nullptr);
  const auto models = registry->GunsNoArmsObj;

  // A second resource: new names join, the first of a name stays, pieces, avatars and effects
  // are replaced, the gun models stay, and absent name lists leave the old ones.
  MakeResource([&](Resource& r) {
    r.Enviroments = Templates({"Env_02", "Env_03"});
    r.TargetPrefab = Templates({"Target", "Target1"});
    r.LevelPrefab = {LevelBasicData(5, GamEnum::WaveType::Barrier, Template("5"))};
    r.HeadIcon = {Picture("7")};
    r.Particles = Templates({"BOSS金币"});
  });
  EXPECT_EQ(*registry->_EnvironmentNames, std::vector<std::string>{"Env_03"});  // a new list of the new names
  // Env_01 can still be found though it left the name list: the list holds just the names the last
  // registration brought new, while the templates add up.
  EXPECT_NE(registry->GetEnvironmentPrefab("Env_01"), nullptr);
  EXPECT_EQ(registry->GetTargetPrefab("Target"), firstTarget);
  EXPECT_NE(registry->GetTargetPrefab("Target1"), nullptr);
  EXPECT_EQ(registry->levelPrefabObjs[GamEnum::WaveType::Common].size(), 1u);
  EXPECT_EQ(registry->levelPrefabObjs[GamEnum::WaveType::Common][0].id, 5);
  EXPECT_TRUE(registry->levelPrefabObjs[GamEnum::WaveType::Diamond].empty());
  EXPECT_EQ(registry->GetHeadIconCount(), 1);
  EXPECT_EQ(registry->GetParticles("BOSS击中"), nullptr);
  EXPECT_NE(registry->GetParticles("BOSS金币"), nullptr);
  EXPECT_EQ(registry->GunsNoArmsObj, models);
  EXPECT_EQ(*registry->_EasyBarrierNames, std::vector<std::string>{"Barrier_Easy1_01"});
  EXPECT_EQ(registry->_RepeatCount, 8);
}

TEST_F(ResourceTest, RandomEnvironmentNameSkipsTheExcludedOne) {
  registry->AddEnvironment(Templates({"Env_01", "Env_Diamond"}));
  // With one name left after the exclusion the result is certain; 20 draws would show up a draw
  // that ignored it.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(registry->GetRandomEnvironmentName("Env_Diamond"), "Env_01");
  registry->AddEnvironment({});
  EXPECT_EQ(registry->GetRandomEnvironmentName("Env_Diamond"), "");
}

}  // namespace
