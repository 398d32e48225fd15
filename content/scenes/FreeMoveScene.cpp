/*
 * Turns an already built shooting scene into a walking course with a live board. Lay() needs the
 * Player to exist: it adds the free-move rig to the player's entity, then a desk entity, the
 * targets, barrier, gun rack, tracer and UI, and hands the desk references to what it must watch.
 * From then on the desk runs each frame: it reads the keys, fires through the rig, shows where the
 * shot ended and rewrites the board. Double-zone hits reach it as events rather than by polling.
 */
#include "content/scenes/FreeMoveScene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/kit/Layout.h"
#include "content/kit/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/scenes/DevBoardText.h"
#include "content/templates/FormKit.h"
#include "content/templates/FreeMoveTemplates.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "foundation/CallBack.h"
#include "foundation/DebugText.h"
#include "foundation/DestroySelf.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/WaitSomeTimeChangeSelfName.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/play/ChangeGun.h"
#include "shooting/play/ChangeGunManager.h"
#include "shooting/play/FreeMovePlayer.h"
#include "shooting/play/Player.h"
#include "shooting/play/SimpleShootingBullet.h"

namespace content::free_move {

namespace {
using engine::Vector3;

// The key hint is a slot used up after this long.
constexpr float kHintSeconds = 4.0f;
// Diameter of the gold sphere left at a shot's end point, in world units.
constexpr float kMarkSize = 0.12f;

// The scene's desk: binds the rig's own shot to the space key, marks where each shot ended,
// counts double-zone hits and writes the board.
class FreeMoveDesk : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> board;
  std::vector<engine::Ref<BreakableItem>> targets;
  // The tracer that flies to where the rig's own shot ended.
  engine::Ref<SimpleShooting::Bullet> tracer;
  // The rack of gun models: the rack key shows the next one.
  engine::Ref<ChangeGunManager> rack;
  // Raised by the Double event and never reset, so it covers the desk's whole life.
  int doubles = 0;

  void OnFirstFrame() override {
    EventCenter::AddListener(EventTypeEnum::Double, CallBack<>(this, &FreeMoveDesk::OnDouble));
  }
  void OnDestroyed() override {
    // Must name the same object and method as the registration, or the event centre would keep a
    // callback to a destroyed desk.
    EventCenter::RemoveListener(EventTypeEnum::Double, CallBack<>(this, &FreeMoveDesk::OnDouble));
  }
  void OnDouble() { ++doubles; }

  void Update() override {
    FreeMovePlayer* rig = FreeMovePlayer::_instance.Get();
    // Without a rig nothing is read or written this frame, the rack key included.
    if (!rig) return;
    // handleInput() being true means the gate is closed, as the board's text shows; the space key
    // then does nothing.
    if (engine::Input::GetKeyDown(kShootKey) && !rig->handleInput()) {
      rig->Shoot();
      // bulletEndPos is read after Shoot(), so the mark and the tracer both go to the end of this
      // shot and not the one before.
      Mark(rig->bulletEndPos);
      if (SimpleShooting::Bullet* t = tracer.Get()) t->FireTo(rig->bulletEndPos);
    }
    if (engine::Input::GetKeyDown(kRackKey)) NextOnRack();
    Write(*rig);
  }

 private:
  void NextOnRack() {
    ChangeGunManager* r = rack.Get();
    engine::Transform* row = r ? r->gunsParent.Get() : nullptr;
    // With fewer than two guns there is no next one to show.
    if (!row || row->childCount() < 2) return;
    // The shown gun is first; the one after it comes to the front.
    r->ChangeGun(&row->GetChild(1)->entity());
    // Sends the gun shown before to the back, so that repeated presses go round the whole rack.
    // Rifle, Pistol, Shotgun becomes Pistol, Rifle, Shotgun after the change and Pistol, Shotgun,
    // Rifle after this line.
    row->GetChild(1)->SetSiblingIndex(static_cast<int>(row->childCount()) - 1);
  }

  // A short-lived mark where the shot ended.
  static void Mark(const Vector3& at) {
    engine::Entity* mark =
        models::Part(nullptr, "ShotMark", models::Shape::Sphere, Hex(palette::kGold), at, Vector3(kMarkSize));
    mark->Add<DestroySelf>();
  }

