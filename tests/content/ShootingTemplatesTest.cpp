/*
 * Checks the templates that content::RegisterShootingTemplates puts into engine::Templates, first
 * one by one and then through the code that looks them up. The fixture registers them before each
 * test, and the early tests fetch them by path to check tags, children, meshes and colliders. The
 * later tests hand a Resource component to content::FillResourceLists. One of them switches its
 * entity on and asks ResourceMananger for the names found in the wave table and the configuration.
 * The other leaves it off and compares the filled lists with content::ResourceListPaths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/templates/ShootingTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiTransform.h"
#include "foundation/Configuration.h"
#include "foundation/Resource.h"
#include "foundation/ResourceMananger.h"
#include "foundation/TableAsset.h"
#include "shooting/levels/LevelTable.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Entity;

// Member order matters: partialWorld_ is declared before rt, so it is constructed first and
// destroyed last, and covers the runtime's whole life. SetUp runs after both exist, so the
// templates are registered with a runtime in place.
class ShootingTemplatesTest : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override { content::RegisterShootingTemplates(); }
  // Puts the slash between folder and name itself, so the folder constants must not end in one.
  static Entity* Get(const char* folder, const std::string& name) {
    return engine::Templates::Get(std::string(folder) + "/" + name);
  }
  engine::Runtime rt;
};

// The names come from the same content lists that other code can ask for, so a name listed there
// without a template behind it fails here. The missing case is an ASSERT because the next lines
// dereference the template.
TEST_F(ShootingTemplatesTest, EveryKindHasItsTemplatesUnderTheirPaths) {
  struct Kind {
    const char* folder;
    std::vector<std::string> names;
    const char* tag;
  };
  // A folder may appear twice: standing and moving bosses share one folder and one tag. Pick-ups
  // carry the same "Diamond" tag as the diamond barriers, so the tag alone does not tell those two
  // kinds apart.
  const std::vector<Kind> kinds = {
      {content::kTargetFolder, content::TargetNames(), "Target"},
      {content::kBossTargetFolder, content::BossTargetNames(), "Boss"},
      {content::kBossTargetFolder, content::MovingBossTargetNames(), "Boss"},
      {content::kEasy1Folder, content::Easy1BarrierNames(), "Barrier"},
      {content::kEasy2Folder, content::Easy2BarrierNames(), "Barrier"},
      {content::kCubeFolder, content::CubeBarrierNames(), "Barrier"},
      {content::kNotCubeFolder, content::FrameBarrierNames(), "Barrier"},
      {content::kRallyFolder, content::RallyBarrierNames(), "Barrier"},
      {content::kDiamondFolder, content::DiamondBarrierNames(), "Diamond"},
      {content::kSwingFolder, content::SwingBarrierNames(), "Barrier"},
      {content::kPathFolder, content::PathBarrierNames(), "Barrier"},
      {content::kFairFolder, content::FairBarrierNames(), "Barrier"},
      {content::kPickUpFolder, content::PickUpNames(), "Diamond"},
      {content::kEnvironmentFolder, content::EnvironmentNames(), "Untagged"},
      {content::kParticleFolder, content::ParticleNames(), "Untagged"},
  };
  for (const Kind& kind : kinds)
    for (const std::string& name : kind.names) {
      Entity* t = Get(kind.folder, name);
      ASSERT_NE(t, nullptr) << kind.folder << "/" << name;
      EXPECT_EQ(t->name(), name);
      EXPECT_EQ(t->tag(), kind.tag) << name;
      EXPECT_TRUE(t->isTemplate());
    }
  // The loop above only looks up names it knows. Counting the paths in a folder also catches a
  // template registered there that the name list leaves out. Adding a barrier to either folder
  // means changing its number here.
  EXPECT_EQ(engine::Templates::PathsIn(content::kEasy1Folder).size(), 9u);
  EXPECT_EQ(engine::Templates::PathsIn(content::kRallyFolder).size(), 10u);
}

TEST_F(ShootingTemplatesTest, TargetsAreDenseDiscsAndBarriersCanBeHit) {
  for (const std::string& name : content::TargetNames()) {
    Entity* t = Get(content::kTargetFolder, name);
    Entity& disc = t->transform().Child("Disc")->entity();
    // Cut pieces of 40 vertices or fewer are thrown away: the disc is dense.
    EXPECT_GT(disc.Get<engine::MeshFilter>()->sharedMesh()->vertices().size(), 300u) << name;
    EXPECT_FALSE(t->GetAllInChildren<engine::physics::Collider>(true).empty());
  }
  // Both boss lists are joined, because standing and moving bosses alike need the glow child,
  // present but switched off until something turns it on.
  std::vector<std::string> bosses = content::BossTargetNames();
  for (const std::string& name : content::MovingBossTargetNames()) bosses.push_back(name);
  for (const std::string& name : bosses) {
    Entity* boss = Get(content::kBossTargetFolder, name);
    auto* glow = boss->transform().Child("BOSS发光");
    ASSERT_NE(glow, nullptr) << name;
    EXPECT_FALSE(glow->entity().activeSelf());
  }
  for (const std::string& name : content::CubeBarrierNames()) {
    Entity* b = Get(content::kCubeFolder, name);
    EXPECT_FALSE(b->GetAllInChildren<engine::physics::Collider>(true).empty()) << name;
    // Hazard stripes, yellow among the front's colours.
    const auto& colours = b->GetInChildren<engine::MeshFilter>(true)->sharedMesh()->colors();
    // std::find compares whole colours, so the stripe must equal 0xFFC200 (red 255, green 194,
    // blue 0). A slightly different yellow would not count.
    EXPECT_NE(std::find(colours.begin(), colours.end(), engine::Color::FromHex(0xFFC200)), colours.end()) << name;
  }
  Entity* env = Get(content::kEnvironmentFolder, "Env_01");
  EXPECT_NE(env->transform().Child("Road"), nullptr);
  EXPECT_NE(env->transform().Child("Props"), nullptr);
}

TEST_F(ShootingTemplatesTest, PanelsPiecesAvatarsAndEffects) {
  // The panels must sit on a UiTransform. The cast is made on the transform's address, so a plain
  // Transform gives null and a failed check instead of an exception.
  for (const char* panel : {"MainUI", "TryAgainUI", "LevelUpGiveCoinPanel", "GameOverPanel"}) {
    Entity* p = Get(content::kPanelFolder, panel);
    ASSERT_NE(p, nullptr) << panel;
    EXPECT_NE(dynamic_cast<engine::ui::UiTransform*>(&p->transform()), nullptr) << panel;
  }
  // These are complete paths already, so they go straight to engine::Templates and not through the
  // fixture's Get, which would add a folder.
  for (const std::string& path : content::LevelPiecePaths()) {
    Entity* piece = engine::Templates::Get(path);
    ASSERT_NE(piece, nullptr) << path;
    EXPECT_NE(piece->transform().Child("Target"), nullptr);
    EXPECT_NE(piece->transform().Child("Barrier"), nullptr);
  }
  // Avatars are numbered from 1, so the last one is kAvatarCount itself.
  for (int n = 1; n <= content::kAvatarCount; ++n) {
    auto sprite = engine::SpriteRegistry::Get(content::AvatarName(n));
    ASSERT_NE(sprite, nullptr) << n;
    const auto& tex = *sprite->texture();
    // The sample is taken 30 rows off the middle, so the texture has to be more than 60 pixels
    // high for that row to exist.
    EXPECT_GT(tex.GetPixel(tex.width() / 2, tex.height() / 2 + 30).a, 0.9f);  // inside the circle
    EXPECT_EQ(tex.GetPixel(0, 0).a, 0.0f);                                    // outside it
  }
  for (const std::string& name : content::ParticleNames())
    EXPECT_NE(Get(content::kParticleFolder, name)->Get<engine::ParticleSystem>(), nullptr) << name;
}

TEST_F(ShootingTemplatesTest, TheRegistryFindsEveryNameTheDataUses) {
  engine::LogCapture log;
  Entity* e = Entity::Create("Resource");
  // The entity is off while the component is added and its lists are filled, and is switched on
  // only afterwards. Switched on earlier, the component could start with empty lists.
  e->SetActive(false);
  Resource* resource = e->Add<Resource>();
  content::FillResourceLists(*resource);
  e->SetActive(true);
  ResourceMananger* registry = ResourceMananger::Instance();
  EXPECT_EQ(registry->LoadingCount, 0);
  EXPECT_EQ(registry->GetHeadIconCount(), content::kAvatarCount);
  EXPECT_EQ(registry->GetHeadIcon(2)->name(), "HeadIcon/2");
  EXPECT_NE(registry->GetPanel(GamEnum::PanelType::MainUI), nullptr);
  EXPECT_NE(registry->GetParticles("FinalBullet"), nullptr);
  // Drops whatever was logged during the set-up, so the error count at the end covers only the
  // lookups from here on.
  log.Clear();

  const auto table = GetWaveDataJsonToObject();
  ASSERT_TRUE(table.has_value());
  int barriers = 0, bosses = 0;
  for (const auto& level : table->listLevelDatas)
    for (const auto& wave : level.waveDatas) {
      // An empty BarrierName means a wave without a barrier and is not looked up. BossTargetName
      // is likewise read only for boss waves.
      if (!wave.BarrierName.empty()) {
        EXPECT_NE(registry->GetBarrierPrefab(wave.BarrierName), nullptr) << level.Level << " " << wave.BarrierName;
        ++barriers;
      }
      if (wave.isBoss) {
        EXPECT_NE(registry->GetTargetPrefab(wave.BossTargetName), nullptr) << level.Level << " " << wave.BossTargetName;
        ++bosses;
      }
    }
  // The counters add up uses, not distinct names. They keep the loops above from passing on a
  // table that parsed but held few or no waves.
  EXPECT_GT(barriers, 2000);
  EXPECT_GT(bosses, 100);
  std::string text, error;
  Configuration config;
  // The && keeps FromJson from running on text that failed to load, and either failure leaves its
  // reason in error.
  ASSERT_TRUE(TableAsset::Text("Config/Config", text, error) && Configuration::FromJson(text, config, error)) << error;
  for (int n = 0; n < config.DeafultTargetCount; ++n) {
    // The first target has the bare name and the others a number from 1. A count of 3 asks for the
    // name alone, then with 1, then with 2, and never with 3.
    const std::string name = config.DefaultTargetName + (n == 0 ? "" : std::to_string(n));
    EXPECT_NE(registry->GetTargetPrefab(name), nullptr) << name;
  }
  EXPECT_NE(registry->GetEnvironmentPrefab(config.DiamondEnvName), nullptr);
  for (auto kind :
       {GamEnum::eBarrierTpInRally::Easy, GamEnum::eBarrierTpInRally::Hard, GamEnum::eBarrierTpInRally::Diamond})
    EXPECT_NE(registry->GetBarrierPrefab(registry->GetRallyBarrierName(kind)), nullptr);
  EXPECT_EQ(log.CountErrors(), 0u);
}

// What a loading scene builds ahead is every template the lists take, so a level builds none.
TEST_F(ShootingTemplatesTest, TheResourceListPathsNameEveryTemplateTheListsTake) {
  // Holds entity addresses, so the test compares templates by identity. Another template of the
  // same name would not count as built ahead.
  std::set<const Entity*> ahead;
  for (const std::string& path : content::ResourceListPaths()) {
    const Entity* e = engine::Templates::Get(path);
    EXPECT_NE(e, nullptr) << path;
    ahead.insert(e);
  }
  Entity* e = Entity::Create("Resource");
  e->SetActive(false);
  Resource* lists = e->Add<Resource>();
  content::FillResourceLists(*lists);
  std::vector<const Entity*> taken;
  // These four lists share one element type and can be walked together. Level pieces and panels
  // keep their template in a Prefab field, so they are collected separately below.
  for (const Resource::Templates* list :
       {&lists->Enviroments, &lists->TargetPrefab, &lists->BarrierPrefab, &lists->Particles})
    for (const auto& ref : *list) taken.push_back(ref.Get());
  for (const LevelBasicData& piece : lists->LevelPrefab) taken.push_back(piece.Prefab.Get());
  for (const PanelData& panel : lists->PanelPrefab) taken.push_back(panel.Prefab.Get());
  EXPECT_GT(taken.size(), 50u);
  // The check goes one way: everything the lists take must be built ahead, while a path built
  // ahead that no list takes passes unnoticed.
  for (const Entity* t : taken) EXPECT_TRUE(ahead.count(t)) << (t ? t->name() : "none") << " not built ahead";
}

}  // namespace
