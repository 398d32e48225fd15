#pragma once

#include <string>
#include <vector>

namespace bench {

// The --set KEY=VALUE pairs the bench was started with: the game's settings (the table of
// docs/engine/platform.md), the trace.* switches among them. Every game a bench starts in this
// process takes them, and so does every child process of this binary.
const std::vector<std::string>& Sets();
// Takes "--set KEY=VALUE" pairs out of argv; false, with the reason, when one is no setting.
bool TakeSets(int& argc, char** argv, std::string& error);
// `args` with "--set" and each pair appended.
std::vector<std::string> WithSets(std::vector<std::string> args);

}  // namespace bench
