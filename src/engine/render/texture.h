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
  /// `paintRows(image, firstRow, endRow)` paints those rows into an image of `size` that is clear there, each pixel
  /// as a painting of the whole has it: a frame that paints ahead may then paint a large picture a band at a time.
  using PaintRows = std::function<void(Image&, int, int)>;
  Texture(PixelSize size, Sampling sampling, PaintRows paintRows)
      : _size(size), _sampling(sampling), _paintRows(std::move(paintRows)) {}

  PixelSize Size() const { return _size; }
  Sampling GetSampling() const { return _sampling; }
  /// What was painted ahead is handed over once, its rows left unpainted painted now; a back end that asks again,
  /// having let its copy go, gets it painted anew.
  Image Paint() const;
  /// Paints now, for a frame that is yet to be shown, so that its first drawing does not have to: a band of rows of
  /// a picture painted by rows, else the whole. What a back end has painted already is not painted again. True once
  /// nothing is left to paint.
  bool PaintSomeAhead() const;
  bool NeedsPainting() const { return !_isPainted && (!_ahead || _rowsAhead < _size.y); }

 private:
  PixelSize _size;
  Sampling _sampling;
  std::function<Image()> _paint;
  PaintRows _paintRows;
  mutable std::optional<Image> _ahead;
  /// The rows of `_ahead` painted.
  mutable int _rowsAhead = 0;
  mutable bool _isPainted = false;
};

using SharedTexture = std::shared_ptr<const Texture>;

}  // namespace Brackenhold::inline Engine
