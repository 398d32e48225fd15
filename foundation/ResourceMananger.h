#pragma once

#include "foundation/MonoSingleton.h"

// The shooting scenes' template registry, kept across scenes. LoadingCount counts registration
// steps in progress; the loading scene runs its bar slowly while it is above 0.
class ResourceMananger : public MonoSingleton<ResourceMananger> {
 public:
  int LoadingCount = 0;

  void OnFirstFrame() override;
};
