// The wave builder and the normal loader: where waves stand on the track, segments coming and
// going, the parts each wave gets, and the level's end.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "foundation/Configuration.h"
#include "shooting/levels/LevelBarrierRenderCollection.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/WaveLoader.h"
#include "shooting/levels/WaveLoader_Normal.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/BreakWorld.h"
#include "tests/shooting/levels/TrackWorld.h"

namespace {

using break_test::CountedDraws;
using break_test::Live;
using engine::Vector3;
using track_test::Row;

// Waves 1 to 9 each have a normal target, and from wave 2 on a barrier as well. Wave 10 has a
// barrier and either a boss or, with bossLast false, no target at all.
std::vector<Class::waveData> TenWaves(bool bossLast = true) {
  std::vector<Class::waveData> waves;
  for (int id = 1; id <= 9; ++id) waves.push_back(Row(id, "Target1", id == 1 ? "" : "Box"));
  waves.push_back(Row(10, "", "Box", bossLast, bossLast ? "BossTarget_01" : ""));
  return waves;
}

float WorldZ(const LevelBasic* wave) { return wave->transform().position().z; }

class Track : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  // TenWaves names "Box" as its barrier, so the template has to be registered before a loader
  // builds the first waves.
  void SetUp() override { w.AddBarrier("Box"); }
  track_test::World w;
};

