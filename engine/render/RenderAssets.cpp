/*
 * Connects Assets to the render registries by registering a path lookup and a folder listing per
 * type. Textures get a pair of their own that falls back to sprites; the other types go straight
 * to their registry.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Assets.h"

namespace engine {
namespace {

template <class T>
void Install() {
  Assets::RegisterProvider<T>([](const std::string& path) { return AssetRegistry<T>::Get(path); },
                              [](const std::string& folder) { return AssetRegistry<T>::PathsIn(folder); });
}

}  // namespace

void InstallRenderAssetProviders() {
  Assets::RegisterProvider<Texture>(
      [](const std::string& path) -> std::shared_ptr<Texture> {
        if (auto t = TextureRegistry::Get(path)) return t;
        if (auto s = SpriteRegistry::Get(path)) return s->texture();
        return nullptr;
      },
      [](const std::string& folder) {
        std::vector<std::string> paths = TextureRegistry::PathsIn(folder);
        // A path held by both registries is listed once, matching the lookup above, where the
        // texture wins.
        for (std::string& p : SpriteRegistry::PathsIn(folder))
          if (!TextureRegistry::Contains(p)) paths.push_back(std::move(p));
        std::sort(paths.begin(), paths.end());
        return paths;
      });
  Install<Sprite>();
  Install<Material>();
  Install<AnimatorController>();
  Install<AnimationClip>();
}

}  // namespace engine
