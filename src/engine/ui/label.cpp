#include "engine/ui/label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::inline Engine {
namespace {

using Excess = TextLayout::Excess;

/// Canvas units by which a text may exceed its room, so that rounding never breaks a line.
constexpr float kFitTolerance = 0.5f;
/// Pixels around the ink, for the soft edge and for baselines that are moved onto the grid.
constexpr float kRasterMargin = 2;
constexpr int kLongestRaster = 2 * kLargestTexture;
/// Persian letters reach far above or below the line. Moving them most of the way to the middle centres them and
/// still shows which ones hang.
constexpr float kArabicCentering = 0.8f;

PerRun<bool> persianDigits;
PerRun<Event<Label&>> anyTextChanged;

bool Fits(const TextLayout& layout, Vec2 room) {
  return layout.Box().Width() <= room.x + kFitTolerance && layout.TightHeight() <= room.y + kFitTolerance;
}

}  // namespace

void Label::UsePersianDigits(bool use) {
  if (std::exchange(*persianDigits, use) == use) return;
  for (Label* label : Scenes::FindAll<Label>(Search::IncludeInactive)) label->Invalidate();
}

void Label::SetText(std::string_view text) {
  if (_text == text) return;
  _text = text;
  Invalidate();
  textChanged.Raise();
  anyTextChanged->Raise(*this);
}

Event<Label&>& Label::AnyTextChanged() { return *anyTextChanged; }

std::string Label::PlainText() const { return PlainTextOf(_text, _style, _visibleCharacters); }

void Label::SetStyle(const TextStyle& style) {
  if (Change(_style, style)) Invalidate();
}

int Label::CharacterCount() const { return static_cast<int>(Natural()->Display().characters.size()) - 1; }

bool Label::IsOverflowing() const { return !_style.mayOverflow && !_text.empty() && !Fits(Fitted(), GetNode().Size()); }

Rect Label::CaretRect(std::size_t byteOffset) const {
  const Rect caret = Fitted().CaretAt(byteOffset);
  return {caret.min + Origin(), caret.max + Origin()};
}

SizeWish Label::WishedWidth() { return {.min = 0, .preferred = std::ceil(Natural()->Box().Width())}; }

SizeWish Label::WishedHeight(float width) { return {.min = 0, .preferred = HeightFor(_text, width)}; }

float Label::HeightFor(std::string_view text, float width) const {
  // As `LayOut`: a text that is narrow enough keeps its natural lines. A group that has no width for it yet asks
  // again once it has; wrapped at no width, each letter would make a line, at the cost of a long text's layout.
  auto layout = TextLayout::For({text, _style, *persianDigits, _style.size});
  if (_style.wrap && width > 0 && layout->Box().Width() > width + kFitTolerance) {
    layout = TextLayout::For({text, _style, *persianDigits, _style.size, Excess::WrapAnywhere, width});
  }
  return std::ceil(layout->Box().Height());
}

void Label::Draw(Painter& painter) {
  if (_text.empty() || _visibleCharacters <= 0 || Alpha() <= 0) return;
  const TextLayout& layout = Fitted();
  const Vec2 origin = Origin();
  const Rect ink = layout.Ink();
  if (ink == Rect{} || !painter.Shows({origin + ink.min, origin + ink.max})) return;

  // Plain text is painted white and tinted, so one raster serves every colour.
  const bool tinted = !layout.HasOwnColors();
  const Raster raster{_fitted, _rasterScale.Choose(painter), tinted ? Color::White() : GetColor().WithAlpha(1),
                      std::min(_visibleCharacters, CharacterCount())};
  if (raster != _raster) Rasterise(raster);
  painter.Textured({origin + _textureRect.min, origin + _textureRect.max}, _texture,
                   tinted ? GetColor() : Color::White().WithAlpha(Alpha()));
}

void Label::OnActivated() { RequestLayout(GetNode()); }

void Label::OnDeactivated() {
  _texture = nullptr;
  _raster = {};
  _rasterScale = {};
  RequestLayout(GetNode());
}

