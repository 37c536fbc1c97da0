// The textures of all labels and pictures. Equal ones are shared: thirty tiles that show "E" hold one texture.
#pragma once

#include "engine/core/per_run.h"
#include "engine/render/shared_cache.h"
#include "engine/render/texture.h"

namespace Brackenhold::inline Engine {

inline constexpr std::size_t kSpareTextures = 96;
/// The longest side of a texture that the engine paints; every GLES 3 device takes this much.
inline constexpr int kLargestTexture = 2048;

inline PerRun<SharedCache<Texture>> textureCache{[] { return SharedCache<Texture>(kSpareTextures); }};

}  // namespace Brackenhold::inline Engine
