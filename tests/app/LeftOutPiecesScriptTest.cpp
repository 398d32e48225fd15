// Effects and pieces the running game creates, met through the runner: the home screen's own
// resource lists and avatars before any level, the income boost's coin rain and a merge's
// experience orb; in a level started with START, the target bar's notches cut at its value, the
// hit ring in the scene's barrier colour, the level's own tips (a no-video notice on the result
// panel), the game-over panel from its template, and the big shake's sound at the end of the boss
// fever; in the arena, a barrier popped, flashed and slowed by a shot.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "foundation/PanelType.h"
#include "foundation/Resource.h"
#include "foundation/ResourceMananger.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/GunsBasic.h"
#include "shooting/play/Player.h"
#include "shooting/play/SliderBlood.h"
#include "shooting/play/UIManager.h"
#include "tests/app/ServedModes.h"

namespace {

using app_test::Aimer;
using app_test::HomeScriptTest;
using app_test::ServedModesTest;
using nlohmann::json;

json Colour(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The first entity of a dump that carries `key`, or null json.
json Field(const json& dump, const std::string& key) {
  for (const auto& e : dump["entities"])
    if (e.contains(key)) return e[key];
  return {};
}

TEST_F(HomeScriptTest, TheHomeScreenPlacesItsOwnResourceSoItsAvatarsAreThereBeforeAnyLevel) {
  WithData([](SaveDataCom& s) { app_test::PastTheGuide(s, true); }, true);
  engine::DumpFields::Register("test.resource", [](const engine::Entity& e, json& out) {
    const Resource* resource = e.Get<Resource>();
    const ResourceMananger* registry = ResourceMananger::instance.Get();
    if (resource && registry)
      out["resource"] = {{"avatars", resource->HeadIcon.size()}, {"registered", registry->GetHeadIconCount()}};
  });
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  EXPECT_EQ(home["activeScene"], "demo");
  const json placed = Find(home, "HomeResources/Resource");
  ASSERT_FALSE(placed.is_null()) << "the home scene's resource lists";
  EXPECT_EQ(placed["scene"], "demo") << "they go with the home scene";
  EXPECT_GT(placed["resource"]["avatars"].get<int>(), 0);
  EXPECT_EQ(placed["resource"]["registered"], placed["resource"]["avatars"]);
}

TEST_F(HomeScriptTest, TheIncomeBoostRainsCoinsOverTheBoardAndAMergeSendsItsExperienceOrb) {
  auto setUp = [](SaveDataCom& s) {
    app_test::PastTheGuide(s, true);
    s.LastQuitGameTime = engine::DateTime::Now();  // no offline income to show first
    s.MaxGunLevel = 6;
    s.SpaceUseList = std::vector<int>{4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    s.LastIncomeTime = 8;
    s.income = 5;
    TiliManager::SetTili(50);
  };
  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\ndump DIR/a.json\nquit\n"), 0);
  const json a = Dump("a.json");
  const json rain = Find(a, "/DropCoinsParticle");
  ASSERT_FALSE(rain.is_null()) << "the coin rain while the boost lasts";
  EXPECT_TRUE(rain["render"]["particlesPlaying"].get<bool>());
  EXPECT_GT(rain["render"]["particles"].get<int>(), 5) << "coins falling";

  WithData(setUp, true);
  ASSERT_EQ(Run("wait 5\n" + Drag(a, "/Board/0", "/Board/1") + "dump DIR/b.json\nwait 10\ndump DIR/c.json\nquit\n"), 0);
  const json b = Dump("b.json"), c = Dump("c.json");
  const json orb = Find(b, "/AddExp/Move/Orb");
  ASSERT_FALSE(orb.is_null()) << "the experience orb on its way";
  EXPECT_GT(Find(b, "/AddExp/Move")["render"]["particles"].get<int>(), 0) << "its sparks";
  EXPECT_TRUE(Find(c, "/AddExp").is_null()) << "the orb is gone once it has paid";
  EXPECT_TRUE(Find(c, "/DropCoinsParticle").is_null()) << "the rain stops with the boost";
  EXPECT_EQ(Economy(c)["LastIncomeTime"], 0.0);
}

// Level 10's moving barriers cross the aim now and then: taps at the centre as fast as the gun
// takes them wear down its targets of 18 hit points and, now and then, meet a barrier.
TEST_F(HomeScriptTest, ALevelCutsItsTargetBarAtTheValueTintsItsHitRingAndShowsItsOwnTips) {
  const json home = HomeAtLevel(10);
  engine::DumpFields::Register("test.blood", [](const engine::Entity& e, json& out) {
    const SliderBlood* blood = e.Get<SliderBlood>();
    const engine::ui::Slider* bar = blood ? blood->Slider.Get() : nullptr;
    if (bar) out["blood"] = {{"value", bar->value()}, {"uvWidth", blood->uvRect().width}};
  });
  engine::DumpFields::Register("test.ring", [](const engine::Entity& e, json& out) {
    const auto* ring = e.Get<engine::ParticleSystem>();
    const LoadWave* loader = engine::FindFirst<LoadWave>();
    const auto* renderer = e.Get<engine::ParticleRenderer>();
    if (!ring || e.name() != "HitCircle" || !loader || !loader->barrierMaterial || !renderer) return;
    json keys = json::array();
    for (const auto& k : ring->colorOverLifetime.colorKeys) keys.push_back(Colour(k.color));
    out["ring"] = {{"barrier", Colour(loader->barrierMaterial->color())},
                   {"keys", keys},
                   {"emission", Colour(renderer->ResolvedColor(GunsBasic::kRingEmission))}};
  });
  std::string script = StartLevel(home) + "dump DIR/start.json\n";
  constexpr int kTaps = 80;
  for (int i = 1; i <= kTaps; ++i) {
    script += "tap 540 960\nframes 6\n";
    if (i % 2 == 0) script += "dump DIR/t" + std::to_string(i) + ".json\n";
  }
  ASSERT_EQ(Run(script + "quit\n"), 0);

  const json start = Dump("start.json");
  const json tips = Find(start, "TipsManager");
  ASSERT_FALSE(tips.is_null()) << "the level's tips";
  EXPECT_EQ(tips["scene"], start["activeScene"]);
  bool cut = false, ring = false;
  for (int i = 2; i <= kTaps; i += 2) {
    const json d = Dump("t" + std::to_string(i) + ".json");
    const json blood = Field(d, "blood");
    if (!blood.is_null() && blood["value"].get<double>() < 0.99 && blood["value"].get<double>() > 0.01) {
      cut = true;
      EXPECT_NEAR(blood["uvWidth"].get<double>(), blood["value"].get<double>(), 1e-5) << "tap " << i;
    }
    const json shown = Find(d, "HitCircle");
    if (!shown.is_null() && shown["render"]["particles"].get<int>() > 0) {
      ring = true;
      const json tint = shown["ring"];
      ASSERT_FALSE(tint.is_null());
      EXPECT_EQ(tint["keys"], json::array({tint["barrier"]})) << "one colour key, the barrier's";
      EXPECT_EQ(tint["emission"], tint["barrier"]);
    }
  }
  EXPECT_TRUE(cut) << "a target bar part drained";
  EXPECT_TRUE(ring) << "a barrier hit showed the ring";
}

// Level 3's doubling takes a video: with none to be had, the result panel's double button asks
// for patience through the level's own tips.
TEST_F(HomeScriptTest, TheResultPanelsVideoWaitShowsItsNoticeInTheLevel) {
  const std::vector<std::string> noVideo = {"--set", "ads.videoFill=off"};
  const json home = HomeAtLevel(
      3, [](SaveDataCom&) { TiliManager::SetTili(TiliManager::kMaxTili); }, noVideo);
  KeepSave();
  const std::string start = StartLevel(home) + "dump DIR/aim.json\n";
  Aimer::Arm();
  ASSERT_EQ(Run(start + "wait 40\ndump DIR/aimed.json\nquit\n", noVideo), 0);
  const json aimed = Dump("aimed.json");
  ASSERT_FALSE(Find(aimed, "LevelUpGiveCoinPanel/BG/btn_Double").is_null()) << "won by aiming";
  RestoreSave();
  ASSERT_EQ(
      Run(start + Aimer::Replay() + "wait 10\n" + Tap(aimed, "BG/btn_Double") + "wait 0.5\ndump DIR/tip.json\nquit\n",
          noVideo),
      0);
  const json tip = Dump("tip.json");
  const json notice = Find(tip, "TipsManager/TipsItem/Text");
  ASSERT_FALSE(notice.is_null()) << "a notice over the level";
  EXPECT_EQ(notice["scene"], tip["activeScene"]);
  EXPECT_EQ(notice["text"], "The video is loading, please wait");
}

// Nothing in the game opens the game-over panel: the level's panel manager is asked for it in the
// frame after the run's second dump. Every dump also notes the line's next wave.
void OpenGameOverAfterTheSecondDump() {
  static int dumps = 0;
  dumps = 0;
  engine::DumpFields::Register("test.gameover", [](const engine::Entity& e, json& out) {
    if (const WaveMananger* registry = WaveMananger::Get(); registry && e.Get<LoadWave>())
      out["nextWave"] = registry->GetCurrentIndex(0);
    if (!e.Get<UIManager>() || ++dumps != 2) return;
    engine::Runtime::Get().AddSystem(engine::FramePhase::Input, -1, [] {
      if (dumps != 2) return;
      ++dumps;
      if (UIManager* panels = UIManager::_instance.Get()) panels->OpenPanel(GamEnum::PanelType::GameOverPanel);
    });
  });
}

TEST_F(HomeScriptTest, TheGameOverPanelComesFromItsTemplateAndPlaysTheLevelAgain) {
  const json home = HomeAtLevel(1);
  KeepSave();
  // Three one-point targets down, then the panel over the level.
  const std::string open = StartLevel(home) + "dump DIR/start.json\n" + CentreShots(3) + "wait 3\n" + CentreShots(3) +
                           "wait 3\n" + CentreShots(3) + "wait 3\ndump DIR/open.json\nwait 1\n";
  OpenGameOverAfterTheSecondDump();
  ASSERT_EQ(Run(open + "dump DIR/panel.json\nquit\n"), 0);
  const json started = Dump("start.json"), panel = Dump("panel.json");
  ASSERT_FALSE(Find(panel, "GameOverPanel/OverImage").is_null()) << "the game-over face of a level not won";
  EXPECT_TRUE(Find(panel, "GameOverPanel/VictoryImage").is_null());
  EXPECT_EQ(Text(panel, "OverImage/Title/Text"), "GAME OVER");
  const json played = Find(Dump("open.json"), "LoadWave")["nextWave"];
  ASSERT_GT(played.get<int>(), Find(started, "LoadWave")["nextWave"].get<int>()) << "waves were played";

  RestoreSave();
  OpenGameOverAfterTheSecondDump();
  ASSERT_EQ(Run(open + Tap(panel, "GameOverPanel/OverImage") + "wait 3\ndump DIR/again.json\nquit\n"), 0);
  const json again = Dump("again.json");
  EXPECT_EQ(again["activeScene"], panel["activeScene"]) << "the level's own scene again";
  EXPECT_TRUE(Find(again, "GameOverPanel/OverImage").is_null()) << "the panel closed";
  EXPECT_EQ(Find(again, "LoadWave")["nextWave"], Find(started, "LoadWave")["nextWave"]) << "from its first wave";
}

TEST_F(HomeScriptTest, TheBigShakeAtTheEndOfTheBossFeverPlaysItsSoundOnTheCameraRig) {
  const json home = HomeAtLevel(1);
  engine::DumpFields::Register("test.shake", [](const engine::Entity& e, json& out) {
    if (e.name() != "CameraRig") return;
    const auto* source = e.Get<engine::AudioSource>();
    out["shakeSound"] = source && source->clip() ? source->clip()->name() : std::string();
  });
  ASSERT_EQ(Run(StartLevel(home) + "dump DIR/start.json\n" + CentreShots(150) + "wait 10\ndump DIR/won.json\nquit\n"),
            0);
  EXPECT_EQ(Find(Dump("start.json"), "Player/CameraRig")["shakeSound"], "");
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the level won, its boss too";
  EXPECT_EQ(Find(won, "Player/CameraRig")["shakeSound"], "target_broken3");
}

// A shot that meets the arena's gliding slab: armed at a dump, the first frame the aim's nearest
// hit is the slab and the gun takes a press, one tap.
void ArmSlabShot() {
  static bool armed = false, up = false, done = false;
  armed = true;
  engine::DumpFields::Register("test.slabshot", [](const engine::Entity& e, json&) {
    if (e.name() != "ArenaBarrier" || !armed) return;
    armed = up = done = false;
    engine::Runtime::Get().AddSystem(engine::FramePhase::Input, -1, [] {
      const engine::Vector2 centre = app::ScriptPlayer::ToScreen(540, 960);
      if (up) {
        engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, centre});
        up = false;
        return;
      }
      const Player* player = Player::_instance.Get();
      const engine::Camera* camera = engine::Camera::main();
      if (done || !player || player->handleInput() || !camera) return;
      const auto hit = engine::physics::Physics::Ray(camera->ScreenPointToRay(centre), GunsBasic::kArenaRayDistance);
      if (!hit || hit->tag != "Barrier") return;
      engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, centre});
      up = done = true;
    });
  });
  engine::DumpFields::Register("test.slab", [](const engine::Entity& e, json& out) {
    if (e.name() != "Slab") return;
    const auto* glide = e.GetInParents<TweenStateBasic>();
    const auto* renderer = e.Get<engine::MeshRenderer>();
    engine::PropertyBlock block;
    if (renderer) renderer->GetPropertyBlock(block);
    out["slab"] = {{"glide", glide ? glide->m_Tween.timeScale() : -1.0f}, {"metallic", block.GetFloat("_Metallic")}};
  });
}

