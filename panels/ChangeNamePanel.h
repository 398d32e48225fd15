#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class ComposeUIManager;

// The name and avatar editor: the home screen shows it from its name button, and the leaderboard
// panel carries one inside. A name passes the game manager's check (at most 12 letters, digits
// or Chinese characters, no banned word); the name and avatar go into the save at once and to the
// rank server, whose reply closes the editor whatever it says. Closing it hides its object.
class ChangeNamePanel : public engine::Component {
 public:
  static constexpr const char* kNamePrefix = "Player";
  static constexpr int kNameNumberMin = 500;
  static constexpr int kNameNumberEnd = 1500;

  engine::Ref<engine::ui::Button> btn_UploadName;
  engine::Ref<engine::Entity> WaitNetwork;
  engine::Ref<engine::Entity> HeadIconParent;
  engine::Ref<engine::ui::Text> NowName;
  // The typed name: the text of the editor's input field.
  engine::Ref<engine::ui::Text> InputName;
  engine::Ref<engine::Entity> InvalidName;
  bool _isDownLoadSucceed = false;
  // The avatar picked in the grid, as its picture's number.
  int _HeadIconIndex = 0;
  // Run after a name or avatar was stored (the leaderboard redraws the player's row).
  std::function<void()> onStored;

  ChangeNamePanel() = default;
  // A copy holds the template's references, no binding and no hook of the original.
  ChangeNamePanel(const ChangeNamePanel& other);

  void OnFirstFrame() override;

  // The home screen's opening: a player without a name gets a fresh one, uploaded at once; the
  // current name shows and the avatar grid is filled.
  void OnEnter();
  // Stores and uploads what the editor holds, or shows why the name is refused.
  void UploadName();
  void ShowHeadIcon();
  void DownLoadSucceed(bool value) { _isDownLoadSucceed = value; }
  // One cell a picture of the avatars, the saved one ticked.
  void InitHeadIcon();
  void ItemHeadIconGrid(engine::Entity* cell, int count, int index, bool isNew, const std::any& data);
  void OnChangeHeadIcon(bool isOn, engine::ui::Toggle* tog);
  bool IsInpuNameAllowed(const std::string& name) const;
  void SetNameOver();
  // Hides the editor.
  void CloseEditor();

  // "Player" and a number from 500 to 1499, stored and uploaded (a routine of `host` that waits
  // for the client's own).
  static std::string FreshName(engine::Component& host);
  // The saved name; empty when there is none.
  static std::string StoredName();
  // The saved avatar, a number outside the pictures read as the first.
  static int SavedAvatar();

 private:
  void Bind();
  bool bound_ = false;
};
