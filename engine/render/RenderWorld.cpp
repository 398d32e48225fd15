/*
 * Keeps the draw lists as plain pointers in the order they were added. Adding a listed item or
 * removing an absent one changes nothing. The lists own nothing, so an object must be removed
 * before it is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

RenderWorld* RenderWorld::Current() { return Runtime::Exists() ? &Runtime::Get().Service<RenderWorld>() : nullptr; }

std::vector<Camera*> RenderWorld::CamerasByDepth() const {
  std::vector<Camera*> out = cameras_;
  // Sorts a copy, so cameras_ keeps its enable order. Stability settles ties: depths 1, 0, 0 come
  // out as second, third, first.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void RenderWorld::Add(Renderer* r) { AddOnce(renderers_, r); }
void RenderWorld::Remove(Renderer* r) { std::erase(renderers_, r); }
void RenderWorld::Add(Light* l) { AddOnce(lights_, l); }
void RenderWorld::Remove(Light* l) { std::erase(lights_, l); }
void RenderWorld::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderWorld::Remove(Camera* c) { std::erase(cameras_, c); }
void RenderWorld::Add(OutlineHighlighter* h) { AddOnce(highlighters_, h); }
void RenderWorld::Remove(OutlineHighlighter* h) { std::erase(highlighters_, h); }

}  // namespace engine
