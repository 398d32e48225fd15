/*
 * Lets a developer choose a gun, a level, hit points and scenes, and start two special scenes
 * directly. Init runs once: it binds the buttons, builds the three lists of scene names from the
 * configuration, and fills the gun grid and the dropdowns from them and the save. Choices gather
 * in the panel's own fields; Sure hands them to the save, the game manager and the home screen,
 * while Cancle clears the home screen's scene names. FreeMove and Sniper bypass those choices and
 * go through LoadDeveloperScene, which checks the scene before switching.
 */
#include "panels/ConfigPanel.h"

#include <algorithm>
#include <any>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Wiring.h"
#include "foundation/ComAudio.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/Help.h"
#include "foundation/PanelManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SwitchScene.h"
#include "merge/ComposeGameController.h"
#include "merge/ComposeUIManager.h"
#include "panels/PanelClick.h"
#include "panels/PanelText.h"
#include "panels/RowParts.h"

namespace {

void Show(const engine::Ref<engine::Entity>& e, bool on) {
  if (engine::Entity* entity = e.Get()) entity->SetActive(on);
}

// Null when there is no game manager or it holds no configuration, so callers check it. The
// pointer leads into the manager's own data and is meant for use at once, not for keeping.
const Configuration* Config() {
  const GameManager* gm = GameManager::instance.Get();
  return gm && gm->Config ? &*gm->Config : nullptr;
}

std::vector<engine::ui::Dropdown::Option> Options(const std::vector<std::string>& texts) {
  std::vector<engine::ui::Dropdown::Option> out;
  out.reserve(texts.size());
  for (const std::string& t : texts) out.push_back({t, nullptr});
  return out;
}

// A scene choice shows its scene's number: the same in every language.
std::vector<std::string> SceneNumbers(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  // "SimpleMain12" becomes "12"; a name that does not start with the prefix is shown whole. The
  // order is kept, because a dropdown's index is later used to look up the full name.
  for (const std::string& name : names)
    out.push_back(name.rfind(ConfigPanel::kScenePrefix, 0) == 0
                      ? name.substr(std::string(ConfigPanel::kScenePrefix).size())
                      : name);
  return out;
}

}  // namespace

// inited_ stays false, so the copy builds its lists and binds its buttons in its own Init. The
// home screen's reference is not copied either.
ConfigPanel::ConfigPanel(const ConfigPanel& other)
    : PanelBase(other),
      btn_FreeMove(other.btn_FreeMove),
      btn_Close(other.btn_Close),
      btn_Sure(other.btn_Sure),
      btn_Sniper(other.btn_Sniper),
      ChangeGun(other.ChangeGun),
      Guns(other.Guns),
      GunsGrid(other.GunsGrid),
      btn_HideGuns(other.btn_HideGuns),
      Level(other.Level),
      Scene_Normal(other.Scene_Normal),
      Scene_Rally(other.Scene_Rally),
      Scene_Arena(other.Scene_Arena),
      InputHp(other.InputHp),
      MaxSceneEndIndex(other.MaxSceneEndIndex) {}

// First 21 and count 3 give SimpleMain21, SimpleMain22 and SimpleMain23. A count of zero or less
// gives an empty list.
std::vector<std::string> ConfigPanel::MapNames(int first, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(kScenePrefix + std::to_string(first + i));
  return out;
}

// With maxScene 5, SimpleMain2 in the rally and SimpleMain4 in the arena, the result is scenes 1,
// 3 and 5. A position in this list is therefore no scene number: index 1 is scene 3.
std::vector<std::string> ConfigPanel::NormalNames(int maxScene, const std::vector<std::string>& rally,
                                                  const std::vector<std::string>& arena) {
  std::vector<std::string> out;
  for (int n = 1; n <= maxScene; ++n) {
    std::string name = kScenePrefix + std::to_string(n);
    const auto in = [&name](const std::vector<std::string>& v) {
      return std::find(v.begin(), v.end(), name) != v.end();
    };
    if (!in(rally) && !in(arena)) out.push_back(std::move(name));
  }
  return out;
}

void ConfigPanel::OnFirstFrame() { Init(); }

