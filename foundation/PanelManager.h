#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/ComPanelType.h"
#include "foundation/MonoSingleton.h"
#include "foundation/PanelBase.h"
#include "foundation/StrLanguage.h"

// The home screen's panel manager, kept across scenes once it first becomes active. It owns the
// localisation table "Data/StrLanguage": Chinese texts under a Chinese system language, English
// otherwise.
class PanelManager : public MonoSingleton<PanelManager> {
 public:
  bool isChinese = false;
  std::vector<Class::StrLanguage> _StrLanguage;
  std::unordered_map<std::string, Class::StrLanguage> _StrLanguageDic;

  void OnCreate() override;
  void OnFirstFrame() override;

  // The key's text in the chosen language with every "\n" (backslash, n) made a line break; a
  // key that is not in the table comes back unchanged.
  std::string GetStrLanguage(const std::string& key) const;

  // True for "ChineseSimplified", "ChineseTraditional" and "Chinese".
  static bool IsChineseLanguage(const std::string& language);

  // The panel stack. Templates by kind (null when the panel list has none of that name), the one
  // live panel of each kind, and the open panels, bottom first: back() is the panel in front.
  std::map<ComPanelType, engine::Ref<engine::Entity>> panelOcjectDic;
  std::map<ComPanelType, engine::Ref<PanelBase>> panelDict;
  std::vector<engine::Ref<PanelBase>> panelBases;
  engine::Ref<engine::Transform> panelParent;
  // Font names set by the scene; texts take Font_ch whatever the language.
  std::string Font_en;
  std::string Font_ch;

  // Opens the panel of that kind in front of the others and returns it (null when the kind has no
  // template). `once` shows it without its enter step.
  PanelBase* PushPanel(ComPanelType panelType, bool once = false);
  // Opens a panel under `parent` from a template the caller holds (the in-fight gun selection).
  void PushPanel(ComPanelType panelType, engine::Transform* parent, engine::Entity* panelPushed, bool once = false);
  // Closes the panel in front; a reward panel closes together with the panel under it.
  void PopPanel();
  // Closes a flow's own panel: popped when it is in front, else taken out of the stack without
  // touching the panels above or below it.
  void ClosePanel(PanelBase* panel);
  void ClosePanel(ComPanelType panelType);
  // The panel in front, or null.
  PanelBase* GetPopPeek();
  // Forgets the live panels and the stack; the templates found so far stay known.
  void ClearAll();
  // The scene object "PopUpWindows" (looked up again when the cached one is gone), or null.
  engine::Transform* PanelParent();
  PanelBase* GetPanel(ComPanelType panelType);
  PanelBase* GetPanel(ComPanelType panelType, engine::Transform* parent);
  void SetDic(ComPanelType panelType);
  // The registered panel of that kind, or null.
  PanelBase* GetUI(ComPanelType panelType);
  bool IsOnStack(const PanelBase* panel) const;

 private:
  void LoadStrLanguage();
  // Drops panels that died with their scene.
  void PruneStack();
  // A reward panel, or a panel derived from one.
  static bool IsRewardPanel(const PanelBase* panel);
  // The close of one panel: its routines stop, then its exit step runs.
  static void ExitPanel(PanelBase& panel);
  PanelBase* Register(ComPanelType panelType, engine::Entity* copy);
};
