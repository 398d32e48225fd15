#pragma once

#include <filesystem>
#include <functional>

class SaveDataCom;

namespace app_test {

// Opens the save record of a data folder in a world of its own (scripted HTTP, no window), runs
// `fn` on it (stamina may be read and set there too) and writes it back when `write` is set.
void WithSavedData(const std::filesystem::path& dataDir, const std::function<void(SaveDataCom&)>& fn, bool write);

// A default save record of a player past the first-run guide; `justBack` dates the last visit
// and sign-in today, so the home screen opens with no offline income or sign-in to pay first.
void PastTheGuide(SaveDataCom& s, bool justBack = false);
// The same on the record as it stands (what a server's answer put there stays).
void SkipTheGuide(SaveDataCom& s, bool justBack = false);

// A data folder whose save has the coins for a purchase (12345) and one gun, in the first space:
// what a buy then a save point is checked against.
void PlantOneGunSave(const std::filesystem::path& dataDir);
// The spaces holding a gun.
int GunsPlaced(const SaveDataCom& s);

}  // namespace app_test
