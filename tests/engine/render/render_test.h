// A fixture that looks at the real renderer's pixels, in a window with one pixel to the canvas unit.
#pragma once

#include <cstdlib>
#include <functional>

#include "engine/scene/screen.h"
#include "engine/ui/renderer.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kBlack = Color::Black();
inline constexpr Color kWhite = Color::White();

MATCHER_P(Looks, color, "") {
  const Pixel expected = Pixel::From(color);
  *result_listener << fmt::format("is {} {} {}, not {} {} {}", arg.r, arg.g, arg.b, expected.r, expected.g, expected.b);
  return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) <= 4;
}

class RenderTest : public EngineTest {
 protected:
  void OnRunStarted() override { Screen::Resize({Screen::kCanvasWidth, Screen::kMinCanvasHeight}); }

  /// A node that covers `rect`, measured from its parent's lower left corner, with its pivot in the middle.
  static Node& NodeAt(const Rect& rect, Node& parent = Root()) {
    return parent.AddChild("Node").SetAnchors({0, 0}, {0, 0}).SetOffsets(rect.min, rect.max);
  }

  void Look() { picture = Renderer::Screenshot(); }
  /// From the lower left, as on the canvas.
  Pixel At(int x, int y) const { return picture.At(x, picture.Size().y - 1 - y); }

  /// Around the pixels that match; by default, all that are not black.
  Rect Painted(const std::function<bool(Pixel)>& matches = [](Pixel p) { return p.r + p.g + p.b > 0; }) const {
    std::optional<Rect> bounds;
    for (int y = 0; y < picture.Size().y; ++y) {
      for (int x = 0; x < picture.Size().x; ++x) {
        const Rect pixel{{x, y}, {x + 1, y + 1}};
        if (matches(At(x, y))) bounds = Union(bounds.value_or(pixel), pixel);
      }
    }
    return bounds.value_or(Rect{});
  }

  Image picture;
};

}  // namespace Brackenhold::Testing