// Each segment is 20 units long and holds a wave at 6 and another at 16. Wave 3 therefore stands
// at 20 + 6 = 26 and wave 4 at 20 + 16 = 36 on the track.
TEST_F(Track, TheFirstWavesStandTwoToASegmentOfTwentyUnits) {
  w.SetLevel(TenWaves());
  LoadWave& lw = w.MakeLoader();
  ASSERT_NE(dynamic_cast<WaveLoader_Normal*>(lw.Loader()), nullptr);
  ASSERT_EQ(lw.scenelist.size(), 2u);
  EXPECT_EQ(lw.scenelist[0]->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(lw.scenelist[1]->transform().position(), Vector3(0, 0, 20));
  struct Slot {
    int id;
    size_t segment;
    float localZ;
  };
  for (const Slot& s : {Slot{1, 0, 6}, Slot{2, 0, 16}, Slot{3, 1, 6}, Slot{4, 1, 16}}) {
    SCOPED_TRACE(s.id);
    LevelBasic* wave = w.Wave(s.id);
    ASSERT_NE(wave, nullptr);
    // Waves are children of their segment, so only the local z is compared; it repeats from one
    // segment to the next.
    EXPECT_EQ(wave->transform().parent(), &lw.scenelist[s.segment]->transform());
    EXPECT_FLOAT_EQ(wave->transform().localPosition().z, s.localZ);
    EXPECT_FALSE(wave->Target->entity().activeSelf()) << "shown when the wave becomes active";
    // A wave without barrier (wave 1) leaves its empty holder as it was.
    if (wave->BarrierObj) {
      EXPECT_FALSE(wave->Barrier->entity().activeSelf()) << "shown when the wave is prepared";
    }
  }
  EXPECT_EQ(w.Wave(5), nullptr) << "four waves at the start";
  EXPECT_EQ(lw.waveindex, 0);
  // Ten waves less the four built at the start leave six waiting.
  EXPECT_EQ(lw.waveDatasInNormal.size(), 6u);
  EXPECT_EQ(lw.indexCount, 1);
  EXPECT_EQ(w.Wave(1)->BarrierObj.Get(), nullptr) << "level 1 wave 1 has no barrier";
  EXPECT_NE(w.Wave(2)->BarrierObj.Get(), nullptr);
}

TEST_F(Track, MoreThanThreeSegmentsRetireTheOldestWithItsWaves) {
  w.SetLevel(TenWaves());
  LoadWave& lw = w.MakeLoader();
  // Opens the waves with wave 1 active, from which the NextWave calls below count on.
  WaveMananger::Get()->OpenAllWave();
  LevelBasic* first = w.Wave(1);
  LevelBasic* second = w.Wave(2);
  // Taken now, because these objects are looked at again after they went back to the pool, when
  // the wave numbers no longer lead to them.
  engine::Entity* secondBarrier = second->BarrierObj.Get();
  engine::Entity* secondTarget = &second->ShootTarget->entity();
  engine::Entity* segment1 = lw.scenelist[0].Get();

  w.NextWave();  // wave 2 active: wave 5 built, a third segment
  EXPECT_EQ(lw.scenelist.size(), 3u);
  w.NextWave();  // wave 6
  EXPECT_EQ(lw.scenelist.size(), 3u);
  EXPECT_EQ(lw.scenelist[0].Get(), segment1);
  w.NextWave();  // wave 4 active: wave 7 opens a fourth segment, the first goes back
  ASSERT_EQ(lw.scenelist.size(), 3u);
  EXPECT_EQ(lw.scenelist[0]->transform().position(), Vector3(0, 0, 20));
  EXPECT_EQ(lw.scenelist[2]->transform().position(), Vector3(0, 0, 60));
  // Going back means being deactivated and taken off the parent, not destroyed, so the pointers
  // taken earlier may still be used here. The barrier and the target return separately from their
  // wave, each as a pooled object of its own.
  for (engine::Entity* back : {segment1, &first->entity(), &second->entity(), secondBarrier, secondTarget}) {
    SCOPED_TRACE(back->name());
    EXPECT_FALSE(back->activeSelf()) << "free in the pool";
    EXPECT_EQ(back->transform().parent(), nullptr);
  }
  EXPECT_TRUE(w.Wave(3)->entity().activeSelf());
  // Wave 7 is in the first slot of the fourth segment: 60 + 6 = 66.
  EXPECT_FLOAT_EQ(WorldZ(w.Wave(7)), 66);

  w.NextWave();  // wave 8 in the second slot
  w.NextWave();  // wave 9 opens a segment: the retired one comes back from the pool
  EXPECT_EQ(lw.scenelist.back().Get(), segment1);
  // A reused segment must be moved to the end of the track: its old place was z 0, the new one is
  // 80, so wave 9 stands at 80 + 6 = 86.
  EXPECT_EQ(segment1->transform().position(), Vector3(0, 0, 80));
  EXPECT_FLOAT_EQ(WorldZ(w.Wave(9)), 86);
  EXPECT_EQ(&w.Wave(9)->entity(), &second->entity()) << "wave objects are pooled too (last found went back first)";
}

TEST_F(Track, TheLevelEndsWhenItsWavesAreUsedUp) {
  w.SetLevel(TenWaves());
  LoadWave& lw = w.MakeLoader();
  // Six calls build waves 5 to 10, one each, which uses up the six that were waiting.
  for (int n = 0; n < 6; ++n) lw.GenerateNext(0);
  EXPECT_TRUE(lw.waveDatasInNormal.empty());
  ASSERT_NE(w.Wave(10), nullptr);
  const size_t segments = lw.scenelist.size();
  // One call more than there are waves. It must neither add a segment nor register another wave.
  lw.GenerateNext(0);
  EXPECT_EQ(lw.scenelist.size(), segments) << "nothing is built past the last wave";
  EXPECT_EQ(WaveMananger::Get()->wave_Instances.at(0).WaveObjDic.size(), 10u);
}

TEST(TrackLevels, TheBossFlagComesFromTheLastWave) {
  // This test does not use the Track fixture, so "Box" is not registered in its worlds and each
  // barrier of that name is reported as not found.
  const ExpectFaults declared{"EnviromentBox未获取到"};
  struct Case {
    const char* what;
    std::vector<Class::waveData> waves;
    bool boss;
  };
  // The flag follows the last wave alone: a boss in the first of two waves does not set it, and a
  // level without waves clears it.
  const Case cases[] = {
      {"boss last", TenWaves(true), true},
      {"diamond last", TenWaves(false), false},
      {"no waves", {}, false},
      {"boss only first", {Row(1, "", "", true, "BossTarget_01"), Row(2, "T", "")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    track_test::World world;
    // Starts at the opposite of the expected value, so the case fails if the loader leaves the
    // flag alone.
    world.gm->isBossLevel = !c.boss;
    world.SetLevel(c.waves);
    world.MakeLoader();
    EXPECT_EQ(world.gm->isBossLevel, c.boss);
    EXPECT_EQ(world.gm->M_WaveLevelData().has_value(), true);
  }
}

TEST_F(Track, ALevelOfFewerThanFourWavesBuildsWhatItHas) {
  // Two waves fill one segment, so the second segment of a full start is not made.
  w.SetLevel({Row(1, "T", ""), Row(2, "", "")});
  LoadWave& lw = w.MakeLoader();
  ASSERT_NE(w.Wave(2), nullptr);
  EXPECT_EQ(w.Wave(2)->ShootTarget.Get(), nullptr) << "a wave with neither part is still a wave";
  EXPECT_EQ(w.Wave(3), nullptr);
  EXPECT_EQ(lw.scenelist.size(), 1u);
}

TEST_F(Track, EveryNormalTargetIsTheLoadersWhateverTheTableNames) {
  w.SetLevel(
      {Row(1, "Target2", ""), Row(2, "SomethingElse", ""), Row(3, "", ""), Row(4, "", "", true, "BossTarget_01")});
  // With a count of 1 the name gets no number, which makes the expected name the same on each run.
  w.gm->Config->DeafultTargetCount = 1;  // always the bare default name
  LoadWave& lw = w.MakeLoader();
  EXPECT_EQ(lw.Loader()->_TargetName, "Target");
  // The table's names only decide whether there is a normal target: "Target2" and "SomethingElse"
  // both give "Target", while the empty name of wave 3 gives none.
  for (int id : {1, 2}) {
    BossTarget* t = w.Wave(id)->ShootTarget.Get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->entity().name(), "Target") << "wave " << id;
    EXPECT_FALSE(t->isBoss);
    // The target knows its wave and hangs under that wave's target holder, so showing the holder
    // shows the target.
    EXPECT_EQ(t->ParentLevelBasic.Get(), w.Wave(id));
    EXPECT_EQ(t->transform().parent(), w.Wave(id)->Target.Get());
  }
  EXPECT_EQ(w.Wave(3)->ShootTarget.Get(), nullptr);
  BossTarget* boss = w.Wave(4)->ShootTarget.Get();
  ASSERT_NE(boss, nullptr) << "an empty target name does not stop the boss";
  EXPECT_EQ(boss->entity().name(), "BossTarget_01");
  EXPECT_TRUE(boss->isBoss);
}

TEST_F(Track, TheTargetNameSuffixIsDrawnOncePerLoader) {
  w.gm->Config->DeafultTargetCount = 3;
  w.SetLevel({});
  std::map<std::string, int> seen;
  // Each loader draws its suffix once, when constructed. If the three names are equally likely,
  // the chance that a given one is missing after 60 draws is (2/3)^60, far below one in a billion.
  for (int n = 0; n < 60; ++n) seen[WaveLoader_Normal(&w.MakeLoader())._TargetName]++;
  EXPECT_EQ(seen.size(), 3u);
  for (const char* name : {"Target", "Target1", "Target2"}) EXPECT_GT(seen[name], 0) << name;
}

TEST_F(Track, ATargetIsPlacedAtTheHoldersDepthAndItsScenesTemplateWins) {
  // A template with a renderer but no BossTarget, so the test can tell whether the loader adds one
  // to the copy.
  engine::Entity* own = w.Template("OwnTarget", [] {
    engine::Entity* root = engine::Entity::Create("OwnTarget");
    engine::Entity::Create("Disc", &root->transform())->Add<engine::MeshRenderer>();
    return root;
  });
  w.SetLevel({Row(1, "Target1", "")});
  engine::Entity* e = engine::Entity::Create("LoadWave");
  // Kept inactive while the templates are set, because activating the object builds the first
  // waves at once and uses the fields as they are then.
  e->SetActive(false);
  LoadWave* lw = e->Add<LoadWave>();
  lw->PrepabWave = engine::Templates::Get("Test/Wave");
  lw->ScenePrefab = engine::Templates::Get("Test/Segment");
  lw->NormalTarget = own;
  e->SetActive(true);
  BossTarget* t = w.Wave(1)->ShootTarget.Get();
  ASSERT_NE(t, nullptr) << "a BossTarget is added where the template has none";
  // The loader's own NormalTarget is used instead of a template chosen by name, although the table
  // says "Target1".
  EXPECT_EQ(t->entity().name(), "OwnTarget");
  EXPECT_FLOAT_EQ(t->transform().localPosition().z, 0);
  EXPECT_EQ(t->RenderObj(), t->entity().GetInChildren<engine::MeshRenderer>(true));
}

TEST_F(Track, ANewTargetIsTexturedAndCutOnceAReusedOneIsRestored) {
  auto texture = std::make_shared<engine::Texture>();
  std::vector<Class::waveData> waves;
  // Waves without barriers, so that the targets alone account for what is checked.
  for (int id = 1; id <= 9; ++id) waves.push_back(Row(id, "T", ""));
  w.SetLevel(waves);
  engine::Entity* e = engine::Entity::Create("LoadWave");
  e->SetActive(false);
  LoadWave* lw = e->Add<LoadWave>();
  lw->PrepabWave = engine::Templates::Get("Test/Wave");
  lw->ScenePrefab = engine::Templates::Get("Test/Segment");
  lw->defaultTargetTexture = texture;
  e->SetActive(true);
  WaveMananger::Get()->OpenAllWave();

  BossTarget* first = w.Wave(1)->ShootTarget.Get();
  auto* renderer = first->RenderObj();
  // Both accessors must give the new texture, so it has been set on the material that the renderer
  // really uses.
  EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), texture);
  EXPECT_EQ(renderer->sharedMaterials().front()->GetTexture("_MainTex"), texture)
      << "the copy's own material, not the template's";
  ShatterTool* tool = first->entity().GetInChildren<ShatterTool>(true);
  ASSERT_FALSE(tool->allSmallObjs.empty()) << "cut when built, not when hit";
  const auto pieces = tool->allSmallObjs;

  // Break it, then build until it comes back from the pool.
  first->entity().Get<BreakableItem>()->Break();
  EXPECT_FALSE(renderer->enabled());
  // The texture is cleared as a marker: had the reuse put a texture on again, it would no longer
  // be null.
  renderer->material()->SetTexture("_MainTex", nullptr);  // a new texture would show here
  // Builds waves 5 to 8. Wave 7 opens the fourth segment, which sends the first back with waves 1
  // and 2, so their targets are free for use again.
  for (int n = 0; n < 4; ++n) w.NextWave();               // wave 8 takes the first free copy
  ASSERT_EQ(w.Wave(8)->ShootTarget.Get(), first);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(renderer->material()->GetTexture("_MainTex"), nullptr) << "no new texture";
  // The very same piece objects as before, so the old cut was kept and not replaced by an equal
  // one.
  EXPECT_EQ(tool->allSmallObjs, pieces) << "not cut again";
  EXPECT_FALSE(first->entity().Get<BreakableItem>()->isBroken);
  for (const auto& piece : pieces)
    if (engine::Entity* p = piece.Get()) {
      // The pieces that still exist are put back at the parking position, away from where they
      // flew after the break.
      EXPECT_EQ(p->transform().position(), BreakableItem::kParkPosition);
    }
  EXPECT_FALSE(first->isDie);
}

