// A text shaped and broken into lines: the one place where the engine talks to Pango about text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/text/display_text.h"
#include "engine/render/text/text_style.h"

struct _PangoLayout;  // NOLINT(bugprone-reserved-identifier)

namespace Brackenhold::inline Engine {

/// Never changes, and is shared by all labels that show the same. Lengths are canvas units from the left end of the
/// first baseline, y up.
class TextLayout {
 public:
  /// What to do with a line that is wider than `Request::width`.
  enum class Excess { Keep, WrapWords, WrapAnywhere, Ellipsis };

  struct Request {
    std::string_view text;
    TextStyle style;
    bool persianDigits = false;
    /// The style's size, or less when the text has to shrink.
    float size = 0;
    Excess excess = Excess::Keep;
    float width = 0;
  };

  static std::shared_ptr<const TextLayout> For(const Request& request);
  /// How many wrapped texts were broken into lines again to take a word down to a lone last one, since the run
  /// began: each such try costs about what shaping the text did.
  static int Narrowings();

  /// Use `For`.
  TextLayout(const Request& request, std::string key);

  /// Equal for layouts that look the same.
  const std::string& Key() const { return _key; }
  const DisplayText& Display() const { return _display; }
  float Size() const { return _size; }
  int LineCount() const { return static_cast<int>(_lines.size()); }
  /// Around the lines.
  Rect Box() const { return _box; }
  /// The height that the text needs, which leaves out the space above the first line and below the last.
  float TightHeight() const { return _box.Height() - _outerLeading; }
  /// Around what is drawn.
  Rect Ink() const { return _ink; }
  /// Where lines sit in the room they have: 0 at the left, 1 at the right.
  float Alignment() const { return _alignment; }
  bool HasArabic() const { return _hasArabic; }
  /// Emoji or colour tags: such a text cannot be painted white and tinted.
  bool HasOwnColors() const { return _hasOwnColors; }
  bool HasMissingGlyphs() const;

  /// The line, as wide as nothing, on which a caret before that byte of the source stands.
  Rect CaretAt(std::size_t sourceOffset) const;
  /// The byte of the source before which a caret belongs when `point` is touched.
  std::size_t OffsetAt(Vec2 point) const;

  /// Draws the first `characterCount` characters, `scale` pixels to the unit. `pixels` is the area to draw, in
  /// whole pixels. The result is premultiplied.
  Image Paint(const Rect& pixels, float scale, Color color, int characterCount) const;
  /// Alike, only the rows `firstRow` to `endRow` (from the top) of `image`, which is as large as `pixels` and clear
  /// there: each pixel as the whole painting has it, so that a large text may be painted a few rows at a time.
  void PaintRows(Image& image, int firstRow, int endRow, const Rect& pixels, float scale, Color color,
                 int characterCount) const;

 private:
  struct Line {
    Vec2 origin{0};
    float width = 0;
    float top = 0;
    float bottom = 0;
  };

  struct Unreference {
    void operator()(_PangoLayout* layout) const;
  };

  float ToUnits(int pangoUnits) const;
  int ToPango(float units) const;
  void Shape(const Request& request);
  void NoteFaces();
  void PlaceLines(const TextStyle& style);
  void MeasureInk();
  /// Calls `visit(run, start of its baseline)` for every run, each line from the left.
  template <class Visit>
  void ForEachRun(const Visit& visit) const;

  std::string _key;
  DisplayText _display;
  float _size;
  /// Canvas units to the unit of the em that the text was shaped at.
  float _shapingScale;
  float _alignment;
  std::unique_ptr<_PangoLayout, Unreference> _layout;
  std::vector<Line> _lines;
  Rect _box;
  Rect _ink;
  float _outerLeading = 0;
  bool _hasArabic = false;
  bool _hasOwnColors = false;
};

}  // namespace Brackenhold::inline Engine
