// Shows a text, given in logical order, in its node's rectangle. It does all shaping and reordering itself.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/render/text/display_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/text_style.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_item.h"
#include "engine/ui/raster_scale.h"

namespace Brackenhold::inline Engine {

///   node.Add<Label>({.text = "Play", .color = cream, .style = {.size = 60, .minSize = 36}});
///
/// The text is drawn literally unless the style turns tags on. A label blocks no touches unless it is told to.
class Label final : public Graphic, public LayoutItem {
 public:
  static constexpr int kAllCharacters = std::numeric_limits<int>::max();

  struct Wiring {
    std::string text;
    Color color;
    TextStyle style;
  };

  /// For this run and every label: whether digits are drawn as Persian ones. The language decides.
  static void UsePersianDigits(bool use);

  Label() : Label(Wiring{}) {}
  explicit Label(const Wiring& wiring) : Graphic(wiring.color, false), _text(wiring.text), _style(wiring.style) {}

  /// Exactly what was given.
  const std::string& Text() const { return _text; }
  void SetText(std::string_view text);
  /// In plain decimal digits, which the label draws in the language's own.
  void SetNumber(std::int64_t number) { SetText(std::to_string(number)); }
  /// What the shaper is given: the text without its tags, letters folded and digits as they are drawn.
  const std::string& DisplayedText() const { return Natural()->Display().text; }
  /// Shapes the text again, as after a change of fonts. The text stays, and no change is announced.
  void Reshape() { Invalidate(); }
  /// Whether the text is shaped at its own size, as it is once a layout has asked for the label's width.
  bool IsShaped() const { return _natural != nullptr; }
  /// Sets the text in its node's room, wrapped and shrunk, as drawing it would.
  void Fit() const { Fitted(); }
  bool IsFitted() const;
  /// What a reader sees: no tags or direction marks, and only the visible characters. Digits are as they were given.
  std::string PlainText() const;

  const TextStyle& Style() const { return _style; }
  void SetStyle(const TextStyle& style);
  void SetFontSize(float size) { SetStyleField(&TextStyle::size, size); }
  void SetFont(Font font) { SetStyleField(&TextStyle::font, font); }
  void SetAlign(TextAlign align) { SetStyleField(&TextStyle::align, align); }
  void SetRightToLeft(bool rightToLeft) { SetStyleField(&TextStyle::rightToLeft, rightToLeft); }
  void SetLatinDigits(bool latinDigits) { SetStyleField(&TextStyle::latinDigits, latinDigits); }
  void SetWrap(bool wrap) { SetStyleField(&TextStyle::wrap, wrap); }
  void SetTags(bool tags) { SetStyleField(&TextStyle::tags, tags); }

  /// Code points outside tags.
  int CharacterCount() const;
  /// Only the first so many are drawn, in the shapes and places they have in the whole text. It outlasts `SetText`.
  int VisibleCharacters() const { return _visibleCharacters; }
  void SetVisibleCharacters(int count) { Change(_visibleCharacters, count); }

  /// The size of the text as it is set now, wrapped and shrunk.
  Vec2 TextSize() const { return Fitted().Box().Size(); }
  float ShownFontSize() const { return Fitted().Size(); }
  int LineCount() const { return Fitted().LineCount(); }
  /// The text sticks out of the rectangle although the style does not allow it to.
  bool IsOverflowing() const;
  bool HasMissingGlyphs() const { return Fitted().HasMissingGlyphs(); }

  /// Where a caret before that byte of `Text` stands, in the node's space: as high as its line and without width.
  Rect CaretRect(std::size_t byteOffset) const;
  /// The caret position nearest to a point of the node's space.
  std::size_t OffsetAt(Vec2 localPoint) const { return Fitted().OffsetAt(localPoint - Origin()); }

  SizeWish WishedWidth() override;
  SizeWish WishedHeight(float width) override;
  LayoutItem* AsLayoutItem() override { return this; }
  /// The height that this label would wish for at `width` if it showed `text`: for a box that shows several texts in
  /// turn and keeps one size.
  float HeightFor(std::string_view text, float width) const;

  void Draw(Painter& painter) override;

  /// Not raised when a text is set that the label has already.
  Event<> textChanged;
  /// The same, for every label of the run: for whoever cleans texts that others write.
  static Event<Label&>& AnyTextChanged();

 private:
  /// What the texture was made from.
  struct Raster {
    std::shared_ptr<const TextLayout> layout;
    float scale = 0;
    Color color;
    int characterCount = 0;

    bool operator==(const Raster&) const = default;
  };

  template <class T>
  void SetStyleField(T TextStyle::* field, T value) {
    TextStyle style = _style;
    style.*field = value;
    SetStyle(style);
  }

  void OnActivated() override;
  void OnDeactivated() override;
  Graphic& AddCopy(Node& node) const override;

  void Invalidate();
  const std::shared_ptr<const TextLayout>& Natural() const;
  const TextLayout& Fitted() const;
  std::shared_ptr<const TextLayout> LayOut(float size, TextLayout::Excess excess, float width) const;
  float SizeThatFits(Vec2 room) const;
  /// Where the fitted layout's origin lies in the node's space.
  Vec2 Origin() const;
  void Rasterise(const Raster& raster);

  std::string _text;
  TextStyle _style;
  int _visibleCharacters = kAllCharacters;

  /// At full size with no limit to its width, and as it is set in `_fittedRoom`. Both are made when first needed.
  mutable std::shared_ptr<const TextLayout> _natural;
  mutable std::shared_ptr<const TextLayout> _fitted;
  mutable Vec2 _fittedRoom{0};

  RasterScale _rasterScale;
  Raster _raster;
  SharedTexture _texture;
  /// In the layout's space.
  Rect _textureRect;
};

}  // namespace Brackenhold::inline Engine
