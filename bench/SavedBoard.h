#pragma once

#include <string>

namespace bench {

// Writes a save past the first-run guide with all twelve spaces holding guns into the data
// folder `data`, then plays the first scenes in this process; returns the frames from the first
// scene to "demo" active.
int PrepareFullBoard(const std::string& data);

}  // namespace bench
