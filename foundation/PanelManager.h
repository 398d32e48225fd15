#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/MonoSingleton.h"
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

 private:
  void LoadStrLanguage();
};
