#include "engine/render/text/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/render/shared_cache.h"
#include "engine/render/text/fonts.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr std::size_t kSpareLayouts = 256;
/// A text whose last word stands alone is narrowed this many times at most, to take a word down to it.
constexpr int kMostNarrowings = 4;

/// In ems. The fonts' own line metrics leave room for stacked marks that the game never shows (over two ems for
/// Arabic), and would set the two scripts at different heights.
struct LineMetrics {
  float height;
  /// How far the baseline lies below the middle of the line.
  float baselineDrop;
};

constexpr LineMetrics kLatinLine{1.25f, 0.35f};
constexpr LineMetrics kArabicLine{1.5f, 0.3f};
constexpr LineMetrics kIconLine{1, 0.35f};
/// An icon's square stands on the baseline; this puts its middle on the line's.
constexpr float kIconDrop = 0.5f - kIconLine.baselineDrop;

PerRun<SharedCache<TextLayout>> layouts{[] { return SharedCache<TextLayout>(kSpareLayouts); }};
PerRun<int> narrowedLayouts;

float AlignmentOf(TextAlign align, bool isRightToLeft) {
  if (align == TextAlign::Center) return 0.5f;
  return align == TextAlign::Right || align == (isRightToLeft ? TextAlign::Start : TextAlign::End) ? 1 : 0;
}

Fonts::Face FaceOf(const PangoGlyphItem& run) { return Fonts::FaceOf(run.item->analysis.font); }

template <class Visit>
void ForEachRunOf(const PangoLayoutLine* line, const Visit& visit) {
  for (const GSList* link = line->runs; link; link = link->next) visit(*static_cast<PangoGlyphItem*>(link->data));
}

/// Whether the text was wrapped so that its last line holds a single word, which reads as a stray.
bool EndsInLoneWord(PangoLayout* layout) {
  const int count = pango_layout_get_line_count(layout);
  if (count < 2) return false;
  const PangoLayoutLine* last = pango_layout_get_line_readonly(layout, count - 1);
  // A line of its own after a line break is the writer's choice.
  if (last->is_paragraph_start) return false;
  const char* text = pango_layout_get_text(layout);
  const auto first = g_utf8_pointer_to_offset(text, text + last->start_index);
  const auto end = g_utf8_pointer_to_offset(text, text + last->start_index + last->length);
  int attributeCount = 0;
  const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &attributeCount);
  for (auto offset = first + 1; offset < end && offset < attributeCount; ++offset) {
    if (attributes[offset].is_line_break) return false;
  }
  return true;
}

/// How many of its lines begin inside a word, which was wider than the text.
int BrokenWords(PangoLayout* layout) {
  const char* text = pango_layout_get_text(layout);
  const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, nullptr);
  int broken = 0;
  for (const GSList* link = pango_layout_get_lines_readonly(layout); link; link = link->next) {
    const int start = static_cast<const PangoLayoutLine*>(link->data)->start_index;
    if (start > 0 && !attributes[g_utf8_pointer_to_offset(text, text + start)].is_line_break) ++broken;
  }
  return broken;
}

/// The same for requests that look the same: the bytes of the numbers and of the choices, of a fixed length, then
/// the text. Formatting the numbers as text instead cost more than a lookup's all else, and a layout is looked up for
/// each wish of a label's size.
std::string KeyOf(const TextLayout::Request& request) {
  const TextStyle& style = request.style;
  const std::array numbers{request.size, style.size, style.lineSpacing, request.width};
  const std::array choices{
      static_cast<char>(request.excess),    static_cast<char>(style.font),
      static_cast<char>(style.align),       static_cast<char>(style.tags),
      static_cast<char>(style.rightToLeft), static_cast<char>(request.persianDigits && !style.latinDigits),
      static_cast<char>(style.mayOverflow)};
  std::string key;
  key.reserve(sizeof numbers + sizeof choices + request.text.size());
  key.append(reinterpret_cast<const char*>(numbers.data()), sizeof numbers);
  key.append(choices.data(), sizeof choices);
  key.append(request.text);
  return key;
}

