/*
 * Keeps the open panels on one stack and answers text lookups from a table loaded at creation. A
 * push finds the kind's template, reuses the live panel or clones a new one, runs its enter step
 * unless told not to, and stacks it. A pop takes the front panel off, runs its exit step and
 * resumes the one left in front. Closed panels stay registered, so the next push of that kind gets
 * the same object back while it lives. References on the stack go null when a panel is destroyed,
 * so the stack is pruned before its back is used.
 */
#include "foundation/PanelManager.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "foundation/ComEventCenter.h"
#include "merge/ComposeGameController.h"
#include "panels/RewardPanel.h"

void PanelManager::OnCreate() {
  MonoSingleton::OnCreate();
  // Without a started platform the language counts as English, so texts come from the EN column.
  const std::string language = engine::Platform::Started() ? engine::Platform::Get().device().language() : "English";
  engine::GameLog::Error("Language" + language);
  isChinese = IsChineseLanguage(language);
  LoadStrLanguage();
}

void PanelManager::OnFirstFrame() { engine::KeepAcrossScenes(&entity()); }

bool PanelManager::IsChineseLanguage(const std::string& language) {
  return language == "ChineseSimplified" || language == "ChineseTraditional" || language == "Chinese";
}

void PanelManager::LoadStrLanguage() {
  auto asset = engine::Assets::Load<engine::TextAsset>(Class::StrLanguage::kAsset);
  if (!asset) return;
  std::string error;
  // On failure the dictionary is left unfilled, and GetStrLanguage then answers with the key
  // itself.
  if (!Class::StrLanguage::ReadTable(asset->text, _StrLanguage, error)) {
    engine::Log::Error("PanelManager: " + error);
    return;
  }
  // A repeated key keeps its first row, so one slip in the table does not hide the rows after it.
  for (const Class::StrLanguage& row : _StrLanguage)
    if (!_StrLanguageDic.emplace(row.key, row).second)
      engine::Log::Error("PanelManager: Data/StrLanguage repeats the key \"" + row.key + "\"; the first row is kept");
}