  void Write(const FreeMovePlayer& rig) {
    engine::ui::Text* text = board.Get();
    if (!text) return;
    // Counted afresh each frame from the targets; one whose object is gone yields null and isn't
    // counted.
    int broken = 0;
    for (const auto& t : targets)
      if (const BreakableItem* item = t.Get(); item && item->isBroken) ++broken;
    const Vector3 at = rig.transform().position();
    const float heading = rig.transform().eulerAngles().y;
    // Rounding comes before the remainder, so a heading of 359.7 becomes 360 and then shows as 0.
    const int shown = static_cast<int>(std::lround(heading)) % 360;
    // The order of the values is the contract with the localised pattern: {0} place, {1} heading,
    // {2} gun, {3} gate, {4} double hits, {5} broken targets.
    text->SetText(dev_board::Fill(dev_board::Text("FreeMove_Board"),
                                  {dev_board::Figure(at.x) + ", " + dev_board::Figure(at.z), std::to_string(shown),
                                   std::to_string(SaveDataCom::Instance().SelectGun),
                                   dev_board::Text(rig.handleInput() ? "FreeMove_Closed" : "FreeMove_Open"),
                                   std::to_string(doubles), std::to_string(broken)}));
  }
};

// Clones the template and puts it in the world. Returns null if the template is missing or has no
// BreakableItem; the caller then leaves it off the list, so the board doesn't count it.
BreakableItem* PlaceTarget(const char* name, const Vector3& at, float yaw, bool sway) {
  engine::Entity* source = engine::Templates::Get(kFreeMoveTargetTemplate);
  if (!source) return nullptr;
  engine::Entity* target = engine::Clone(*source);
  target->SetName(name);
  target->transform().SetPosition(at);
  target->transform().SetEulerAngles(Vector3(0, yaw, 0));
  if (BossTarget* bt = target->Get<BossTarget>()) bt->Init(false, 3);
  if (sway) {
    auto* motion = target->Add<TweenStateBasic>();
    // Endless and back and forth: from the placed height up 0.12 and down again, 0.9 seconds each
    // way. It starts from the current position, so the target must be placed first.
    motion->m_Tween = engine::tween::MoveAxis(target->transform(), engine::tween::Axis::Y, at.y + 0.12f, 0.9f)
                          .Loop(-1, engine::LoopType::Yoyo);
  }
  return target->Get<BreakableItem>();
}

void Barrier(const Vector3& at, const Vector3& size) {
  engine::Entity* e = models::Part(nullptr, "Barrier", models::Shape::Cube, Hex(0x7A7F88), at, size);
  e->SetTag("Barrier");
  e->Add<engine::physics::ColliderBox>();
}

// Three gun models on a stand to the left of the start, one shown at a time.
ChangeGunManager* Rack() {
  engine::Entity* stand = models::Holder(nullptr, "GunRack", Vector3(-1.3f, 1.1f, 5));
  engine::Entity* row = models::Holder(stand, ChangeGunManager::kGunsParent);
  const unsigned colours[] = {palette::kRed, palette::kCyan, palette::kGold};
  const char* names[] = {"Rifle", "Pistol", "Shotgun"};
  // Each gun is 0.2 shorter than the one before (0.9, 0.7, 0.5), which tells them apart along with
  // the colour.
  for (int i = 0; i < 3; ++i) {
    engine::Entity* gun = models::Part(row, names[i], models::Shape::Cube, Hex(colours[i]), Vector3(0),
                                       Vector3(0.9f - 0.2f * static_cast<float>(i), 0.18f, 0.12f));
    // The first child is the shown one, the rule NextOnRack() relies on.
    gun->SetActive(i == 0);
  }
  return stand->Add<ChangeGunManager>();
}

// The rig takes over the player's object and its touch surface.
FreeMovePlayer* Rig(Player& player) {
  auto* rig = player.entity().Add<FreeMovePlayer>();
  // Speed and touch image are copied from the player, so both must be set on it before Lay() runs.
  rig->speed = player.speed;
  rig->_TouchImage = player._TouchImage;
  engine::ui::Image* touch = player._TouchImage.Get();
  auto* trigger = touch ? touch->entity().Get<engine::ui::EventTrigger>() : nullptr;
  if (!trigger) {
    engine::Log::Error("FreeMoveScene: the player has no touch surface");
    // The rig is still returned and can shoot by key; only the touch callbacks are missing.
    return rig;
  }
  // The touch surface is a separate object that may outlive the rig, so the callbacks hold a
  // reference and check it on each event.
  engine::Ref<FreeMovePlayer> self = rig;
  trigger->SetCallback(engine::ui::EventTrigger::Event::Down, [self](engine::ui::PointerData&) {
    if (FreeMovePlayer* p = self.Get()) p->OnTouchDown();
  });
  trigger->SetCallback(engine::ui::EventTrigger::Event::Up, [self](engine::ui::PointerData&) {
    if (FreeMovePlayer* p = self.Get()) p->OnTouchUp();
  });
  return rig;
}
}  // namespace

