// Shows a sprite in its node's rectangle, tinted by the graphic's colour.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raster_scale.h"

namespace Brackenhold::inline Engine {

/// The side from which a partly filled picture grows.
enum class FillFrom { Left, Right, Bottom, Top };

///   node.Add<Picture>({.sprite = Sprite::Load("art/coin.svg"), .keepAspect = true});
///
/// Without a sprite it draws nothing. It has no size of its own: in a layout it keeps the one its node was given.
class Picture final : public Graphic {
 public:
  struct Wiring {
    Sprite sprite;
    Color color;
    /// As large as fits the rectangle without stretching, in its middle.
    bool keepAspect = false;
    /// Nine-slice: these margins of the sprite, in its own pixels, keep their size while the middle stretches.
    Insets border;
    /// Canvas units for each pixel of the border.
    float borderScale = 1;
    /// Above zero, the sprite repeats at this size, with one tile in the middle of the rectangle.
    Vec2 tileSize{0};
    /// The part of the sprite to show, from its lower left corner. Beyond 0 to 1 the sprite repeats.
    Rect uv = kWholeTexture;
    float fillAmount = 1;
    FillFrom fillFrom = FillFrom::Left;
    bool blocksTouch = true;
  };

  Picture() : Picture(Wiring{}) {}
  explicit Picture(const Wiring& wiring) : Graphic(wiring.color, wiring.blocksTouch), _look(wiring) {}

  const Sprite& GetSprite() const { return _look.sprite; }
  void SetSprite(const Sprite& sprite);
  void SetKeepAspect(bool keepAspect) { Change(_look.keepAspect, keepAspect); }
  Rect Uv() const { return _look.uv; }
  void SetUv(const Rect& uv) { Change(_look.uv, uv); }
  float FillAmount() const { return _look.fillAmount; }
  void SetFillAmount(float amount) { Change(_look.fillAmount, Clamp01(amount)); }

  void Draw(Painter& painter) override;
  void ShapeMask(const Painter& painter, ClipShape& shape) override;

 private:
  void OnDeactivated() override { ForgetTexture(); }
  Graphic& AddCopy(Node& node) const override;

  bool IsSliced() const { return _look.border != Insets{}; }
  Rect ShownRect() const;
  Rect ShownUv(const Rect& rect) const;
  Rect FilledPart(const Rect& rect) const;
  void ForgetTexture();
  void RefreshTexture(const Painter& painter, const Rect& rect, const Rect& uv);
  void DrawSlices(Painter& painter, const Rect& rect) const;
  void DrawPiece(Painter& painter, const Rect& piece, const Rect& uv, const Rect& filled) const;

  Wiring _look;
  RasterScale _rasterScale;
  SharedTexture _texture;
  float _textureScale = 0;
};

}  // namespace Brackenhold::inline Engine