// Called from both OnEnter and OnFirstFrame; the flag keeps the buttons from being bound twice.
// The order matters: NormalNames needs the rally and arena lists to leave their maps out, and
// InitPanel needs all three lists to fill the dropdowns.
void ConfigPanel::Init() {
  if (inited_) return;
  inited_ = true;
  PressWhileOpen(btn_Close, &ConfigPanel::Cancle);
  PressWhileOpen(btn_FreeMove, &ConfigPanel::FreeMove);
  PressWhileOpen(btn_Sure, &ConfigPanel::Sure);
  PressWhileOpen(btn_Sniper, &ConfigPanel::Sniper);
  PanelClick::Bind(*this, btn_HideGuns, &ConfigPanel::HideGunGrid);
  const Configuration* config = Config();
  if (!config) engine::Log::Error("ConfigPanel: no configuration; the rally and arena maps are not known");
  _ArenaNames = config ? MapNames(config->ArenaMap, config->ArenaMapCount) : std::vector<std::string>{};
  _RallyNames = config ? MapNames(config->RallyMap, config->RallyMapCount) : std::vector<std::string>{};
  _SimpleName = NormalNames(MaxSceneEndIndex, _RallyNames, _ArenaNames);
  InitPanel();
}

void ConfigPanel::OnEnter() {
  Init();
  PanelBase::OnEnter();
}

void ConfigPanel::OnPause() { PanelBase::OnPause(); }

void ConfigPanel::OnResume() { PanelBase::OnResume(); }

void ConfigPanel::OnExit() { PanelBase::OnExit(); }

void ConfigPanel::InitPanel() {
  InitGun();
  InitLevel();
  InitScene();
}

// Two lookups: the table row gives a resourceID, and that text, read as a number, is the index
// into Sprite_Gun. Row 2 with resourceID "5" gives Sprite_Gun[5]. A missing controller, a row or
// picture out of range, or an id that is no number ends in null.
std::shared_ptr<engine::Sprite> ConfigPanel::GunPicture(int i) {
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller || i < 0 || i >= static_cast<int>(controller->gunPropertyDatas.size())) {
    engine::Log::Error("ConfigPanel: no gun table row " + std::to_string(i));
    return nullptr;
  }
  const std::string& id = controller->gunPropertyDatas[static_cast<size_t>(i)].resourceID;
  const std::optional<int> picture = PanelText::Int(id);
  if (!picture || *picture < 0 || *picture >= static_cast<int>(controller->Sprite_Gun.size())) {
    engine::Log::Error("ConfigPanel: no gun picture \"" + id + "\" for gun table row " + std::to_string(i));
    return nullptr;
  }
  return controller->Sprite_Gun[static_cast<size_t>(*picture)];
}

void ConfigPanel::InitGun() {
  GunSelect = SaveDataCom::Instance().SelectGun;
  // Guns are numbered from 1 and table rows from 0, so saved gun 3 shows row 2.
  SetGunImage(GunSelect - 1);
  PanelClick::Bind(*this, ChangeGun, &ConfigPanel::ShowGunGrid);
  const Configuration* config = Config();
  const ComposeGameController* controller = ComposeGameController::Instance();
  const int rows = controller ? static_cast<int>(controller->gunPropertyDatas.size()) : 0;
  int count = config ? config->TotalGunCount : 0;
  // With 12 guns configured and 10 rows, the grid gets 10 cells. Cells beyond the table would have
  // no picture and would offer gun numbers without a row. No controller counts as 0 rows.
  if (count > rows) {
    engine::Log::Error("ConfigPanel: " + std::to_string(count) + " guns configured, " + std::to_string(rows) +
                       " in the gun table; the grid shows those");
    count = rows;
  }
  Help::FillGrid(GunsGrid.Get(), count,
                 [this](engine::Entity* cell, int, int index, bool, const std::any&) { InitGunItem(cell, index); });
}

