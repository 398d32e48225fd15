#pragma once

#include <optional>
#include <string>

#include "shooting/levels/LevelData.h"

// The level table "AssetsBundle/LevelInfo", read once into memory. None (logged) when the asset is
// missing or is not a level table.
std::optional<Class::LevelData> GetWaveDataJsonToObject();
// The same from a text, reporting what went wrong in `error`.
std::optional<Class::LevelData> GetWaveDataJsonToObject(const std::string& text, std::string& error);