TEST_F(Track, MotionTimesAreDividedFromTheAuthoredValuesOnEveryPlacement) {
  // The mover is authored with a move time of 2, and the rotator below with 4. A wave's speed
  // divides both: at 1.25 they become 2 / 1.25 = 1.6 and 4 / 1.25 = 3.2.
  w.AddBarrier("Mover", 1, 0, 2.0f);
  std::vector<Class::waveData> waves;
  // The mover returns from the pool at wave 9 (wave 2's barrier went back with segment 1).
  for (int id = 1; id <= 9; ++id)
    waves.push_back(Row(id, "", id == 2 || id == 9 ? "Mover" : "", false, "", id == 9 ? 2.0f : 1.25f));
  w.SetLevel(waves);
  w.MakeLoader();
  engine::Entity* barrier = w.Wave(2)->BarrierObj.Get();
  ASSERT_NE(barrier, nullptr);
  auto* mover = barrier->Get<WaveMoveScript>();
  ASSERT_EQ(mover->movePos.size(), 2u);
  EXPECT_FLOAT_EQ(mover->movePos[0].moveTime, 1.6f);
  EXPECT_FLOAT_EQ(mover->movePos[1].moveTime, 1.6f);
  auto* rotator = barrier->Get<ObjectRotate>();
  EXPECT_FLOAT_EQ(rotator->RotateTime, 3.2f);
  WaveMananger::Get()->OpenAllWave();
  // With waves 1 to 4 built at the start, five calls build waves 5 to 9.
  for (int n = 0; n < 5; ++n) w.NextWave();
  ASSERT_EQ(w.Wave(9)->BarrierObj.Get(), barrier);
  // The division must start from the authored value each time. Dividing the time left from the
  // last use would give 1.6 / 2 = 0.8, and the motion would drift further with each reuse.
  EXPECT_FLOAT_EQ(mover->movePos[0].moveTime, 1.0f) << "2 / 2, not 1.6 / 2";
  EXPECT_FLOAT_EQ(mover->movePos[1].moveTime, 1.0f);
  EXPECT_FLOAT_EQ(rotator->RotateTime, 2.0f) << "4 / 2";
}

