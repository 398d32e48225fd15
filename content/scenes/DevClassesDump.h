#pragma once

// Adds to the runner's dump, per entity, the developer scenes' and small utilities' components it
// carries ("classes"), so a run shows which of them the game made.
namespace content {

void RegisterDevClassesDump();

}  // namespace content
