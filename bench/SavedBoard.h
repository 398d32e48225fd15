#pragma once

#include <functional>
#include <string>

class SaveDataCom;

namespace bench {

// Writes a save past the first-run guide with all twelve spaces holding guns into the data
// folder `data`, then plays the first scenes in this process; returns the frames from the first
// scene to "demo" active. `adjust` changes the record before it is written.
int PrepareFullBoard(const std::string& data, const std::function<void(SaveDataCom&)>& adjust = {});

}  // namespace bench
