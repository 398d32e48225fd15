#pragma once

#include <vector>

namespace engine {

class Camera;
class Light;
class OutlineHighlighter;
class Renderer;

// What the running world draws: the enabled, active renderers, lights and cameras, each in the
// order they were enabled. Kept up to date by their enable and disable hooks, so a renderer
// walks these lists instead of every component.
class RenderWorld {
 public:
  // The running world's; null without a runtime.
  static RenderWorld* Current();

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // Enabled, active outline highlighters (on or off): none, and no renderer has an outline to look for.
  const std::vector<OutlineHighlighter*>& highlighters() const { return highlighters_; }
  // Cameras in drawing order: by depth, then enable order.
  std::vector<Camera*> CamerasByDepth() const;

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(OutlineHighlighter* h);
  void Remove(OutlineHighlighter* h);

 private:
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<OutlineHighlighter*> highlighters_;
};

}  // namespace engine
