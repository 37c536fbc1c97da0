#include "engine/render/texture.h"

#include <algorithm>

namespace Brackenhold::inline Engine {
namespace {

/// About what a frame that paints ahead may paint of a text at once, in pixels: some tenths of a millisecond.
constexpr int kPixelsOfABand = 6000;

}  // namespace

Image Texture::Paint() const {
  _isPainted = true;
  if (_ahead) {
    if (_rowsAhead < _size.y) _paintRows(*_ahead, _rowsAhead, _size.y);
    Image painted = std::move(*_ahead);
    _ahead.reset();
    return painted;
  }
  if (_paint) return _paint();
  Image painted(_size);
  _paintRows(painted, 0, _size.y);
  return painted;
}

bool Texture::PaintSomeAhead() const {
  if (!NeedsPainting()) return true;
  if (!_paintRows) {
    _ahead = _paint();
    _rowsAhead = _size.y;
    return true;
  }
  if (!_ahead) _ahead.emplace(_size);
  const int endRow = std::min(_rowsAhead + std::max(kPixelsOfABand / std::max(_size.x, 1), 1), _size.y);
  _paintRows(*_ahead, _rowsAhead, endRow);
  _rowsAhead = endRow;
  return _rowsAhead == _size.y;
}

}  // namespace Brackenhold::inline Engine