std::string PanelManager::GetStrLanguage(const std::string& key) const {
  auto found = _StrLanguageDic.find(key);
  if (found == _StrLanguageDic.end()) return key;
  const std::string& text = isChinese ? found->second.CH : found->second.EN;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The four characters a, backslash, n, b come out as three. The length test guards text[i +
    // 1], so a lone backslash at the very end is copied as it stands.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// ---- The panel stack ----

PanelBase* PanelManager::PushPanel(ComPanelType panelType, bool once) {
  SetDic(panelType);
  PanelBase* panel = GetPanel(panelType);
  if (!panel) return nullptr;
  PruneStack();
  if (!panelBases.empty()) {
    PanelBase* top = panelBases.back().Get();
    // Grade 1 arriving over grade 1 closes the front panel; with 1 over 0, or 0 over 1, the front
    // panel stays on the stack and is only paused.
    if (panel->PanelGrading == 1 && top->PanelGrading == 1)
      PopPanel();
    else
      top->OnPause();
  }
  panel->entity().SetActive(true);
  if (!once) panel->OnEnter();
  engine::GameLog::Error("推入的弹窗是：" + panel->entity().name());
  // A panel pushed again while still on the stack is not added twice.
  if (!IsOnStack(panel)) panelBases.emplace_back(panel);
  ComEventCenter::Broadcast<ComPanelType>(ComEventTypeEnum::GuideOpenPanel, panelType);
  panel->transform().SetAsLastSibling();
  return panel;
}

// A kind that already has a template entry keeps it, and panelPushed is then ignored. Unlike the
// other PushPanel, this one compares no grades and broadcasts no GuideOpenPanel.
void PanelManager::PushPanel(ComPanelType panelType, engine::Transform* parent, engine::Entity* panelPushed,
                             bool once) {
  if (!panelOcjectDic.contains(panelType)) panelOcjectDic[panelType] = panelPushed;
  PruneStack();
  if (!panelBases.empty()) panelBases.back()->OnPause();
  PanelBase* panel = GetPanel(panelType, parent);
  if (!panel) return;
  panel->entity().SetActive(true);
  if (!once) panel->OnEnter();
  engine::GameLog::Error("推入的弹窗是：" + panel->entity().name());
  if (!IsOnStack(panel)) panelBases.emplace_back(panel);
  panel->transform().SetAsLastSibling();
}

void PanelManager::PopPanel() {
  PruneStack();
  if (panelBases.empty()) return;
  // The panel leaves the stack before its exit step runs, so a stack call made from that step no
  // longer finds it. The reference is tested again later because the panel may die in between.
  engine::Ref<PanelBase> popped = panelBases.back();
  panelBases.pop_back();
  // With A, B and a reward R on the stack, bottom first, B exits, then R, and A resumes.
  if (IsRewardPanel(popped.Get()) && !panelBases.empty()) {
    engine::Ref<PanelBase> below = panelBases.back();
    panelBases.pop_back();
    if (PanelBase* p = below.Get()) ExitPanel(*p);
  }
  if (PanelBase* p = popped.Get()) ExitPanel(*p);
  PruneStack();
  if (!panelBases.empty()) panelBases.back()->OnResume();
}

void PanelManager::ClosePanel(PanelBase* panel) {
  PruneStack();
  // Closing a panel that is already off the stack does nothing, so its exit step is not repeated.
  // Past this test the stack has at least one entry, which back() needs.
  if (!panel || !IsOnStack(panel)) return;
  if (panelBases.back().Get() == panel) {
    PopPanel();
    return;
  }
  std::erase_if(panelBases, [panel](const engine::Ref<PanelBase>& p) { return p.Get() == panel; });
  ExitPanel(*panel);
}

void PanelManager::ClosePanel(ComPanelType panelType) { ClosePanel(GetUI(panelType)); }

PanelBase* PanelManager::GetPopPeek() {
  PruneStack();
  return panelBases.empty() ? nullptr : panelBases.back().Get();
}

void PanelManager::ClearAll() {
  // No exit step runs here and no entity is destroyed; only the references are dropped.
  panelDict.clear();
  panelBases.clear();
}

engine::Transform* PanelManager::PanelParent() {
  if (!panelParent) {
    engine::Entity* found = engine::FindByName("PopUpWindows");
    panelParent = found ? &found->transform() : nullptr;
  }
  return panelParent.Get();
}

void PanelManager::SetDic(ComPanelType panelType) {
  if (panelOcjectDic.contains(panelType)) return;
  // Before the home screen has handed its list over there is nothing to search yet.
  const ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) return;
  const std::string name = NameOf(panelType);
  engine::Ref<engine::Entity> found;
  for (const engine::Ref<engine::Entity>& entry : controller->PanelList)
    if (entry && entry->name() == name) {
      found = entry;
      break;
    }
  // A name missing from the list is stored as a null reference, so later pushes do not search
  // again. The return without a controller stores nothing and leaves the search to a later push.
  panelOcjectDic[panelType] = found;
}

PanelBase* PanelManager::GetPanel(ComPanelType panelType) {
  if (PanelBase* live = GetUI(panelType)) return live;
  auto tpl = panelOcjectDic.find(panelType);
  if (tpl == panelOcjectDic.end() || !tpl->second) {
    engine::Log::Error("PanelManager: no panel template named " + NameOf(panelType));
    return nullptr;
  }
  return Register(panelType, engine::Clone(*tpl->second, PanelParent(), false));
}

PanelBase* PanelManager::GetPanel(ComPanelType panelType, engine::Transform* parent) {
  if (PanelBase* live = GetUI(panelType)) return live;
  auto tpl = panelOcjectDic.find(panelType);
  if (tpl == panelOcjectDic.end() || !tpl->second) {
    engine::Log::Error("PanelManager: no panel template for " + NameOf(panelType));
    return nullptr;
  }
  engine::Entity* copy = engine::Clone(*tpl->second, parent, false);
  // Indices start at 0: with five children, the copy among them, index 4 is the last place.
  if (copy && parent) copy->transform().SetSiblingIndex(static_cast<int>(parent->childCount()) - 1);
  return Register(panelType, copy);
}

PanelBase* PanelManager::Register(ComPanelType panelType, engine::Entity* copy) {
  if (!copy) return nullptr;
  PanelBase* panel = copy->Get<PanelBase>();
  if (!panel) {
    engine::Log::Error("PanelManager: the template " + copy->name() + " carries no panel");
    // The copy is of no use without a panel component, so it is destroyed rather than left in the
    // scene.
    engine::Destroy(copy);
    return nullptr;
  }
  panelDict[panelType] = panel;
  return panel;
}

PanelBase* PanelManager::GetUI(ComPanelType panelType) {
  auto live = panelDict.find(panelType);
  return live == panelDict.end() ? nullptr : live->second.Get();
}

bool PanelManager::IsOnStack(const PanelBase* panel) const {
  return std::any_of(panelBases.begin(), panelBases.end(),
                     [panel](const engine::Ref<PanelBase>& p) { return p.Get() == panel; });
}

void PanelManager::PruneStack() {
  // Callers use back() without a null test right after this.
  std::erase_if(panelBases, [](const engine::Ref<PanelBase>& p) { return !p; });
}

bool PanelManager::IsRewardPanel(const PanelBase* panel) { return dynamic_cast<const RewardPanel*>(panel) != nullptr; }

void PanelManager::ExitPanel(PanelBase& panel) {
  // A reward's flight outlives the panel's place on the stack: it ends by crediting.
  if (!IsRewardPanel(&panel)) panel.StopPanelRoutines();
  panel.OnExit();
}
