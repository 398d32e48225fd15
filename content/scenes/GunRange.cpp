/*
 * Builds a test range of two waves in front of the player and measures what the guns do there. The
 * desk lays a course on its first frame and again when a layout or level-type key is pressed,
 * replacing the old waves in the registry. Each frame it reads the keys, counts shots from the
 * gun's clock, rewrites the board and logs changes to a timeline. Laying a course resets the count
 * and the timeline, so a reading belongs to one course. Lay() creates the desk and its two labels.
 */
#include "content/scenes/GunRange.h"

#include <cstdio>
#include <string>

#include "content/art/Palette.h"
#include "content/kit/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/GameManager.h"
#include "foundation/PropertyManager.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"

namespace content::gun_range {

namespace {
using engine::Vector3;

// Distances along z from where the player stands when the course is laid: at z 5 the waves are at
// 17 and 27.
constexpr float kFirstWave = 12;
constexpr float kWaveGap = 10;
constexpr float kTargetHp = 60;
// Picks the level whose wave data the range borrows.
constexpr int kLevelNumber = 3;

// The range's desk: lays the course on a key and writes the board each frame.
class RangeDesk : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> board;
  engine::Ref<engine::ui::Text> timeline;

  void OnFirstFrame() override { Course('t'); }

  void Update() override {
    Player* player = Player::_instance.Get();
    if (!player) return;
    static constexpr const char* kGuns[] = {"Pistol", "Shot", "Sniper", "Submachine"};
    // Keys 1 to 4 follow the order of kGuns; each picks the first table row of that kind.
    for (int k = 0; k < 4; ++k)
      if (engine::Input::GetKeyDown(std::to_string(k + 1))) player->ConfigureGun(FirstRowOf(kGuns[k]));
    static constexpr std::pair<const char*, GamEnum::eLevelType> kTypes[] = {
        {"n", GamEnum::eLevelType::Normal}, {"r", GamEnum::eLevelType::Rally}, {"a", GamEnum::eLevelType::Arena}};
    for (const auto& [key, type] : kTypes)
      if (engine::Input::GetKeyDown(key)) {
        // The type is set before the course is laid again, because Wave() and Course() read it;
        // the current layout is kept.
        GameManager::Instance()->LevelType = type;
        Course(layout_);
      }
    // t is a plain target, b adds a barrier, d a double zone, and e leaves the first wave without
    // a target.
    for (const char key : {'t', 'b', 'd', 'e'})
      if (engine::Input::GetKeyDown(std::string(1, key))) Course(key);
    if (engine::Input::GetKeyDown("s")) player->ChangeToSuperGuns(0);
    // A new gun starts its clock at 0: only a later time is a shot.
    if (player->GunUsing) {
      const double t = player->GunUsing->LastShootTime;
      // Compares times rather than counting calls, so two shots within one frame count as one.
      // Going 5.2, 0 (gun changed), 7.9 adds one shot, at 7.9.
      if (t > lastShot_) ++shots_;
      lastShot_ = t;
    }
    Write(*player);
    Note(*player);
  }

 private:
  static int FirstRowOf(const char* kind) {
    PropertyManager* table = PropertyManager::Instance();
    // Looks at rows 0 to 39. Without a table or a match the result is 0, so the caller still gets
    // a row to configure.
    for (int row = 0; table && row < 40; ++row)
      if (table->GetGunProp(row).gunType == kind) return row;
    return 0;
  }