// Passing a wave pauses its motions; a barrier or target back from the pool plays them again, so
// a swing that was paused with its old wave swings in its new one.
TEST_F(Track, APassedWavesMotionsPlayAgainWhenItsPartsAreReused) {
  engine::Entity* swingTemplate = w.Template("Swinger", [] {
    engine::Entity* root = engine::Entity::Create("Swinger");
    engine::Entity* arm = engine::Entity::Create("Arm", &root->transform());
    auto* swing = arm->Add<ObjectSwing>();
    swing->SwingAngle = 40;
    swing->SwingPeriod = 1;
    return root;
  });
  // Registered by hand under the name the table uses, because this barrier is a template made for
  // the test.
  w.resources->BarrierPrefabDic["Swinger"] = swingTemplate;
  std::vector<Class::waveData> waves;
  // Wave 2's barrier goes back with segment 1 and returns at wave 9.
  for (int id = 1; id <= 9; ++id) waves.push_back(Row(id, "", id == 2 || id == 9 ? "Swinger" : ""));
  w.SetLevel(waves);
  w.MakeLoader();
  engine::Entity* barrier = w.Wave(2)->BarrierObj.Get();
  ASSERT_NE(barrier, nullptr);
  // The swing is on a child of a barrier that is still hidden, so inactive objects must be
  // included in the search.
  auto* swing = barrier->GetInChildren<ObjectSwing>(true);
  WaveMananger::Get()->OpenAllWave();
  w.NextWave();  // wave 2 shown: its swing starts
  w.Frames(20);
  w.NextWave();  // wave 2 passed: its swing pauses
  const float paused = swing->Rotate;
  w.Frames(20);
  // Shows that the swing really was paused. Otherwise the last check would pass even if passing a
  // wave paused nothing.
  ASSERT_EQ(swing->Rotate, paused);
  // With the two calls above this makes eight, which brings the active wave from 1 to 9, so the
  // reused barrier is shown as well as built.
  for (int n = 0; n < 6; ++n) w.NextWave();
  ASSERT_EQ(w.Wave(9)->BarrierObj.Get(), barrier);
  w.Frames(20);
  EXPECT_NE(swing->Rotate, paused) << "the reused barrier's swing stayed paused";
}

