#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "foundation/PanelBase.h"

class ComposeUIManager;

// The developer's level set-up: the gun to shoot with, the shooting level, the player's hit
// points in levels, three scene choices, and the starts of the free-move mode and the sniper
// prototype's scene.
class ConfigPanel : public PanelBase {
 public:
  static constexpr int kLevels = 300;
  static constexpr const char* kScenePrefix = "SimpleMain";
  static constexpr const char* kSniperScene = "SniperPrototype";

  void ListWiring(engine::Wiring& wiring) const override;

  engine::Ref<engine::ui::Button> btn_FreeMove, btn_Close, btn_Sure;
  engine::Ref<engine::ui::Button> btn_Sniper;
  // The home screen that opened the panel (set right after the push).
  engine::Ref<ComposeUIManager> _UImanager;
  engine::Ref<engine::ui::Button> ChangeGun;
  engine::Ref<engine::Entity> Guns;
  engine::Ref<engine::Transform> GunsGrid;
  // The gun grid's own close button.
  engine::Ref<engine::ui::Button> btn_HideGuns;
  engine::Ref<engine::ui::Dropdown> Level;
  engine::Ref<engine::ui::Dropdown> Scene_Normal, Scene_Rally, Scene_Arena;
  // The typed hit points: the text of the panel's input field.
  engine::Ref<engine::ui::Text> InputHp;
  int MaxSceneEndIndex = 0;
  std::vector<std::string> _ArenaNames, _RallyNames, _SimpleName;
  int _Level = 1;
  std::string _SimpleSceneName, _RallySceneName, _ArenaSceneName;
  int GunSelect = 1;

  ConfigPanel() = default;
  // A copy holds the template's references and its highest scene, none of the original's choices.
  ConfigPanel(const ConfigPanel& other);

  void OnFirstFrame() override;
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;

  void InitPanel();
  void InitGun();
  void InitLevel();
  void InitScene();
  void InitGunItem(engine::Entity* cell, int index);
  void SetGunImage(int index);
  void ShowGunGrid();
  void HideGunGrid();
  void SelectGun(engine::ui::Button* btn);
  void SelectLevel(int index);
  void SelectSimpleScene(int index);
  void SelectRallyScene(int index);
  void SelectArenaScene(int index);
  void Sure();
  void Cancle();
  void Close();
  void FreeMove();
  // Loads the sniper prototype's scene through the loading scene.
  void Sniper();

  // The scene names of the three choices: every scene up to `maxScene` but the rally's and the
  // arena's maps, and the maps themselves.
  static std::vector<std::string> MapNames(int first, int count);
  static std::vector<std::string> NormalNames(int maxScene, const std::vector<std::string>& rally,
                                              const std::vector<std::string>& arena);
  // The picture of gun index `i` (the gun table's row and its picture), or none (logged).
  static std::shared_ptr<engine::Sprite> GunPicture(int i);

 private:
  void Init();
  // The scene of a choice's index, or nothing (logged).
  static std::string NameAt(const std::vector<std::string>& names, int index);
  // Loads a scene the game registers through the loading scene; false (logged) for any other.
  static bool LoadDeveloperScene(const std::string& scene);
  bool inited_ = false;
};