/// Whether the lone word of the last line and the word that ends the line before, with the space between them, fit
/// in less than the text's width: no narrower width takes that word down otherwise. A long address on a line of its
/// own, such as a store's link, never has room for another word.
bool WordBeforeFitsBesideLoneWord(PangoLayout* layout) {
  const int count = pango_layout_get_line_count(layout);
  PangoLayoutLine* last = pango_layout_get_line_readonly(layout, count - 1);
  PangoLayoutLine* before = pango_layout_get_line_readonly(layout, count - 2);
  const char* text = pango_layout_get_text(layout);
  const auto lineStart = g_utf8_pointer_to_offset(text, text + before->start_index);
  const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, nullptr);
  auto wordStart = g_utf8_pointer_to_offset(text, text + before->start_index + before->length) - 1;
  while (wordStart > lineStart && !attributes[wordStart].is_line_break) --wordStart;
  // The ends of what the line shows of its last word and the space after it, in either direction of writing.
  const int wordIndex = static_cast<int>(g_utf8_offset_to_pointer(text, wordStart) - text);
  int* ranges = nullptr;
  int rangeCount = 0;
  pango_layout_line_get_x_ranges(before, wordIndex, before->start_index + before->length, &ranges, &rangeCount);
  int wordWidth = 0;
  for (int range = 0; range < rangeCount; ++range) wordWidth += ranges[2 * range + 1] - ranges[2 * range];
  g_free(ranges);
  PangoRectangle lastExtents{};
  pango_layout_line_get_extents(last, nullptr, &lastExtents);
  return wordWidth + lastExtents.width < pango_layout_get_width(layout);
}

/// A wrapped text whose last line is a single word, narrowed as little as takes a second word down to it, when that
/// keeps the number of lines and breaks no word; null when no width does. The narrowing is tried on a copy, so that
/// the text keeps its lines when none is found instead of being broken again at its own width.
PangoLayout* NarrowedToTakeAWordDown(PangoLayout* layout) {
  if (!EndsInLoneWord(layout) || !WordBeforeFitsBesideLoneWord(layout)) return nullptr;
  ++*narrowedLayouts;
  const int lineCount = pango_layout_get_line_count(layout);
  const int broken = BrokenWords(layout);
  PangoLayout* narrowed = pango_layout_copy(layout);
  PangoLayout* measured = layout;
  // A text breaks as it does at any width down to its widest line's, so each narrower width that breaks it otherwise
  // lies just under that line. Each breaks the whole text again, which costs about as much as shaping it did.
  for (int narrowing = 0; narrowing < kMostNarrowings; ++narrowing) {
    PangoRectangle extents{};
    pango_layout_get_extents(measured, nullptr, &extents);
    pango_layout_set_width(narrowed, std::min(pango_layout_get_width(measured), extents.width) - 1);
    measured = narrowed;
    if (pango_layout_get_line_count(narrowed) != lineCount || BrokenWords(narrowed) > broken) break;
    if (!EndsInLoneWord(narrowed)) return narrowed;
  }
  g_object_unref(narrowed);
  return nullptr;
}

