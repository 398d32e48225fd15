#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The whole program: reads the command line, builds the world and runs the loop. Returns the
// process exit code (2 for a bad command line or script).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
