#include "foundation/ResourceMananger.h"

void ResourceMananger::OnFirstFrame() { engine::KeepAcrossScenes(&entity()); }