TEST_F(Track, ABarrierIsTintedOncePreCutForABossAndBackWhole) {
  // Two barrier parts and three diamonds, matching the counts checked below.
  w.AddBarrier("Gems", 2, 3);
  auto tint = std::make_shared<engine::Material>("Flat");
  tint->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));
  // The same barrier in a normal wave and in a boss wave, so that only the boss flag can account
  // for the difference in cutting.
  w.SetLevel({Row(1, "", "Gems"), Row(2, "", "Gems", true, "BossTarget_01")});
  engine::Entity* e = engine::Entity::Create("LoadWave");
  e->SetActive(false);
  LoadWave* lw = e->Add<LoadWave>();
  lw->PrepabWave = engine::Templates::Get("Test/Wave");
  lw->ScenePrefab = engine::Templates::Get("Test/Segment");
  lw->barrierMaterial = tint;
  e->SetActive(true);

  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    engine::Entity* barrier = w.Wave(id)->BarrierObj.Get();
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->transform().parent(), w.Wave(id)->Barrier.Get());
    auto* parts = barrier->GetInChildren<LevelBarrierRenderCollection>(true);
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->barrierShatter.size(), 2u);
    ASSERT_EQ(parts->diamondShatter.size(), 3u);
    for (const auto& piece : parts->barrierShatter) {
      auto* r = piece->entity().Get<engine::MeshRenderer>();
      // Compares the colour and not the material, so the part may use a material of its own.
      EXPECT_EQ(r->sharedMaterial()->GetColor("_MainColor"), tint->color());
      // The piece list is empty exactly for wave 1: the normal wave's barrier parts are not cut
      // yet, while those of the boss wave already have their pieces.
      EXPECT_EQ(piece->allSmallObjs.empty(), id == 1) << "only a boss wave's barrier is cut ahead";
    }
    for (const auto& gem : parts->diamondShatter) {
      // A planned cut has been decided but has no pieces yet, so both halves are needed: something
      // is pending and the list is still empty.
      EXPECT_TRUE(gem->HasPendingCut() && gem->allSmallObjs.empty()) << "diamonds are planned when built";
      EXPECT_TRUE(gem->entity().activeSelf()) << "outside rallies every diamond shows";
    }
    w.Wave(id)->Barrier->entity().SetActive(true);  // shown, as its opening shows it
    for (const auto& gem : parts->diamondShatter)
      EXPECT_FALSE(gem->HasPendingCut() || gem->allSmallObjs.empty()) << "cut once they can be hit";
  }
}

