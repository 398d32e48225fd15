#pragma once
// Reads a source tree's quoted includes and the engine modules' declared CMake dependencies.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace layout_test {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to the tree's root
  int line;
  std::string target;
};

inline std::string Where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

// Every quoted include of the .h and .cpp files under root/folder.
inline std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
  std::vector<Include> out;
  const fs::path top = root / folder;
  if (!fs::exists(top)) return out;
  const std::regex inc(R"(^\s*#\s*include\s*\"([^\"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, inc)) out.push_back({fs::relative(entry.path(), root).string(), n, m[1]});
    }
  }
  return out;
}

// The engine module a path lies in ("engine/ui/Text.h" -> "ui"), or "" outside engine/.
inline std::string EngineModuleOf(const std::string& path) {
  static const std::regex module(R"(^engine/([a-z]+)/)");
  std::smatch m;
  return std::regex_search(path, m, module) ? std::string(m[1]) : std::string();
}

// Each engine module under root/engine and the modules its target names in
// `zarnok_engine_module(NAME DEPS ...)` (engine_X entries; libraries are left out).
inline std::map<std::string, std::set<std::string>> DeclaredModules(const fs::path& root) {
  std::map<std::string, std::set<std::string>> out;
  const fs::path engine = root / "engine";
  if (!fs::exists(engine)) return out;
  const std::regex call(R"(zarnok_engine_module\(\s*([a-z]+)([^)]*)\))");
  const std::regex dep(R"(\bengine_([a-z]+)\b)");
  for (const auto& entry : fs::directory_iterator(engine)) {
    const fs::path lists = entry.path() / "CMakeLists.txt";
    if (!entry.is_directory() || !fs::exists(lists)) continue;
    std::ifstream in(lists);
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    std::smatch m;
    if (!std::regex_search(body, m, call)) continue;
    std::set<std::string>& deps = out[m[1]];
    const std::string args = m[2];
    for (std::sregex_iterator it(args.begin(), args.end(), dep), end; it != end; ++it) deps.insert((*it)[1]);
  }
  return out;
}

// Includes of an engine module by another module whose target does not declare it.
inline std::vector<std::string> UndeclaredModuleIncludes(const fs::path& root) {
  const auto declared = DeclaredModules(root);
  std::vector<std::string> violations;
  for (const auto& [module, deps] : declared)
    for (const Include& inc : IncludesUnder(root, "engine/" + module)) {
      const std::string to = EngineModuleOf(inc.target);
      if (to.empty() || to == module || deps.count(to)) continue;
      violations.push_back(Where(inc) + " (" + module + " does not depend on " + to + ")");
    }
  return violations;
}

}  // namespace layout_test
