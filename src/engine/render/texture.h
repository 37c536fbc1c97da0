// Pixels for a back end to draw with. They never change, and are only produced when a back end asks for them.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/render/image.h"

namespace Brackenhold::inline Engine {

enum class Sampling {
  Smooth,
  /// Smooth, for pictures that may be shown far smaller than they are.
  Mipmapped,
  /// Smooth, and repeated outside 0 to 1.
  Repeating,
  /// Exact texels, for data that a material reads.
  Nearest,
};

class Texture {
 public:
  /// `paint` returns an image of `size` with premultiplied alpha, or, for data (data_texture.h), as it is.
  Texture(PixelSize size, Sampling sampling, std::function<Image()> paint)
      : _size(size), _sampling(sampling), _paint(std::move(paint)) {}

  PixelSize Size() const { return _size; }
  Sampling GetSampling() const { return _sampling; }
  Image Paint() const { return _paint(); }

 private:
  PixelSize _size;
  Sampling _sampling;
  std::function<Image()> _paint;
};

using SharedTexture = std::shared_ptr<const Texture>;

}  // namespace Brackenhold::inline Engine