// A bullet pick-up is in neither of the barrier's lists, yet it breaks into pieces like a
// diamond and comes back whole when its barrier is used again.
TEST_F(Track, ABulletPickUpIsCutWhenBuiltAndWholeAgainOnReuse) {
  // The breakable item sits on the holder, while the tagged mesh below it carries the collider and
  // the cutter. That is why the checks go up from the cutter to find the item.
  engine::Entity* t = w.Template("Pick", [] {
    engine::Entity* root = engine::Entity::Create("Pick");
    engine::Entity* holder = engine::Entity::Create("BulletPickUp", &root->transform());
    holder->Add<BreakableItem>();
    engine::Entity* e = engine::Entity::Create("Mesh", &holder->transform());
    e->SetTag("Bullet");
    e->transform().SetLocalPosition(Vector3(1, 1, 0));
    e->Add<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube(4));
    e->Add<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Flat"));
    e->Add<engine::physics::ColliderBox>();
    e->Add<ShatterTool>();
    return root;
  });
  w.resources->BarrierPrefabDic["Pick"] = t;
  std::vector<Class::waveData> waves;
  for (int id = 1; id <= 8; ++id) waves.push_back(Row(id, "", "Pick"));
  w.SetLevel(waves);
  w.MakeLoader();
  // Looks among inactive children too, since a wave's barrier is hidden until the wave is
  // prepared.
  auto tool = [&](int id) { return w.Wave(id)->BarrierObj->GetInChildren<ShatterTool>(true); };
  // The save keeps its count between tests, so only the change is checked: two pick-ups broken
  // give two bullets more.
  const int before = SaveDataCom::Instance().ShootingBullet;
  // Pieces are remembered per cutter, because the test does not fix which of the two retired
  // barriers wave 8 will take.
  std::map<ShatterTool*, std::vector<engine::Entity*>> cut;
  for (int id : {1, 2}) {
    ShatterTool* pick = tool(id);
    EXPECT_TRUE(pick->HasPendingCut()) << "planned when its barrier is built";
    w.Wave(id)->Barrier->entity().SetActive(true);  // shown, as its opening shows it
    ASSERT_FALSE(pick->allSmallObjs.empty()) << "cut once it can be hit";
    for (const auto& piece : pick->allSmallObjs) cut[pick].push_back(piece.Get());
    pick->entity().GetInParents<BreakableItem>()->Break();
    EXPECT_FALSE(pick->entity().Get<engine::MeshRenderer>()->enabled());
  }
  EXPECT_EQ(SaveDataCom::Instance().ShootingBullet, before + 2);
  for (int n = 0; n < 4; ++n) w.NextWave();  // builds 5 to 8; waves 1 and 2 go back to the pool
  ShatterTool* reused = tool(8);
  // Checked before the map is indexed below, because indexing with an unknown cutter would quietly
  // add an empty list.
  ASSERT_TRUE(cut.count(reused)) << "wave 8 takes a retired barrier";
  EXPECT_TRUE(reused->entity().Get<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(reused->entity().Get<engine::physics::Collider>()->enabled());
  EXPECT_FALSE(reused->entity().GetInParents<BreakableItem>()->isBroken);
  std::vector<engine::Entity*> pieces;
  for (const auto& piece : reused->allSmallObjs) pieces.push_back(piece.Get());
  // Equal pointers in the same order mean that the old pieces were kept; a second cut would have
  // made other objects.
  EXPECT_EQ(pieces, cut[reused]) << "not cut again";
}

TEST_F(Track, AMissingTemplateLeavesThatPartOut) {
  const ExpectFaults declared{"EnviromentNoSuchBarrier未获取到", "EnviromentNoSuchBoss未获取到"};
  engine::LogCapture log;
  // Wave 1 names a barrier and a boss that do not exist. Both are reported and left out, the wave
  // object is still made, and wave 2 gets its target as usual.
  w.SetLevel({Row(1, "", "NoSuchBarrier", true, "NoSuchBoss"), Row(2, "T", "")});
  w.MakeLoader();
  ASSERT_NE(w.Wave(1), nullptr);
  EXPECT_EQ(w.Wave(1)->BarrierObj.Get(), nullptr);
  EXPECT_EQ(w.Wave(1)->ShootTarget.Get(), nullptr);
  EXPECT_NE(w.Wave(2)->ShootTarget.Get(), nullptr);
  EXPECT_FALSE(log.Errors().empty());
}

TEST_F(Track, WithoutATrackTemplateNothingIsBuiltOrRegistered) {
  const ExpectFaults declared{"WaveLoader: no track segment template"};
  engine::LogCapture log;
  w.SetLevel({Row(1, "T", "")});
  engine::Entity* e = engine::Entity::Create("LoadWave");
  e->SetActive(false);
  // ScenePrefab is deliberately left unset, while the wave template is given, so only the missing
  // segment can stop the build.
  LoadWave* noTrack = e->Add<LoadWave>();
  noTrack->PrepabWave = engine::Templates::Get("Test/Wave");
  e->SetActive(true);
  EXPECT_TRUE(noTrack->scenelist.empty());
  // Nothing may be registered either, or the registry would name a wave that has no place on the
  // track.
  EXPECT_TRUE(WaveMananger::Get()->wave_Instances.empty());
  EXPECT_FALSE(log.Errors().empty());
}

TEST(TrackLevels, TheLoaderFollowsTheLevelTypeAndListensUntilDestroyed) {
  struct Case {
    GamEnum::eLevelType type;
    bool loader;
  };
  for (const Case& c : {Case{GamEnum::eLevelType::Normal, true}, Case{GamEnum::eLevelType::Rally, true},
                        Case{GamEnum::eLevelType::FreeMove, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    track_test::World world;
    world.AddBarrier("Box");
    // Barrier names and a segment are supplied through the resources as well, so that the Rally
    // case can build its track like the normal one.
    world.resources->_EasyBarrierNames = std::vector<std::string>{"Box"};
    world.resources->EnvironmentPrefabDic["Segment"] = engine::Templates::Get("Test/Segment");
    world.gm->RallyWave = 1;
    world.gm->LevelType = c.type;
    world.SetLevel(TenWaves());
    LoadWave& lw = world.MakeLoader();
    EXPECT_EQ(lw.Loader() != nullptr, c.loader);
    EXPECT_EQ(lw.scenelist.size(), c.loader ? 2u : 0u);
    EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::GenerateNextTarget), 1u) << "listening either way";
    // The event reaches the loader as a request for one more wave. Wave 5 needs a third segment,
    // so the count goes from 2 to 3; without a loader the event is received and nothing is built.
    EventCenter::Broadcast<int>(EventTypeEnum::GenerateNextTarget, 0);
    EXPECT_EQ(lw.scenelist.size(), c.loader ? 3u : 0u);
    // Destroying the object must take its listener away, or a later broadcast would call into an
    // object that is gone.
    engine::DestroyNow(&lw.entity());
    EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::GenerateNextTarget), 0u);
  }
}