Graphic& Label::AddCopy(Node& node) const {
  Label& copy = node.Add<Label>({.text = _text, .style = _style});
  copy._visibleCharacters = _visibleCharacters;
  return copy;
}

void Label::Invalidate() {
  _natural = nullptr;
  _fitted = nullptr;
  RequestRedraw();
  RequestLayout(GetNode());
}

const std::shared_ptr<const TextLayout>& Label::Natural() const {
  if (!_natural) _natural = TextLayout::For({_text, _style, *persianDigits, _style.size});
  return _natural;
}

bool Label::IsFitted() const { return _fitted && GetNode().Size() == _fittedRoom; }

const TextLayout& Label::Fitted() const {
  const Vec2 room = GetNode().Size();
  if (_fitted && room == _fittedRoom) return *_fitted;
  const Excess excess = _style.wrap ? Excess::WrapAnywhere : _style.ellipsis ? Excess::Ellipsis : Excess::Keep;
  _fitted = LayOut(SizeThatFits(room), excess, room.x);
  _fittedRoom = room;
  return *_fitted;
}

std::shared_ptr<const TextLayout> Label::LayOut(float size, Excess excess, float width) const {
  // A text that is narrow enough is the same at every width, which spares it new layouts while its node is resized.
  auto free = size == _style.size ? Natural() : TextLayout::For({_text, _style, *persianDigits, size});
  if (excess == Excess::Keep || free->Box().Width() <= width + kFitTolerance) return free;
  return TextLayout::For({_text, _style, *persianDigits, size, excess, width});
}

float Label::SizeThatFits(Vec2 room) const {
  // Text shrinks rather than have a word broken.
  const Excess excess = _style.wrap ? Excess::WrapWords : Excess::Keep;
  const auto fits = [&](float size) { return Fits(*LayOut(size, excess, room.x), room); };
  if (_style.minSize <= 0 || _style.minSize >= _style.size || fits(_style.size)) return _style.size;

  // Whole sizes only, so that the search leaves few layouts behind in the cache.
  float smallest = _style.minSize;
  float tooLarge = _style.size;
  while (tooLarge - smallest > 1) {
    const float size = std::round((smallest + tooLarge) / 2);
    (fits(size) ? smallest : tooLarge) = size;
  }
  return smallest;
}

Vec2 Label::Origin() const {
  const TextLayout& layout = Fitted();
  const Rect rect = GetNode().LocalRect();
  const Rect box = layout.Box();
  if (_style.opticalCenter && _style.font != Font::Icons) {
    const Vec2 ink = layout.Ink().Center();
    return rect.Center() - Vec2(ink.x, Lerp(box.Center().y, ink.y, layout.HasArabic() ? kArabicCentering : 0));
  }
  const VerticalAlign vertical = _style.verticalAlign;
  const Vec2 alignment(layout.Alignment(), vertical == VerticalAlign::Middle ? 0.5f : vertical == VerticalAlign::Top);
  return rect.min + (rect.Size() - box.Size()) * alignment - box.min;
}

void Label::Rasterise(const Raster& raster) {
  const Rect ink = raster.layout->Ink();
  const float scale =
      std::min(raster.scale, (kLongestRaster - 4 * kRasterMargin) / std::max(ink.Width(), ink.Height()));
  const Rect pixels{glm::floor(ink.min * scale) - kRasterMargin, glm::ceil(ink.max * scale) + kRasterMargin};
  const Pixel color = Pixel::From(raster.color);
  const std::string key = fmt::format("text {:.4f} {} {} {} {} {}", scale, color.r, color.g, color.b,
                                      raster.characterCount, raster.layout->Key());
  _texture = textureCache->Get(key, [&] {
    return std::make_shared<const Texture>(
        PixelSize(pixels.Size()), Sampling::Smooth, [raster, pixels, scale](Image& image, int firstRow, int endRow) {
          raster.layout->PaintRows(image, firstRow, endRow, pixels, scale, raster.color, raster.characterCount);
        });
  });
  _textureRect = {pixels.min / scale, pixels.max / scale};
  _raster = raster;
}

}  // namespace Brackenhold::inline Engine
