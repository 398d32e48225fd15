// The skill button's drop-down on the shooting screen as the game builds it: the list opens and
// closes on the button, each entry puts its own super gun in the hand for one charge and the next
// tap fires that gun; refused choices spend nothing; the charges spent are in the save.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AdSimulator.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/SelectDropDown.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

namespace {
using shooting_test::ScreenWorld;

// Notes when the player raises its skill event.
class SkillWatch : public engine::Component {
 public:
  int raised = 0;
  void Note() { ++raised; }
};

engine::Entity* List(const ShootingUI& s) {
  return s.selectSuperGuns ? s.selectSuperGuns->scrollViewObj.Get() : nullptr;
}

engine::Entity* Entry(const ShootingUI& s, const std::string& name) {
  engine::Entity* list = List(s);
  engine::Transform* t = list ? list->transform().Child("Content/" + name) : nullptr;
  return t ? &t->entity() : nullptr;
}

// Opens the list with the skill button and taps the entry named `name`.
void Choose(ScreenWorld& w, const std::string& name) {
  w.Tap(*w.screen->SkillButton);
  engine::Entity* entry = Entry(*w.screen, name);
  ASSERT_NE(entry, nullptr) << name;
  ASSERT_TRUE(entry->activeInHierarchy()) << "the button opens the list";
  w.Frames(1);
  w.Tap(*entry);
}

std::string Shown(const ShootingUI& s) {
  const engine::ui::Image* image = s.selectSuperGuns->selfImage.Get();
  return image && image->sprite() ? image->sprite()->name() : "<none>";
}

// The super gun held, by name, when it is the one model at the gun location.
std::string InHand(const Player& p) {
  const engine::Transform* location = p.gunLocation.Get();
  if (!location || location->children().size() != 1) return "<not one model>";
  const engine::Entity& model = location->children()[0]->entity();
  return &model == p.superGun.Get() ? model.name() : "<not the super gun>";
}

TEST(SuperGunDropDown, EachEntryPutsItsOwnGunInTheHandAndTheNextTapFiresIt) {
  for (const std::string gun : {"0", "1", "2"}) {
    SCOPED_TRACE("super gun " + gun);
    ScreenWorld w;
    engine::LogCapture log;
    Player* p = w.Start(3, 3, [] { SaveDataCom::Instance().ShootingBullet = 2; });
    ASSERT_TRUE(p && w.screen);
    ShootingUI& s = *w.screen;
    shooting_test::StandInGun* normal = ScreenWorld::GiveStandInGun(*p);
    auto* watch = engine::Entity::Create("Watch")->Add<SkillWatch>();
    p->RealiseSkillEvent.Add(CallBack<>(watch, &SkillWatch::Note));
    w.Frames(10);  // the gate opens
    ASSERT_NE(List(s), nullptr);
    EXPECT_FALSE(List(s)->activeSelf()) << "the list waits for the button";
    w.Tap(*s.SkillButton);
    EXPECT_TRUE(List(s)->activeSelf());
    w.Tap(*s.SkillButton);
    EXPECT_FALSE(List(s)->activeSelf()) << "a second click closes it";
    EXPECT_FALSE(p->isUsingSuperGun) << "opening and closing choose nothing";

    Choose(w, gun);
    EXPECT_FALSE(List(s)->activeSelf());
    EXPECT_EQ(Shown(s), "UI/Shooting/SuperGun/" + gun);
    EXPECT_EQ(SaveDataCom::Instance().ShootingBullet, 1);
    EXPECT_TRUE(s.bullets[0]->activeSelf());
    EXPECT_FALSE(s.bullets[1]->activeSelf());
    EXPECT_TRUE(p->isUsingSuperGun);
    w.Frames(1);
    EXPECT_EQ(InHand(*p), gun);
    EXPECT_TRUE(normal->calls.empty()) << "taps on the drop-down never reach the touch surface";

    w.Press();
    w.Release();
    EXPECT_TRUE(log.ContainsError("handleInput===")) << "the tap is the skill shot";
    EXPECT_TRUE(normal->calls.empty());
    EXPECT_EQ(InHand(*p), gun) << "the shot is fired with the chosen gun";
    w.Frames(62);  // the blast
    EXPECT_EQ(watch->raised, 1);
    EXPECT_FALSE(p->isUsingSuperGun) << "the normal gun is back";
  }
}

TEST(SuperGunDropDown, RefusedChoicesSpendNothing) {
  const ExpectFaults declared{"ShootingUI: no super gun -1 to choose", "ShootingUI: no super gun 3 to choose",
                              "ShootingUI: no super gun 7 to choose"};
  ScreenWorld w;
  engine::LogCapture log;
  Player* p = w.Start(3, 3, [] { SaveDataCom::Instance().ShootingBullet = 3; });
  ASSERT_TRUE(p && w.screen);
  ShootingUI& s = *w.screen;
  SaveDataCom& save = SaveDataCom::Instance();
  w.Frames(10);

  p->StartRunningEvent.Raise();
  Choose(w, "1");
  EXPECT_EQ(save.ShootingBullet, 3) << "no choice while the player runs";
  EXPECT_FALSE(p->isUsingSuperGun);
  p->StopRunningEvent.Raise();

  // An entry renamed in the scene, and numbers straight from a caller.
  Entry(s, "2")->SetName("7");
  Choose(w, "7");
  s.SelectSuperGuns(-1);
  s.SelectSuperGuns(3);
  EXPECT_EQ(save.ShootingBullet, 3);
  EXPECT_FALSE(p->isUsingSuperGun);
  for (const char* index : {"7", "-1", "3"})
    EXPECT_TRUE(log.ContainsError(std::string("no super gun ") + index + " to choose")) << index;
  EXPECT_FALSE(List(s)->activeSelf()) << "the refused entry still closes the list";

  Choose(w, "0");
  EXPECT_EQ(save.ShootingBullet, 2);
  Choose(w, "1");
  EXPECT_EQ(save.ShootingBullet, 2) << "changing one's mind before the shot costs no second charge";
  w.Frames(1);
  EXPECT_EQ(InHand(*p), "1");
  EXPECT_EQ(Shown(s), "UI/Shooting/SuperGun/1");
}

TEST(SuperGunDropDown, WithoutAChargeTheChoiceOffersAVideoForOne) {
  ScreenWorld w;
  engine::LogCapture log;
  Player* p = w.Start(3, 3, [] { SaveDataCom::Instance().ShootingBullet = 0; });
  ASSERT_TRUE(p && w.screen);
  SaveDataCom& save = SaveDataCom::Instance();
  w.Frames(60);  // the first video loads
  ASSERT_TRUE(w.platform->ads().IsRewardedVideoAvailable());
  Choose(w, "2");
  EXPECT_TRUE(log.ContainsError("看广告"));
  EXPECT_FALSE(p->isUsingSuperGun);
  EXPECT_EQ(save.ShootingBullet, 0);
  w.Frames(600);  // the video plays and grants
  EXPECT_EQ(save.ShootingBullet, 1);
  EXPECT_TRUE(w.screen->bullets[0]->activeSelf());
  Choose(w, "2");
  EXPECT_EQ(save.ShootingBullet, 0);
  w.Frames(1);
  EXPECT_EQ(InHand(*p), "2");
}

TEST(SuperGunDropDown, TheSpentChargeIsInTheSave) {
  ScreenWorld w;
  SaveManagerCom::InstallLoader();
  Player* p = w.Start(3, 3, [] { SaveDataCom::Instance().ShootingBullet = 2; });
  ASSERT_TRUE(p && w.screen);
  w.Frames(10);
  Choose(w, "1");
  ASSERT_TRUE(SaveManagerCom::Save());
  SaveDataCom::DropInstance();
  EXPECT_EQ(SaveDataCom::Instance().ShootingBullet, 1);
}

}  // namespace