  // A wave `z` ahead of the player: its target swaying a little in the line of fire (or none),
  // with what the layout puts in front of it.
  Level* Wave(float z, bool withTarget, char layout) {
    engine::Entity* root = engine::Entity::Create("RangeWave");
    auto* wave = root->Add<Level>();
    engine::Entity* barrierHolder = engine::Entity::Create("Barrier", &root->transform());
    engine::Entity* targetHolder = engine::Entity::Create("Target", &root->transform());
    wave->Barrier = &barrierHolder->transform();
    wave->Target = &targetHolder->transform();
    // Read while building, so a later change of type shows only on the next course.
    const bool arena = GameManager::Instance()->LevelType == GamEnum::eLevelType::Arena;
    if (withTarget)
      if (engine::Entity* t = engine::Templates::Get(std::string(kTargetFolder) + "/" + TargetNames()[0])) {
        engine::Entity* target = engine::Clone(*t, &targetHolder->transform());
        target->transform().SetPosition(Vector3(0, 0, z));
        // The range's layouts say where a double zone stands; the target's own bullseye zone goes.
        if (engine::Transform* zone = target->transform().Child(kDoubleZoneName)) engine::DestroyNow(&zone->entity());
        auto* sway = target->Add<TweenStateBasic>();
        // Moves the target between x 0 and x 0.15 without end, 0.8 seconds each way.
        sway->m_Tween = engine::tween::MoveAxis(target->transform(), engine::tween::Axis::X, 0.15f, 0.8f)
                            .Loop(-1, engine::LoopType::Yoyo);
        if (BossTarget* bt = target->Get<BossTarget>()) {
          bt->Init(false, 2);
          // Comes after Init(), so that the range's own hit points are the ones that stay.
          bt->maxBlood = bt->Blood = kTargetHp;
          wave->ShootTarget = bt;
        }
        // The arena's centre ring, in front of the disc.
        if (arena) Piece(target, "5", Vector3(0, 1.5f, z - 0.2f), Vector3(0.4f, 0.4f, 0.05f), palette::kGold, true);
      }
    // Barrier and double zone stand 3 and 2 units nearer the player than the target: for a target
    // at z 12, at z 9 and z 10.
    if (layout == 'b')
      Piece(barrierHolder, "Barrier", Vector3(0, 1.5f, z - 3), Vector3(1.6f, 1.2f, 0.3f), 0x7A7F88, false);
    // Hangs on the root and not on a holder, so the deactivation below doesn't hide it.
    if (layout == 'd') Piece(root, "Double", Vector3(0, 1.5f, z - 2), Vector3(1.2f, 1.2f, 0.1f), palette::kGold, true);
    // Both holders start hidden; the wave is shown when the registry opens it.
    barrierHolder->SetActive(false);
    targetHolder->SetActive(false);
    // Comes after the sway is attached, so the wave's tween set-up runs with the target in place.
    wave->InitTweenStateBasic();
    return wave;
  }

  // Makes a tagged box with a collider. Triggers are drawn see-through at 0.35 alpha, solid pieces
  // opaque.
  static void Piece(engine::Entity* parent, const char* tag, const Vector3& at, const Vector3& size, unsigned colour,
                    bool trigger) {
    engine::Entity* e =
        models::Part(parent, tag, models::Shape::Cube, Hex(colour, trigger ? 0.35f : 1.0f), Vector3(0), size);
    // Set in world space after parenting, so a piece under the target takes the same kind of
    // coordinates as one under the root.
    e->transform().SetPosition(at);
    e->SetTag(tag);
    auto* box = e->Add<engine::physics::ColliderBox>();
    box->SetTrigger(trigger);
  }

  void Course(char layout) {
    layout_ = layout;
    WaveMananger* registry = WaveMananger::Get();
    // Old waves are destroyed and the registry emptied before new ones are added, or it would keep
    // entries for waves that are gone. A wave already destroyed is skipped.
    for (const auto& wave : waves_)
      if (wave) engine::Destroy(&wave->entity());
    waves_.clear();
    registry->Clear();
    const Player* player = Player::_instance.Get();
    const float z = player ? player->transform().position().z : 0;
    waves_.emplace_back(Wave(z + kFirstWave, layout != 'e', layout));
    // The second wave has a target and the plain layout whatever key was pressed; only the first
    // one varies.
    waves_.emplace_back(Wave(z + kFirstWave + kWaveGap, true, 't'));
    // The registry's numbers start at 1, so waves_[0] is wave 1.
    for (size_t i = 0; i < waves_.size(); ++i) registry->AddWave(static_cast<int>(i) + 1, waves_[i].Get());
    GameManager* manager = GameManager::Instance();
    manager->GetlistLevelData(kLevelNumber);
    // Gives the borrowed level data exactly one entry per wave on the range, cutting or padding
    // what the level had. It has to follow the load and come before the waves open.
    if (manager->WaveLevelData) manager->WaveLevelData->waveDatas.resize(waves_.size());
    registry->OpenAllWave();
    // lastShot_ is left alone on purpose of the count: clearing it would make the gun's last shot
    // count again on the new course.
    shots_ = 0;
    t0_ = -1;
    events_.clear();
    last_ = {};
    if (Player* p = Player::_instance.Get())
      if (manager->LevelType == GamEnum::eLevelType::Arena) p->HandleInput(false);
  }

