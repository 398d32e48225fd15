#pragma once

namespace engine {

// Adds the render state of each dumped entity under "render": renderer enabled flag, material
// names and the drawn "_Color"; a camera's field of view; a particle system's playing flag and
// particle count; an animator's state. Called once by the front end.
void RegisterRenderDumpFields();

}  // namespace engine
