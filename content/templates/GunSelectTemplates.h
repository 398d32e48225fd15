#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/GunPropertyData.h"

#include "merge/BowsPool.h"

namespace content {

// The gun selection panels: the home screen's (panel list "ComPanels/SelectPanel") and the
// shooting level's ("GunSelect/SelectPanel_InFight", pushed by the shooting screen under its
// canvas), on the layout "GunSelect".
void RegisterGunSelectTemplates();

// The gun rows a level's player holds for the in-fight carousel: one per gun level, in level
// order, from the base gun table (the rows of the unit sheet), each with its level's model as its
// display. Empty when the table cannot be read (logged with the row and column at fault).
std::shared_ptr<CompoundInterface::BowsPool> MakeBowsPool();
// The rows of a gun table as the pool's guns; every number is read whole and range-checked into
// its field. False, the pool unchanged, with "Data/GunsProperty row N column NAME: ..." in `error`
// (rows counted from 1) for the first cell that does not read.
bool ReadBows(const std::vector<GunPropertyData>& rows, CompoundInterface::BowsPool& pool, std::string& error);

// The path of the in-fight template.
inline constexpr const char* kSelectInFightTemplate = "GunSelect/SelectPanel_InFight";

}  // namespace content
