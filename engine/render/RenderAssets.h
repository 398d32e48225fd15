#pragma once

#include "engine/render/AnimatorController.h"
#include "engine/render/AssetRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

using TextureRegistry = AssetRegistry<Texture>;
using SpriteRegistry = AssetRegistry<Sprite>;
using MaterialRegistry = AssetRegistry<Material>;
using AnimatorControllerRegistry = AssetRegistry<AnimatorController>;
using AnimationClipRegistry = AssetRegistry<AnimationClip>;

// Lets Assets::Load / LoadAll find textures, sprites, materials, animator controllers and clips
// in the registries. A texture path with no texture of its own gives the texture of the sprite
// registered there. Called once by the front end (and by tests).
void InstallRenderAssetProviders();

}  // namespace engine