/// Draws glyphs into an image. Outlines are filled as paths, because Cairo would move each glyph to a whole pixel,
/// and all of one colour together, so that joined letters show no seams.
class GlyphPainter {
 public:
  /// `scale` is pixels to the canvas unit, `shapingScale` canvas units to the unit that the glyphs were shaped in.
  /// Only the image's rows from `firstRow` to `endRow` are drawn: the whole path is filled, clipped to them.
  GlyphPainter(Image& image, int firstRow, int endRow, const Rect& pixels, float scale, float shapingScale)
      : _image(image),
        _firstRow(firstRow),
        _endRow(endRow),
        _top(pixels.max.y),
        _scale(scale),
        _shapingScale(shapingScale) {
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.Data()), CAIRO_FORMAT_ARGB32,
                                            image.Size().x, image.Size().y, image.Size().x * 4);
    _cairo = cairo_create(surface);
    cairo_surface_destroy(surface);
    if (firstRow > 0 || endRow < image.Size().y) {
      cairo_rectangle(_cairo, 0, firstRow, image.Size().x, endRow - firstRow);
      cairo_clip(_cairo);
    }
    cairo_translate(_cairo, -pixels.min.x, pixels.max.y);
    cairo_scale(_cairo, scale * shapingScale, scale * shapingScale);
    cairo_surface_t* nothing = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    _outlines = cairo_create(nothing);
    cairo_surface_destroy(nothing);
  }
  GlyphPainter(const GlyphPainter&) = delete;
  GlyphPainter& operator=(const GlyphPainter&) = delete;

  ~GlyphPainter() {
    cairo_fill(_cairo);
    cairo_destroy(_cairo);
    cairo_destroy(_outlines);
    const auto width = static_cast<std::size_t>(_image.Size().x);
    const auto rows = static_cast<std::size_t>(_endRow - _firstRow);
    for (Pixel& pixel : std::span(_image.Data() + width * static_cast<std::size_t>(_firstRow), width * rows)) {
      std::swap(pixel.r, pixel.b);
    }
  }

  /// Whether the ink of a run whose baseline starts at `pen` reaches the rows drawn. Making the outlines is most of
  /// a band's work, and a glyph wholly above or below the rows adds nothing to their pixels.
  bool Reaches(const PangoGlyphItem& run, Vec2 pen) const {
    if (_firstRow == 0 && _endRow == _image.Size().y) return true;
    PangoRectangle ink;
    pango_glyph_string_extents(run.glyphs, run.item->analysis.font, &ink, nullptr);
    // From the top of the image down, with the baseline as `Draw` rounds it, and two pixels to spare for the edges'
    // smoothing and a bitmap's filter.
    constexpr float kSpare = 2;
    const float pixelsPerPangoUnit = _scale * _shapingScale / PANGO_SCALE;
    const float baseline = _top - std::round(pen.y * _scale);
    return baseline + static_cast<float>(ink.y + ink.height) * pixelsPerPangoUnit + kSpare > _firstRow &&
           baseline + static_cast<float>(ink.y) * pixelsPerPangoUnit - kSpare < _endRow;
  }

  /// A glyph that does not `reach` the rows drawn adds no outline; its colour still parts the fills where the whole
  /// painting parts them, so that each pixel of the rows is as the whole painting has it.
  void Draw(const PangoGlyphItem& run, int index, Vec2 position, Color color, bool reaches) {
    const bool isBitmap = FaceOf(run) == Fonts::Face::Emoji;
    if (isBitmap || color != _color) {
      cairo_fill(_cairo);
      cairo_set_source_rgba(_cairo, color.r, color.g, color.b, color.a);
      _color = color;
    }
    if (!reaches) return;
    PangoGlyphString glyph{
        .num_glyphs = 1, .glyphs = run.glyphs->glyphs + index, .log_clusters = run.glyphs->log_clusters + index};
    const float pixelsPerShapingUnit = _scale * _shapingScale;
    cairo_move_to(_cairo, position.x / _shapingScale, -std::round(position.y * _scale) / pixelsPerShapingUnit);
    if (isBitmap) {
      pango_cairo_show_glyph_string(_cairo, run.item->analysis.font, &glyph);
    } else {
      AddOutline(run.item->analysis.font, glyph);
    }
  }

 private:
  /// The glyph's outline is made at the size it was shaped at and placed in the picture's scale here. Made at each
  /// picture's own scale, every scale would be another font to the drawing library, which keeps the outlines of
  /// hundreds of such: a breathing label alone, painted at many sizes, left megabytes of them.
  void AddOutline(PangoFont* font, PangoGlyphString& glyph) {
    cairo_move_to(_outlines, 0, 0);
    pango_cairo_glyph_string_path(_outlines, font, &glyph);
    cairo_path_t* outline = cairo_copy_path(_outlines);
    cairo_new_path(_outlines);
    double x = 0;
    double y = 0;
    cairo_get_current_point(_cairo, &x, &y);
    for (int index = 0; index < outline->num_data; index += outline->data[index].header.length) {
      const cairo_path_data_t* part = outline->data + index;
      switch (part->header.type) {
        case CAIRO_PATH_MOVE_TO: cairo_move_to(_cairo, x + part[1].point.x, y + part[1].point.y); break;
        case CAIRO_PATH_LINE_TO: cairo_line_to(_cairo, x + part[1].point.x, y + part[1].point.y); break;
        case CAIRO_PATH_CURVE_TO:
          cairo_curve_to(_cairo, x + part[1].point.x, y + part[1].point.y, x + part[2].point.x, y + part[2].point.y,
                         x + part[3].point.x, y + part[3].point.y);
          break;
        case CAIRO_PATH_CLOSE_PATH: cairo_close_path(_cairo); break;
      }
    }
    cairo_path_destroy(outline);
  }

  Image& _image;
  int _firstRow;
  int _endRow;
  /// Where the canvas's baseline of 0 stands, in pixels from the image's top.
  float _top;
  float _scale;
  float _shapingScale;
  cairo_t* _cairo;
  /// Where outlines are made, at the shaping size.
  cairo_t* _outlines;
  std::optional<Color> _color;
};

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::For(const Request& request) {
  // Wrapped at words or anywhere, a text breaks alike while no word is wider than its lines: a label that asks
  // whether it fits without a broken word takes the one it shows, when that is made already.
  if (request.excess == Excess::WrapWords) {
    Request anywhere = request;
    anywhere.excess = Excess::WrapAnywhere;
    const std::shared_ptr<const TextLayout> layout = layouts->Find(KeyOf(anywhere));
    if (layout && BrokenWords(layout->_layout.get()) == 0) return layout;
  }
  std::string key = KeyOf(request);
  return layouts->Get(key, [&] { return std::make_shared<const TextLayout>(request, key); });
}

