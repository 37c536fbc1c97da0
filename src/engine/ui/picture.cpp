/*
 * Fits a sprite to its node's rectangle and draws it as one quad or as nine slices, cut to the
 * filled part. Drawing first settles the shown rectangle, then the part of the sprite that covers
 * it, and from both the texture's scale and sampling. Masking takes the same steps, but leaves the
 * fill amount out.
 */
#include "engine/ui/picture.h"

#include <algorithm>
#include <array>

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

void Picture::SetSprite(const Sprite& sprite) {
  // The texture must be dropped here, since refreshing compares only scale and sampling and would
  // keep the old sprite's.
  if (Change(_look.sprite, sprite)) ForgetTexture();
}

void Picture::Draw(Painter& painter) {
  const Rect rect = ShownRect();
  if (!_look.sprite || rect.Width() <= 0 || rect.Height() <= 0 || !painter.Shows(rect)) return;
  const Rect uv = ShownUv(rect);
  RefreshTexture(painter, rect, uv);
  if (IsSliced()) return DrawSlices(painter, rect);
  DrawPiece(painter, rect, uv, FilledPart(rect));
}

void Picture::ShapeMask(const Painter& painter, ClipShape& shape) {
  shape.box.rect = ShownRect();
  RefreshTexture(painter, shape.box.rect, ShownUv(shape.box.rect));
  shape.texture = _texture;
}

void Picture::ForgetTexture() {
  _texture = nullptr;
  _rasterScale = {};
}

Graphic& Picture::AddCopy(Node& node) const { return node.Add<Picture>(_look); }

Rect Picture::ShownRect() const {
  const Rect rect = GetNode().LocalRect();
  if (!_look.keepAspect || !_look.sprite) return rect;
  // The absolute size allows for a mirrored part. A 200 by 100 sprite in a 100 by 100 rectangle
  // gets a half size of 50 by 25, and so is shown at 100 by 50.
  const Vec2 natural = _look.sprite.Size() * glm::abs(_look.uv.Size());
  const Vec2 half = natural * (std::min(rect.Width() / natural.x, rect.Height() / natural.y) / 2);
  return {rect.Center() - half, rect.Center() + half};
}

Rect Picture::ShownUv(const Rect& rect) const {
  if (_look.tileSize.x <= 0 || _look.tileSize.y <= 0) return _look.uv;
  // A rectangle 300 wide with tiles of 100 spans three: around a centre of 0.5, that is from -1 to
  // 2.
  const Vec2 half = rect.Size() / _look.tileSize / 2.0f;
  return {_look.uv.Center() - half, _look.uv.Center() + half};
}

Rect Picture::FilledPart(const Rect& rect) const {
  const Vec2 empty = rect.Size() * (1 - _look.fillAmount);
  Rect filled = rect;
  switch (_look.fillFrom) {
    case FillFrom::Left: filled.max.x -= empty.x; break;
    case FillFrom::Right: filled.min.x += empty.x; break;
    case FillFrom::Bottom: filled.max.y -= empty.y; break;
    case FillFrom::Top: filled.min.y += empty.y; break;
  }
  return filled;
}

void Picture::RefreshTexture(const Painter& painter, const Rect& rect, const Rect& uv) {
  float scale = 1;
  if (_look.sprite.IsDrawing()) {
    const Vec2 stretch = rect.Size() / glm::max(_look.sprite.Size() * glm::abs(uv.Size()), 1.0f);
    // The larger stretch decides, so that neither axis is short of pixels. Slices go by the
    // border's scale, as their middle may stretch much further.
    scale = _rasterScale.Choose(painter, IsSliced() ? _look.borderScale : std::max(stretch.x, stretch.y));
  }
  const bool repeats = !kWholeTexture.Contains(uv.min) || !kWholeTexture.Contains(uv.max);
  if (_texture && scale == _textureScale && repeats == (_texture->GetSampling() == Sampling::Repeating)) return;
  _texture = _look.sprite.GetTexture(scale, repeats);
  _textureScale = scale;
}

void Picture::DrawSlices(Painter& painter, const Rect& rect) const {
  const Vec2 lower(_look.border.left, _look.border.bottom);
  const Vec2 upper(_look.border.right, _look.border.top);
  // Borders that do not fit the rectangle shrink until they meet.
  const Vec2 scale = glm::min(rect.Size() / glm::max(lower + upper, 1.0f), _look.borderScale);
  const Vec2 size = _look.sprite.Size();
  // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, which leaves the
  // middle column no width. The cuts in the sprite below stay where they are.
  const std::array cuts{rect.min, rect.min + lower * scale, rect.max - upper * scale, rect.max};
  const std::array uvCuts{Vec2(0), lower / size, 1.0f - upper / size, Vec2(1)};
  const auto cell = [](const std::array<Vec2, 4>& at, int column, int row) {
    return Rect{{at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y}};
  };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      DrawPiece(painter, cell(cuts, column, row), cell(uvCuts, column, row), FilledPart(rect));
    }
  }
}

void Picture::DrawPiece(Painter& painter, const Rect& piece, const Rect& uv, const Rect& filled) const {
  const Rect part = Intersection(piece, filled);
  if (part.Width() <= 0 || part.Height() <= 0) return;
  // Cuts the sprite along with the piece instead of squeezing it: a piece 100 wide, filled to 25,
  // shows the first quarter of its part. The return above keeps empty pieces from dividing by
  // zero.
  const auto uvAt = [&](Vec2 point) { return uv.min + uv.Size() * ((point - piece.min) / piece.Size()); };
  painter.Textured(part, _texture, GetColor(), {uvAt(part.min), uvAt(part.max)});
}

}  // namespace Brackenhold::inline Engine