  void Write(const Player& player) {
    engine::ui::Text* text = board.Get();
    if (!text) return;
    const GameManager* manager = GameManager::instance.Get();
    const auto& r = manager->WaveDataAwared;
    const engine::Camera* camera = engine::Camera::main();
    const float waves = CurrentWaveScale();
    // Indexed by the enum's value, as is kKinds, so both lists must keep the order of their enums.
    static constexpr const char* kTypes[] = {"normal", "rally", "arena", "free"};
    static constexpr const char* kKinds[] = {"pistol", "shotgun", "sniper", "submachine"};
    const WaveMananger* registry = WaveMananger::Get();
    char line[320];
    // Output longer than the buffer is cut off, not written past its end.
    std::snprintf(line, sizeof line,
                  "%s %s | score %lld rally %d arena %d | hp %d/%d | shots %d | fov %.0f waves x%.1f time x%.1f | wave "
                  "%d z %.1f | "
                  "gate %s%s",
                  kTypes[static_cast<int>(manager->LevelType)],
                  player.isUsingSuperGun ? "super"
                  : player.GunUsing      ? kKinds[static_cast<int>(player.GunUsing->curGunType)]
                                         : "none",
                  static_cast<long long>(r.Score), r.RallyDistance, r.ArenaScore, player._PlayerHp,
                  player._MaxPlayerHp(), shots_, camera ? camera->fieldOfView : 0.0f, waves, engine::Time::timeScale(),
                  registry ? registry->GetCurrentIndex(0) - 1 : 0, player.transform().position().z,
                  player.handleInput() ? "closed" : "open", player._isRunning ? " (running)" : "");
    text->SetText(line);
  }

  // A change of what the board shows goes on the timeline, in real seconds from the first change
  // after the course was laid.
  void Note(const Player& player) {
    const engine::Camera* camera = engine::Camera::main();
    const State now{shots_, camera ? camera->fieldOfView : 0, CurrentWaveScale(), player.handleInput(),
                    player.isUsingSuperGun};
    // The floats are compared exactly, so a field of view that is sliding adds an entry on every
    // frame it moves.
    if (now == last_) return;
    last_ = now;
    // A negative t0_ means nothing has been noted yet; the first entry therefore reads 0.00 s.
    if (t0_ < 0) t0_ = engine::Time::realTime();
    char entry[96];
    std::snprintf(entry, sizeof entry, "%.2f s: shots %d fov %.0f waves x%.1f gate %s%s",
                  engine::Time::realTime() - t0_, now.shots, now.fov, now.waves, now.closed ? "closed" : "open",
                  now.super ? " super" : "");
    events_.emplace_back(entry);
    // Drops the oldest entry once there are 13; the remaining times still count from the same
    // start.
    if (events_.size() > kTimelineEntries) events_.erase(events_.begin());
    std::string all;
    for (const std::string& e : events_) all += (all.empty() ? "" : "\n") + e;
    if (engine::ui::Text* text = timeline.Get()) text->SetText(all);
  }

  // The tween speed of the current wave, taken from the last live script in its list, or 1 when
  // there is no registry, wave or script.
  static float CurrentWaveScale() {
    float waves = 1;
    if (const WaveMananger* registry = WaveMananger::Get())
      if (const LevelBasic* current = registry->GetCurentLevelBasic(0))
        for (const auto& script : current->tweenStateBasics)
          if (script) waves = script->m_Tween.timeScale();
    return waves;
  }

  struct State {
    // No real count is -1, so the first comparison after a reset always differs and opens the
    // timeline.
    int shots = -1;
    float fov = 0, waves = 0;
    bool closed = false, super = false;
    bool operator==(const State&) const = default;
  };
  static constexpr size_t kTimelineEntries = 12;
  State last_;
  double t0_ = -1;
  std::vector<std::string> events_;
  std::vector<engine::Ref<Level>> waves_;
  char layout_ = 't';
  double lastShot_ = 0;
  int shots_ = 0;
};
}  // namespace

void Lay() {
  engine::Entity* e = engine::Entity::Create("GunRange");
  auto* desk = e->Add<RangeDesk>();
  const Player* player = Player::_instance.Get();
  // Without a player or canvas the desk still exists, but its labels stay empty references and the
  // text is skipped.
  if (engine::ui::Canvas* canvas = player ? player->uiCanvas.Get() : nullptr) {
    auto& root = canvas->entity().transformAs<engine::ui::UiTransform>();
    const kit::Layout& layout = kit::Layout::Of("GunRange");
    desk->board = &kit::Label(root, layout["RangeBoard"], 26);
    desk->timeline = &kit::Label(root, layout["RangeTimeline"], 22, Hex(palette::kWhite, 0.9f));
  }
}

}  // namespace content::gun_range