TextLayout::TextLayout(const Request& request, std::string key)
    : _key(std::move(key)),
      _display(request.text, request.style, request.persianDigits),
      _size(request.size),
      _shapingScale(request.size / Fonts::kShapingEm),
      _alignment(AlignmentOf(request.style.align, _display.isRightToLeft)),
      _layout(pango_layout_new(Fonts::Context(_display.isRightToLeft))) {
  Shape(request);
  NoteFaces();
  PlaceLines(request.style);
  MeasureInk();
}

int TextLayout::Narrowings() { return *narrowedLayouts; }

void TextLayout::Unreference::operator()(PangoLayout* layout) const { g_object_unref(layout); }

float TextLayout::ToUnits(int pangoUnits) const { return static_cast<float>(pangoUnits) * _shapingScale / PANGO_SCALE; }

int TextLayout::ToPango(float units) const {
  return _shapingScale > 0 ? static_cast<int>(units / _shapingScale * PANGO_SCALE) : 0;
}

template <class Visit>
void TextLayout::ForEachRun(const Visit& visit) const {
  const GSList* link = pango_layout_get_lines_readonly(_layout.get());
  for (const Line& line : _lines) {
    Vec2 pen = line.origin;
    ForEachRunOf(static_cast<PangoLayoutLine*>(link->data), [&](const PangoGlyphItem& run) {
      const bool isIcon = FaceOf(run) == Fonts::Face::Icons;
      visit(run, pen - Vec2(0, isIcon ? kIconDrop * _size * _display.SpanAt(run.item->offset).scale : 0));
      pen.x += ToUnits(pango_glyph_string_get_width(run.glyphs));
    });
    link = link->next;
  }
}