void ConfigPanel::InitGunItem(engine::Entity* cell, int index) {
  const std::string name = std::to_string(index + 1);
  // The name is data, not just a label: SelectGun reads the gun number back from it. Index 4 makes
  // cell "5".
  cell->SetName(name);
  engine::Transform& t = cell->transform();
  RowParts::SetText(t, "Text", name);
  RowParts::SetSprite(t, "Gun", GunPicture(index));
  auto* button = cell->Get<engine::ui::Button>();
  if (!button) {
    engine::Log::Error("ConfigPanel: gun cell " + name + " has no button");
    return;
  }
  // Clearing first leaves one handler on the button, even if the cell was bound before or copied
  // from one that was.
  button->onClick().RemoveAll();
  engine::Ref<ConfigPanel> self(this);
  engine::Ref<engine::ui::Button> which(button);
  // The handler holds references that it looks up at each press, so a press does nothing once the
  // panel is gone or off the panel stack.
  button->onClick().Add([self, which] {
    if (ConfigPanel* p = self.Get(); p && p->OnPanelStack()) p->SelectGun(which.Get());
  });
}

void ConfigPanel::SetGunImage(int index) {
  if (engine::ui::Button* change = ChangeGun.Get()) RowParts::SetSprite(change->transform(), "Gun", GunPicture(index));
}

void ConfigPanel::ShowGunGrid() { Show(Guns, true); }

void ConfigPanel::HideGunGrid() { Show(Guns, false); }

// The pick stays in GunSelect until Sure writes it to the save. A null button or a name that is no
// number keeps the former gun, and the grid closes in either case.
void ConfigPanel::SelectGun(engine::ui::Button* btn) {
  if (btn)
    if (const std::optional<int> gun = PanelText::Int(btn->entity().name())) GunSelect = *gun;
  SetGunImage(GunSelect - 1);
  HideGunGrid();
}

void ConfigPanel::InitLevel() {
  engine::ui::Dropdown* list = Level.Get();
  if (!list) return;
  std::vector<std::string> levels;
  for (int n = 1; n <= kLevels; ++n) levels.push_back(std::to_string(n));
  list->SetOptions(Options(levels));
  list->onValueChanged().RemoveAll();
  engine::Ref<ConfigPanel> self(this);
  list->onValueChanged().Add([self](int i) {
    if (ConfigPanel* p = self.Get()) p->SelectLevel(i);
  });
  // Levels count from 1 and the dropdown from 0: saved level 12 selects index 11. _Level is read
  // back from the list rather than the save, so it matches the entry the list really holds.
  list->SetValueWithoutNotify(SaveDataCom::Instance().shootingLevel - 1);
  _Level = list->value() + 1;
}

void ConfigPanel::SelectLevel(int index) { _Level = index + 1; }

// An index outside the list yields an empty name, so the selectors then clear their choice instead
// of keeping the former one.
std::string ConfigPanel::NameAt(const std::vector<std::string>& names, int index) {
  if (index >= 0 && index < static_cast<int>(names.size())) return names[static_cast<size_t>(index)];
  engine::Log::Error("ConfigPanel: no scene choice " + std::to_string(index));
  return {};
}

// The shown numbers and the stored names come from the same vector, so one index serves both.
// Filling sets no choice: each scene name stays empty until its dropdown reports a change. The
// helper borrows `self` during this call, while the handlers take their own copies.
void ConfigPanel::InitScene() {
  engine::Ref<ConfigPanel> self(this);
  const auto fill = [&self](engine::ui::Dropdown* list, const std::vector<std::string>& names,
                            void (ConfigPanel::*select)(int)) {
    if (!list) return;
    list->SetOptions(Options(SceneNumbers(names)));
    list->onValueChanged().RemoveAll();
    list->onValueChanged().Add([self, select](int i) {
      if (ConfigPanel* p = self.Get()) (p->*select)(i);
    });
  };
  fill(Scene_Normal.Get(), _SimpleName, &ConfigPanel::SelectSimpleScene);
  fill(Scene_Rally.Get(), _RallyNames, &ConfigPanel::SelectRallyScene);
  fill(Scene_Arena.Get(), _ArenaNames, &ConfigPanel::SelectArenaScene);
}

void ConfigPanel::SelectSimpleScene(int index) { _SimpleSceneName = NameAt(_SimpleName, index); }
void ConfigPanel::SelectRallyScene(int index) { _RallySceneName = NameAt(_RallyNames, index); }
void ConfigPanel::SelectArenaScene(int index) { _ArenaSceneName = NameAt(_ArenaNames, index); }

