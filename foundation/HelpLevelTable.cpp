/*
 * Forwards to the global function; without the leading :: it would call itself.
 */
#include "foundation/Help.h"
#include "shooting/levels/LevelTable.h"

std::optional<Class::LevelData> Help::GetWaveDataJsonToObject() { return ::GetWaveDataJsonToObject(); }