void TextLayout::Shape(const Request& request) {
  PangoLayout* layout = _layout.get();
  pango_layout_set_auto_dir(layout, false);
  pango_layout_set_font_description(layout, Fonts::Describe(request.style.font, Fonts::kShapingEm).get());
  pango_layout_set_text(layout, _display.text.data(), static_cast<int>(_display.text.size()));

  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
  for (const DisplayText::Span& span : _display.spans) {
    PangoAttribute* font = pango_attr_font_desc_new(Fonts::Describe(span.font, Fonts::kShapingEm * span.scale).get());
    font->start_index = static_cast<guint>(span.start);
    pango_attr_list_change(attributes, font);
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);

  if (request.excess == Excess::Keep) return;
  pango_layout_set_width(layout, ToPango(std::max(request.width, 1.0f)));
  pango_layout_set_wrap(layout, request.excess == Excess::WrapWords ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
  if (request.excess == Excess::Ellipsis) {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  } else if (!request.style.mayOverflow) {
    // Not in a field, whose words would jump between lines while the player types.
    if (PangoLayout* narrowed = NarrowedToTakeAWordDown(layout)) _layout.reset(narrowed);
  }
}

void TextLayout::NoteFaces() {
  _lines.resize(pango_layout_get_line_count(_layout.get()));
  _hasOwnColors = std::ranges::any_of(_display.spans, [](const auto& span) { return span.color.has_value(); });
  ForEachRun([this](const PangoGlyphItem& run, Vec2) {
    _hasArabic |= FaceOf(run) == Fonts::Face::Arabic;
    _hasOwnColors |= FaceOf(run) == Fonts::Face::Emoji;
  });
}

void TextLayout::PlaceLines(const TextStyle& style) {
  const LineMetrics metrics = style.font == Font::Icons ? kIconLine : _hasArabic ? kArabicLine : kLatinLine;
  for (int index = 0; index < LineCount(); ++index) {
    Line& line = _lines[index];
    float scale = 0;
    ForEachRunOf(pango_layout_get_line_readonly(_layout.get(), index), [&](const PangoGlyphItem& run) {
      scale = std::max(scale, _display.SpanAt(run.item->offset).scale);
      line.width += ToUnits(pango_glyph_string_get_width(run.glyphs));
    });
    const float em = _size * (scale > 0 ? scale : 1);
    const float height = em * metrics.height * style.lineSpacing;
    const float aboveBaseline = height / 2 + em * metrics.baselineDrop;
    line.top = index == 0 ? aboveBaseline : _lines[index - 1].bottom;
    line.bottom = line.top - height;
    line.origin.y = line.top - aboveBaseline;
    if (index == 0) _outerLeading = height - em;
    _box.max.x = std::max(_box.max.x, line.width);
  }
  _box.max.y = _lines.front().top;
  _box.min.y = _lines.back().bottom;
  for (Line& line : _lines) line.origin.x = (_box.Width() - line.width) * _alignment;
}

void TextLayout::MeasureInk() {
  ForEachRun([this](const PangoGlyphItem& run, Vec2 start) {
    PangoRectangle ink;
    pango_glyph_string_extents(run.glyphs, run.item->analysis.font, &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) return;
    const Rect bounds{start + Vec2(ToUnits(ink.x), -ToUnits(ink.y + ink.height)),
                      start + Vec2(ToUnits(ink.x + ink.width), -ToUnits(ink.y))};
    _ink = _ink == Rect{} ? bounds : Union(_ink, bounds);
  });
}

bool TextLayout::HasMissingGlyphs() const { return pango_layout_get_unknown_glyphs_count(_layout.get()) > 0; }

Rect TextLayout::CaretAt(std::size_t sourceOffset) const {
  int offset = static_cast<int>(_display.ToText(sourceOffset));
  int lineIndex = 0;
  int x = 0;
  pango_layout_index_to_line_x(_layout.get(), offset, false, &lineIndex, &x);
  lineIndex = std::clamp(lineIndex, 0, LineCount() - 1);
  PangoLayoutLine* pangoLine = pango_layout_get_line_readonly(_layout.get(), lineIndex);
  if (offset > pangoLine->start_index) {
    // Where two directions meet, the caret stays with the character before it: the one just typed.
    const char* text = _display.text.c_str();
    offset = static_cast<int>(g_utf8_prev_char(text + offset) - text);
    pango_layout_line_index_to_x(pangoLine, offset, true, &x);
  }
  const Line& line = _lines[lineIndex];
  return {{line.origin.x + ToUnits(x), line.bottom}, {line.origin.x + ToUnits(x), line.top}};
}

std::size_t TextLayout::OffsetAt(Vec2 point) const {
  int lineIndex = 0;
  while (lineIndex + 1 < LineCount() && point.y < _lines[lineIndex].bottom) ++lineIndex;
  const Line& line = _lines[lineIndex];
  PangoLayoutLine* pangoLine = pango_layout_get_line_readonly(_layout.get(), lineIndex);
  const char* text = _display.text.c_str();
  // A touch in the free part beside an aligned line, as in a field, puts the caret at the end of what is written,
  // whatever the direction of the words nearest to it ("Player 12" in a Persian field, whose free part is the left).
  const float x = point.x - line.origin.x;
  if ((_alignment > 0.5f && x < 0) || (_alignment < 0.5f && x > line.width)) {
    int end = pangoLine->start_index + pangoLine->length;
    // A wrapped line ends before the blank it broke at, which begins the next line for the caret.
    if (lineIndex + 1 < LineCount() && end > pangoLine->start_index && text[end - 1] == ' ') --end;
    return _display.ToSource(end);
  }
  int offset = 0;
  int charactersAfter = 0;
  pango_layout_line_x_to_index(pangoLine, ToPango(std::clamp(x, -1.0f, line.width + 1)), &offset, &charactersAfter);
  return _display.ToSource(g_utf8_offset_to_pointer(text + offset, charactersAfter) - text);
}

Image TextLayout::Paint(const Rect& pixels, float scale, Color color, int characterCount) const {
  Image image{PixelSize(pixels.Size())};
  PaintRows(image, 0, image.Size().y, pixels, scale, color, characterCount);
  return image;
}

void TextLayout::PaintRows(Image& image, int firstRow, int endRow, const Rect& pixels, float scale, Color color,
                           int characterCount) const {
  const std::size_t end = _display.characters.at(characterCount).inText;
  GlyphPainter painter(image, firstRow, endRow, pixels, scale, _shapingScale);
  ForEachRun([&](const PangoGlyphItem& run, Vec2 pen) {
    const bool reaches = painter.Reaches(run, pen);
    for (int index = 0; index < run.glyphs->num_glyphs; ++index) {
      const std::size_t offset = run.item->offset + run.glyphs->log_clusters[index];
      if (offset < end) painter.Draw(run, index, pen, _display.SpanAt(offset).color.value_or(color), reaches);
      pen.x += ToUnits(run.glyphs->glyphs[index].geometry.width);
    }
  });
}

}  // namespace Brackenhold::inline Engine