void ConfigPanel::Sure() {
  const engine::ui::Text* typed = InputHp.Get();
  // Hit points change only for a whole number above zero; an empty field, "abc" or "0" leaves PCHp
  // alone.
  if (const std::optional<int> hp = PanelText::Int(typed ? typed->text() : std::string()); hp && *hp > 0)
    if (GameManager* gm = GameManager::Instance()) gm->PCHp = *hp;
  if (ComposeUIManager* home = _UImanager.Get()) {
    home->SceneName_Normal = _SimpleSceneName;
    home->SceneName_Arena = _ArenaSceneName;
    home->SceneName_Rally = _RallySceneName;
  }
  SaveDataCom& save = SaveDataCom::Instance();
  save.SelectGun = GunSelect;
  save.shootingLevel = _Level;
  // Sent after the save is written, so a listener that reads the save finds the same gun as in the
  // event.
  ComEventCenter::Broadcast<int>(ComEventTypeEnum::Set3DItem, save.SelectGun);
  Close();
}

// The save and the hit points are left as they were; only the scene choices held by the home
// screen are emptied.
void ConfigPanel::Cancle() {
  if (ComposeUIManager* home = _UImanager.Get()) {
    home->SceneName_Normal.clear();
    home->SceneName_Arena.clear();
    home->SceneName_Rally.clear();
  }
  Close();
}

void ConfigPanel::Close() {
  ComAudio::Play(AudioType::Click);
  if (PanelManager* panels = PanelManager::instance.Get()) panels->ClosePanel(this);
}

bool ConfigPanel::LoadDeveloperScene(const std::string& scene) {
  // Only a scene the game has loads: a name from the configuration asset is not trusted further.
  if (scene.empty() || !engine::Scenes::Exists(scene)) {
    engine::Log::Error("ConfigPanel: the scene \"" + scene + "\" is not in the game; nothing loads");
    return false;
  }
  // The scene loaded below is the loading scene; the target's name travels in this static field,
  // so it must be set before the switch.
  GameManager::sceneName = scene;
  // The loading scene waits on game time.
  engine::Time::SetTimeScale(1);
  engine::Scenes::Load(SwitchScene::kLoadingScene, engine::LoadMode::Replace);
  if (ComAudio* audio = ComAudio::Instance()) audio->ChangeBgm(AudioType::NullBGM, true);
  return true;
}

void ConfigPanel::FreeMove() {
  const Configuration* config = Config();
  GameManager* gm = GameManager::Instance();
  const std::string scene = config ? config->AdSceneName : std::string();
  // LoadDeveloperScene makes the same test, but it has to pass here first: otherwise LevelType
  // would turn to FreeMove with no scene to follow.
  if (!gm || scene.empty() || !engine::Scenes::Exists(scene)) {
    engine::Log::Error("ConfigPanel: the free-move scene \"" + scene + "\" is not in the game; nothing loads");
    return;
  }
  gm->LevelType = GamEnum::eLevelType::FreeMove;
  LoadDeveloperScene(scene);
}

// Unlike FreeMove, this leaves the game manager's LevelType untouched.
void ConfigPanel::Sniper() { LoadDeveloperScene(kSniperScene); }

void ConfigPanel::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("btn_FreeMove", btn_FreeMove);
  wiring.Need("btn_Close", btn_Close);
  wiring.Need("btn_Sure", btn_Sure);
  wiring.Need("btn_Sniper", btn_Sniper);
  wiring.Need("ChangeGun", ChangeGun);
  wiring.Need("Guns", Guns);
  wiring.Need("GunsGrid", GunsGrid);
  wiring.Need("btn_HideGuns", btn_HideGuns);
  wiring.Need("Level", Level);
  wiring.Need("Scene_Normal", Scene_Normal);
  wiring.Need("Scene_Rally", Scene_Rally);
  wiring.Need("Scene_Arena", Scene_Arena);
  wiring.Need("InputHp", InputHp);
  // A plain number has no reference to test, so it must be above zero; at 0 NormalNames would
  // return an empty list.
  wiring.Need("MaxSceneEndIndex", MaxSceneEndIndex > 0);
}
