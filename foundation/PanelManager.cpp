#include "foundation/PanelManager.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

void PanelManager::OnCreate() {
  MonoSingleton::OnCreate();
  const std::string language = engine::Platform::Started() ? engine::Platform::Get().device().language() : "English";
  engine::Log::Error("Language" + language);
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
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
