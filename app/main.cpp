#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/scenes/EngineDemoScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

// Runs the engine demo headless for a number of frames.
int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (arg == "--headless") {
    } else {
      std::fprintf(stderr, "usage: zarnok [--headless] [--frames N]\n");
      return 2;
    }
  }
  engine::Runtime runtime;
  content::RegisterEngineDemoScene();
  engine::Scenes::Load("EngineDemo");
  runtime.StepFrames(frames);
  runtime.Quit();
  return 0;
}