void Lay() {
  // Set before the player is looked up, so the level type changes even when the scene turns out to
  // have no player.
  GameManager::Instance()->LevelType = GamEnum::eLevelType::FreeMove;
  Player* player = Player::_instance.Get();
  if (!player) {
    engine::Log::Error("FreeMoveScene: no player to move");
    return;
  }
  Rig(*player);
  engine::Entity* e = engine::Entity::Create("FreeMove");
  auto* desk = e->Add<FreeMoveDesk>();
  // Raised so the disc centres stand at eye height.
  constexpr float kLift = 0.3f;
  // One step of 10 units takes the rig to z 10, level with the two side targets: 15 to its right
  // and 18 to its left. Only the target ahead sways.
  for (auto [name, at, yaw, sway] : {std::tuple{"TargetAhead", Vector3(0, kLift, 25), 0.0f, true},
                                     std::tuple{"TargetRight", Vector3(15, kLift, 10), 90.0f, false},
                                     std::tuple{"TargetBehindBarrier", Vector3(-18, kLift, 10), -90.0f, false}})
    if (BreakableItem* item = PlaceTarget(name, at, yaw, sway)) desk->targets.emplace_back(item);
  // Halfway between the spot after the first step (x 0) and the left target (x -18), so it stands
  // in that line of fire.
  Barrier(Vector3(-9, 1.5f, 10), Vector3(0.3f, 1.6f, 1.8f));

  // Assigned even when the canvas is missing below, so the rack key works without a board.
  desk->rack = Rack();
  // Beside the gun location, whose children the gun model replaces.
  if (player->gunLocation) {
    engine::Entity* mount = models::Holder(&player->entity(), "TracerMount", player->gunLocation->localPosition());
    engine::Entity* tracer =
        models::Part(mount, "Tracer", models::Shape::Sphere, Hex(palette::kGold), Vector3(0), Vector3(0.05f));
    // Hidden until a shot is fired. Without a gun location there is no tracer, and shots leave
    // only their mark.
    tracer->SetActive(false);
    desk->tracer = tracer->Add<SimpleShooting::Bullet>();
  }

  engine::ui::Canvas* canvas = player->uiCanvas.Get();
  // Without a canvas the course stays playable; the desk finds no board and skips the writing.
  if (!canvas) return;
  auto& root = canvas->entity().transformAs<engine::ui::UiTransform>();
  const kit::Layout& layout = kit::Layout::Of("FreeMove");
  engine::ui::Text& board = kit::Label(root, layout["FreeMoveBoard"], 30);
  desk->board = &board;
  // A tester's probe: a click on the board writes a line to the log.
  board.SetHitTestable(true);
  board.entity().Add<DebugText>();
  engine::ui::Text& keys =
      kit::Label(root, layout["FreeMoveKeys"], 30, Hex(palette::kWhite), kit::Key("FreeMove_Keys"));
  keys.entity().Add<WaitSomeTimeChangeSelfName>()->time = kHintSeconds;
  engine::ui::TextField& field = FormKit::Field(root, layout["FreeMoveGunField"], "FreeMove_GunIndex",
                                                engine::ui::TextField::ContentType::IntegerNumber, 2);
  field.entity().Add<ChangeGun>();
}

}  // namespace content::free_move
