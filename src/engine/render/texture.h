// Pixels for a back end to draw with. They never change, and are only produced when a back end asks for them or a
// frame yet to be shown paints them ahead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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
  /// What was painted ahead is handed over once; a back end that asks again, having let its copy go, gets it painted
  /// anew.
  Image Paint() const {
    _isPainted = true;
    if (!_ahead) return _paint();
    Image painted = std::move(*_ahead);
    _ahead.reset();
    return painted;
  }
  /// Paints now, for a frame that is yet to be shown, so that its first drawing does not have to. What a back end
  /// has painted already is not painted again.
  void PaintAhead() const {
    if (!_isPainted && !_ahead) _ahead = _paint();
  }
  bool NeedsPainting() const { return !_isPainted && !_ahead; }

 private:
  PixelSize _size;
  Sampling _sampling;
  std::function<Image()> _paint;
  mutable std::optional<Image> _ahead;
  mutable bool _isPainted = false;
};

using SharedTexture = std::shared_ptr<const Texture>;

}  // namespace Brackenhold::inline Engine