TEST_F(ServedModesTest, AShotAtTheArenasSlabPopsFlashesAndSlowsIt) {
  FirstStart();
  WithData(
      [](SaveDataCom& s) {
        app_test::SkipTheGuide(s, true);
        s.shootingLevel = 5;
        s.MaxGunLevel = 9;
        s.ArenaTimes = 1;
      },
      true);
  KeepSave();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const std::string arena = Tap(Dump("home.json"), "/btn_Arena");
  ASSERT_EQ(Run("wait 5\n" + arena + "wait 8\ndump DIR/arena.json\nquit\n"), 0);
  const json opened = Dump("arena.json");
  ASSERT_FALSE(Find(opened, "ArenaBarrier/Slab").is_null()) << "the arena's barrier";
  RestoreSave();
  ArmSlabShot();
  // The count-down's six half seconds, then the shot when the slab crosses the aim.
  constexpr int kLooks = 100;  // four frames apart: longer than the slab's crossing of the aim
  std::string watch;
  for (int i = 0; i < kLooks; ++i) watch += "frames 4\ndump DIR/s" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run("wait 5\n" + arena + "wait 8\n" + Tap(opened, "/ArenaTip/Start") + "wait 3.5\ndump DIR/armed.json\n" +
                watch + "quit\n"),
            0);
  bool popped = false;
  for (int i = 0; i < kLooks && !popped; ++i) {
    const json d = Dump("s" + std::to_string(i) + ".json");
    const json slab = Find(d, "ArenaBarrier/Slab");
    if (slab.is_null() || slab["slab"]["glide"].get<double>() > 0.5) continue;
    popped = true;
    EXPECT_NEAR(slab["slab"]["glide"].get<double>(), 0.3, 1e-6) << "its glide slowed";
    EXPECT_GT(slab["scale"][0].get<double>(), 1.0) << "swelling";
    EXPECT_NEAR(slab["slab"]["metallic"].get<double>(), -0.2, 1e-6) << "the flash";
    // A second and a half later the pop is over: full speed, its own size, no flash.
    const json later = Dump("s" + std::to_string(std::min(i + 20, kLooks - 1)) + ".json");
    EXPECT_EQ(Find(later, "ArenaBarrier/Slab")["slab"]["glide"], 1.0);
    EXPECT_NEAR(Find(later, "ArenaBarrier/Slab")["scale"][0].get<double>(), 1.0, 1e-4);
  }
  EXPECT_TRUE(popped) << "a shot met the slab";
}

}  // namespace