// Shows an object in its next frame's update, before a loader made after it takes its turn.
class ShowInUpdate : public engine::Component {
 public:
  engine::Ref<engine::Entity> what;
  void Update() override {
    if (engine::Entity* e = what.Get()) e->SetActive(true);
    // Shows the object once only; an update with nothing set does nothing.
    what = nullptr;
  }
};

// One letter per cutter, in the given order: p while a cut is pending, c once none is. "ccpp"
// means that the first two are finished and the last two still wait.
std::string Pending(const std::vector<ShatterTool*>& tools) {
  std::string s;
  for (const ShatterTool* t : tools) s += t->HasPendingCut() ? 'p' : 'c';
  return s;
}

// Both ends are included. Each wave in the range must be built and have a target, since the
// pointers are not checked.
std::vector<ShatterTool*> TargetCutters(track_test::World& w, int from, int to) {
  std::vector<ShatterTool*> tools;
  for (int id = from; id <= to; ++id)
    tools.push_back(w.Wave(id)->ShootTarget->entity().GetInChildren<ShatterTool>(true));
  return tools;
}

// Nine waves with targets only: four are built at the start, which leaves some for GenerateNext.
std::vector<Class::waveData> NineTargets() {
  std::vector<Class::waveData> waves;
  for (int id = 1; id <= 9; ++id) waves.push_back(Row(id, "T", ""));
  return waves;
}

// Frames until the tool has no pending cut (at most 50), checking the others' states each frame.
int FramesUntilCut(track_test::World& w, const std::vector<ShatterTool*>& tools, size_t which,
                   const std::string& meanwhile) {
  int frames = 0;
  // The states are compared before each frame, so the frame that finishes the cut is not compared
  // and the caller checks the state after it. The limit of 50 keeps a cut that never ends from
  // hanging the test.
  for (; tools[which]->HasPendingCut() && frames < 50; ++frames) {
    EXPECT_EQ(Pending(tools), meanwhile) << "frame " << frames;
    w.Frames(1);
  }
  return frames;
}

TEST_F(Track, NewTargetsGetTheirPiecesAPartAFrameShownOnesFirstAndTheirSlicesWhenShown) {
  // Created before the loader so that its update comes first in the frame, which the check with
  // wave 4 needs.
  engine::Entity* e = engine::Entity::Create("Shower");
  auto* shower = e->Add<ShowInUpdate>();
  // Tagged as the game's targets are: cut in two stages, slices, then each slice's shards.
  for (const auto& [name, prefab] : w.resources->TargetPrefabDic)
    if (ShatterTool* t = prefab->GetInChildren<ShatterTool>(true)) t->entity().SetTag("Target");
  w.SetLevel(NineTargets());
  LoadWave& lw = w.MakeLoader();
  const std::vector<ShatterTool*> tools = TargetCutters(w, 1, 4);
  // Building the four waves only plans the cuts. Making the pieces of four targets in that one
  // frame is the work that the later frames share out.
  EXPECT_EQ(Pending(tools), "pppp") << "planned when built";
  for (const ShatterTool* t : tools) EXPECT_TRUE(t->allSmallObjs.empty());

  WaveMananger::Get()->OpenAllWave();  // the first wave opens and shows its target
  EXPECT_EQ(Pending(tools), "pppp") << "shown, so it can be hit: its slices at once, its shards later";
  // At least two live pieces right after showing, although the cut still counts as pending: the
  // slices exist and the remaining shards are to come.
  EXPECT_GE(Live(tools[0]->allSmallObjs).size(), 2u) << "the first slice's shards with the slices";
  EXPECT_GE(FramesUntilCut(w, tools, 0, "pppp"), 1);
  // The second target's cut goes on a part a frame, the later ones waiting their turn.
  EXPECT_GE(FramesUntilCut(w, tools, 1, "cppp"), 2) << "a target's cut is spread over frames";
  EXPECT_EQ(Pending(tools), "ccpp");
  EXPECT_GE(Live(tools[1]->allSmallObjs).size(), 2u);
  // Wave 4's target shown in the next frame before the loader's turn: its slices are that frame's
  // part, and its shards go before the third target's.
  shower->what = &w.Wave(4)->Target->entity();
  w.Frames(1);
  // Wave 4's cutter has its slices but still reads p, because its shards are missing. The letters
  // alone do not tell this from the untouched third one, hence the two checks on the piece lists.
  EXPECT_EQ(Pending(tools), "ccpp");
  EXPECT_TRUE(tools[2]->allSmallObjs.empty()) << "the third not begun in that frame";
  EXPECT_FALSE(tools[3]->allSmallObjs.empty());
  // The shown target overtakes the third, whose turn would have been next. During these frames the
  // third must stay uncut.
  EXPECT_GE(FramesUntilCut(w, tools, 3, "ccpp"), 1);
  EXPECT_TRUE(tools[2]->allSmallObjs.empty()) << "the third still waiting";
  EXPECT_EQ(Pending(tools), "ccpc");
  EXPECT_GE(FramesUntilCut(w, tools, 2, "ccpc"), 2);
  EXPECT_EQ(Pending(tools), "cccc");

  lw.GenerateNext(0);  // wave 5 from a new copy
  const std::vector<ShatterTool*> fifth = TargetCutters(w, 5, 5);
  EXPECT_EQ(Pending(fifth), "p");
  // Counting starts after wave 5 was built, so draws made while planning its cut are left out and
  // only the frames that make the pieces are measured.
  CountedDraws counted;
  EXPECT_GE(FramesUntilCut(w, fifth, 0, "p"), 2);
  EXPECT_EQ(counted.draws, 0) << "the frames that make the pieces draw nothing at random";
}

