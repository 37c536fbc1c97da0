// The copies of textures that OpenGL holds.
#pragma once

#include <map>
#include <memory>

#include "engine/render/texture.h"

namespace Brackenhold::inline Engine {

class GlTextures {
 public:
  GlTextures() = default;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;
  ~GlTextures();

  /// Paints and uploads the texture at its first use.
  void Bind(const SharedTexture& texture, int unit);
  /// Frees the copies of textures that no longer exist.
  void Sweep();

 private:
  std::map<std::weak_ptr<const Texture>, unsigned, std::owner_less<>> _names;
};

}  // namespace Brackenhold::inline Engine
