// The copies of textures that OpenGL holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace Brackenhold::inline Engine {

/// The copies of textures that the frame on screen does not draw are kept up to this size in all, so that a label or
/// an icon that comes back is not painted again; larger pictures, such as a whole mosaic, are let go once hidden.
inline constexpr std::size_t kHiddenTextureBytes = std::size_t{4} << 20;

class GlTextures {
 public:
  GlTextures() = default;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;
  ~GlTextures();

  /// Paints and uploads the texture at its first use, or at its first use after it was let go.
  void Bind(const SharedTexture& texture, int unit);
  /// Frees the copies of textures that no longer exist, and those of textures that `shown` does not draw beyond
  /// `kHiddenTextureBytes`, the largest first. A frame that draws the textures of the last one, while no copy has
  /// been made and none that it hid has gone since, frees nothing and is passed over.
  void Sweep(const DrawList& shown);
  /// The textures that OpenGL holds a copy of.
  std::size_t Count() const { return _copies.size(); }
  /// The sweeps that were not passed over.
  std::uint64_t WholeSweeps() const { return _sweeps; }

 private:
  struct Copy {
    unsigned name = 0;
    std::size_t bytes = 0;
    /// The last sweep whose frame drew it.
    std::uint64_t shownAt = 0;
  };

  using Copies = std::map<std::weak_ptr<const Texture>, Copy, std::owner_less<>>;

  /// Whether a sweep would change nothing: `_drawn` holds the textures that `shown` draws.
  bool FreesNothing(const DrawList& shown);
  void MarkShown(const SharedTexture& texture);
  void LetGoOfHidden();

  Copies _copies;
  std::uint64_t _sweeps = 0;
  /// The textures that the frame of the last sweep drew, in its order, with repeats; and those of the frame now.
  std::vector<const Texture*> _swept;
  std::vector<const Texture*> _drawn;
  /// The copies after the last sweep, and those of them that its frame did not draw.
  std::size_t _sweptCopies = 0;
  std::vector<Copies::const_iterator> _hidden;
};

}  // namespace Brackenhold::inline Engine