// A copy is cut once in its life: one that goes back to the pool before its pieces were made gets
// the pieces of its own plan when it is taken again, and neither it nor a copy reused later is
// cut again.
TEST_F(Track, APooledTargetIsNeverCutAgainEvenWhenPooledBeforeItsPieces) {
  w.SetLevel(NineTargets());
  LoadWave& lw = w.MakeLoader();
  BossTarget* fourth = w.Wave(4)->ShootTarget.Get();
  ShatterTool* tool = TargetCutters(w, 4, 4).front();
  // The case only means something if the copy goes back to the pool while its cut is still
  // pending.
  ASSERT_TRUE(tool->HasPendingCut());
  // Switched on after the first plan was made, so the journal stays empty unless a second one is
  // made.
  tool->sendPreSplitMessage = true;  // a cut planned from now on tells of itself
  const auto journal = tool->entity().Add<break_test::SplitJournal>()->cuts;
  // Returned by hand, before a frame has made its pieces. This frees exactly one copy, and the
  // next wave takes it.
  ObjectPool::Instance()->CollectObject(&fourth->entity());

  CountedDraws counted;
  lw.GenerateNext(0);
  ASSERT_EQ(w.Wave(5)->ShootTarget.Get(), fourth) << "wave 5 takes the pooled copy";
  EXPECT_EQ(counted.draws, 0) << "nothing drawn for it again";
  EXPECT_FALSE(tool->HasPendingCut()) << "its pieces made as it comes back";
  const auto pieces = tool->allSmallObjs;
  // The pieces come from the plan made when the copy was new, which is why none of the draws
  // counted above are needed.
  EXPECT_GE(Live(pieces).size(), 2u);
  EXPECT_TRUE(journal->empty()) << "no cut planned again";

  // The second round returns the copy with its pieces already made, the other state in which a
  // target can come back.
  ObjectPool::Instance()->CollectObject(&fourth->entity());
  lw.GenerateNext(0);
  ASSERT_EQ(w.Wave(6)->ShootTarget.Get(), fourth);
  // Two frames give a wrongly queued cut time to be carried out and to show in the journal or in
  // the pieces.
  w.Frames(2);
  EXPECT_TRUE(journal->empty()) << "not cut again";
  EXPECT_EQ(tool->allSmallObjs, pieces);
}

TEST(WaveLoaderRemoveCommput, DestroysEveryLevelOnTheObjectOnly) {
  engine::Runtime rt;
  engine::Entity* holder = engine::Entity::Create("Target");
  // Two of the same type on one object, so removing just the first one found would not be enough.
  holder->Add<Level>();
  holder->Add<Level>();
  engine::Entity* child = engine::Entity::Create("Child", &holder->transform());
  child->Add<Level>();
  WaveLoader::RemoveCommput(holder);
  // The removal is checked after a frame has run. The child's Level must survive it, since only
  // the object itself is meant.
  rt.StepFrames(1, track_test::kFrame);
  EXPECT_TRUE(holder->GetAll<Level>().empty());
  EXPECT_EQ(child->GetAll<Level>().size(), 1u);
  // A null object is accepted and ignored; the call only has to return.
  WaveLoader::RemoveCommput(nullptr);
}

}  // namespace
