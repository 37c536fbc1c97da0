// A surface draws only the areas that it is told changed, as the renderer finds them, and must leave the same picture
// as a whole redraw, whether it draws into the window's own buffer or into a picture of its own; its programs, once
// linked, are loaded from the driver's binaries kept in the data folder.
#include "engine/render/gl/gl_surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/json_tree.h"
#include "engine/core/time.h"
#include "engine/render/painter.h"
#include "engine/storage/files.h"

namespace Brackenhold::Testing {
namespace {

// The size of the buffer behind the context and of a frame where a test names no other. Frames
// count y from the bottom and images count rows from the top, so tests read a frame's height y at
// row `kSize.y - y` or next to it.
constexpr PixelSize kSize{64, 48};

/// A current OpenGL ES 3 context drawing into a buffer of its own that keeps its picture, as such a window does.
class BufferContext {
 public:
  BufferContext() {
    // Mesa's surfaceless platform gives a display without a window system, so the tests can run
    // where no desktop does.
    _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    eglInitialize(_display, nullptr, nullptr);
    // Names and values in pairs, ended by EGL_NONE. Eight bits a channel are asked for because the
    // tests compare colours exactly, and a buffer with fewer would round them.
    constexpr EGLint kConfig[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES3_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call succeeds even when no configuration matches and then leaves `count` at 0, so the
    // count is looked at below and not the return value.
    eglChooseConfig(_display, kConfig, &config, 1, &count);
    const EGLint size[] = {EGL_WIDTH, kSize.x, EGL_HEIGHT, kSize.y, EGL_NONE};
    _buffer = eglCreatePbufferSurface(_display, config, size);
    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, kVersion);
    // The one result that is kept of all the steps above: each test asserts it before it makes a
    // surface, since GL calls without a current context do nothing useful. The count is tested
    // first, so that no context is made current on a configuration that was not found.
    isCurrent = count == 1 && eglMakeCurrent(_display, _buffer, _buffer, _context);
  }
  // The destructor destroys the handles, so a copy would destroy them a second time.
  BufferContext(const BufferContext&) = delete;
  BufferContext& operator=(const BufferContext&) = delete;
  ~BufferContext() {
    // Released first, as EGL puts off destroying a context or a surface for as long as it is
    // current. The next test then starts with no context left from this one.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
    eglDestroySurface(_display, _buffer);
  }

  bool isCurrent = false;

 private:
  EGLDisplay _display = EGL_NO_DISPLAY;
  EGLSurface _buffer = EGL_NO_SURFACE;
  EGLContext _context = EGL_NO_CONTEXT;
};

struct Square {
  Rect area;
  Pixel color;
  /// Stretched over the square, tinted by its colour.
  SharedTexture texture;
};

// Squares are added in the order given, so a later one lies over an earlier one. The frame has a
// single clip, number 0, which covers the whole picture and which each quad names.
DrawList FrameOf(const std::vector<Square>& squares, PixelSize size = kSize) {
  DrawList frame{.size = size, .background = Color{0.2f, 0.4f, 0.6f, 1}};
  frame.clips.push_back({.bounds = {{0, 0}, size}});
  for (const Square& square : squares) {
    Quad quad;
    // The corners run around the square from its lower left: right, up, then left. `kUvs` below
    // has the same order, so that (0, 0) falls on `min` and (1, 1) on `max`; changing one order
    // alone would turn or mirror the texture.
    const std::array corners{square.area.min, Vec2(square.area.max.x, square.area.min.y), square.area.max,
                             Vec2(square.area.min.x, square.area.max.y)};
    constexpr std::array<Vec2, 4> kUvs{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
      quad[corner].position = corners[corner];
      quad[corner].color = square.color;
      quad[corner].uv = kUvs[corner];
      // The feature must agree with the texture handed to `Add` below: a square without one is
      // drawn as flat colour.
      quad[corner].feature = square.texture ? kTextured : kFlatColor;
    }
    frame.Add(quad, 0, square.texture, nullptr);
  }
  return frame;
}

std::vector<Pixel> PixelsOf(const Image& image) {
  // Reads the image's bytes as one run of pixels, row after row without gaps, and copies them, so
  // that the result outlives an image that was a temporary. A picture of 64 by 48 gives 3072
  // pixels.
  const Pixel* first = reinterpret_cast<const Pixel*>(image.Data());
  return {first, first + static_cast<std::ptrdiff_t>(image.Size().x) * image.Size().y};
}

TEST(GlSurfaceTest, DrawingIntoTheWindowRedrawsWhatChangedAndKeepsTheRest) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const Square red{{{4, 4}, {20, 20}}, {255, 0, 0, 255}};
  const Square movedRed{{{30, 10}, {46, 26}}, {255, 0, 0, 255}};
  const Square blue{{{50, 36}, {60, 44}}, {0, 0, 255, 255}};
  // The second frame changes both the place that the red square left and the one it moved to; the
  // third adds a square and leaves the red one alone. A redraw that forgot the old place would
  // leave a second red square behind.
  const std::vector<DrawList> frames{FrameOf({red}), FrameOf({movedRed}), FrameOf({movedRed, blue})};

  // Each drawn whole first: a surface sets up the context's drawing state for itself when it is made.
  std::vector<std::vector<Pixel>> wholes;
  for (const DrawList& frame : frames) {
    GlSurface whole;
    whole.Draw(frame, {});
    wholes.push_back(PixelsOf(whole.Read()));
  }

  GlSurface intoWindow(GlSurface::Target::Window);
  EXPECT_TRUE(intoWindow.DrawsIntoWindow());
  // The first frame goes into the window's buffer before the loop, so the loop's first round
  // compares it with itself and finds nothing changed. That round checks that the picture is still
  // there when nothing is drawn.
  intoWindow.DrawStraightToWindow(frames[0]);
  for (std::size_t index = 0; index < frames.size(); ++index) {
    // Only the difference from the frame before is told. What lies outside it has to come from the
    // buffer itself, which is why the pixels can match a whole redraw only if the buffer was kept.
    intoWindow.Draw(frames[index], ChangedAreas(frames[index > 0 ? index - 1 : 0], frames[index]));
    intoWindow.CopyToWindow(true);
    EXPECT_EQ(PixelsOf(intoWindow.Read()), wholes[index]) << "after frame " << index;
  }
  EXPECT_FALSE(intoWindow.Draw(frames.back(), ChangedAreas(frames.back(), frames.back())))
      << "an unchanged frame is not drawn again";
}

/// A texture of one colour that counts how often it is painted.
SharedTexture CountedTexture(PixelSize size, Pixel color, int& paints) {
  // The size and colour are copied into the painting function, but the counter is held by
  // reference, so the `int` must outlive the texture. The count goes up whenever the pixels are
  // asked for, which tells a copy that was kept from one that was made again.
  return std::make_shared<const Texture>(size, Sampling::Smooth, [size, color, &paints] {
    ++paints;
    return Image(size, color);
  });
}

TEST(GlSurfaceTest, ALargeTextureThatNoFrameShowsIsLetGoAndPaintedAgainWhenItComesBack) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  int largePaints = 0;
  int smallPaints = 0;
  const Pixel red{255, 0, 0, 255};
  const Pixel white{255, 255, 255, 255};
  // More than the copies of hidden textures that are kept, as a whole mosaic picture is.
  const SharedTexture large = CountedTexture({1100, 1000}, red, largePaints);
  // At four bytes a texel this one takes 256 bytes, against 4.4 million for the large one, so the
  // two fall on either side of what is kept for hidden textures.
  const SharedTexture small = CountedTexture({8, 8}, {0, 255, 0, 255}, smallPaints);
  const Square picture{{{4, 4}, {20, 20}}, white, large};
  const Square icon{{{30, 4}, {40, 14}}, white, small};
  const Square other{{{50, 36}, {60, 44}}, {0, 0, 255, 255}};
  const Square movedOther{{{40, 30}, {50, 38}}, {0, 0, 255, 255}};

  GlSurface surface;
  DrawList last;
  // Stands in for the renderer: it tells the surface the difference from the last frame and then
  // keeps the new frame for the next call. The frame is moved only after the draw, as both the
  // draw and the comparison read it.
  const auto draw = [&surface, &last](DrawList frame) {
    surface.Draw(frame, ChangedAreas(last, frame));
    last = std::move(frame);
  };
  draw(FrameOf({picture, icon, other}));
  draw(FrameOf({picture, icon, movedOther}));
  EXPECT_EQ(largePaints, 1) << "a texture on screen is kept while the rest of the frame changes";
  // Hides both textures at once, so that their size alone decides which copy stays.
  draw(FrameOf({other}));
  EXPECT_EQ(surface.HeldTextures(), 1) << "the large texture is let go once hidden, the small one kept";
  draw(FrameOf({picture, icon, other}));
  EXPECT_EQ(largePaints, 2) << "it is painted again when it comes back";
  EXPECT_EQ(smallPaints, 1);
  const Image shown = surface.Read();
  // Column 10 and row 38 from the top are the frame's height 9, inside the square that runs from 4
  // to 20. The texture is red and its tint white, so red comes out unchanged.
  EXPECT_EQ(shown.At(10, kSize.y - 10), red) << "and drawn as before";
}

// The frames of a breath move a quad and draw with the textures of the frame before: they free nothing, and the sweep
// that lets go of copies passes over them, until a hidden texture goes or the frame draws another.
TEST(GlSurfaceTest, FramesThatDrawWithTheTexturesOfTheLastPassTheSweepOverUntilAHiddenOneGoes) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  int paints = 0;
  const Pixel white{255, 255, 255, 255};
  const SharedTexture icon = CountedTexture({8, 8}, {0, 255, 0, 255}, paints);
  SharedTexture hidden = CountedTexture({8, 8}, {255, 0, 0, 255}, paints);
  // A square whose upper right corner moves with `grown` while its lower left stays at (4, 4).
  // Each new value gives a changed frame that still draws with the same texture.
  const auto breath = [&icon, &white](float grown) { return Square{{{4, 4}, {20 + grown, 20 + grown}}, white, icon}; };

  GlSurface surface;
  DrawList last;
  const auto draw = [&surface, &last](DrawList frame) {
    surface.Draw(frame, ChangedAreas(last, frame));
    last = std::move(frame);
  };
  draw(FrameOf({breath(0), {{{30, 4}, {40, 14}}, white, hidden}}));
  // Leaves out the second texture while the test still owns it. This frame's textures differ from
  // the last one's, so the count of sweeps is taken after it and the steps below start from a
  // settled state.
  draw(FrameOf({breath(1)}));
  const std::uint64_t sweeps = surface.TextureSweeps();
  EXPECT_EQ(surface.HeldTextures(), 2) << "the hidden one is kept, being small";
  for (int step = 2; step < 6; ++step) draw(FrameOf({breath(static_cast<float>(step))}));
  EXPECT_EQ(surface.TextureSweeps(), sweeps) << "the breath's frames pass the sweep over";

  // Gives up the test's own reference. The frame that drew this texture was replaced in `last`
  // long ago, so nothing here keeps it alive, and the surface must notice by itself that it went.
  hidden.reset();
  draw(FrameOf({breath(0)}));
  EXPECT_EQ(surface.HeldTextures(), 1) << "the copy of the texture that went is let go";
  EXPECT_EQ(surface.TextureSweeps(), sweeps + 1);
  // The new texture is owned by the frame alone, which `last` takes over, so it is alive for as
  // long as the frame is the one shown.
  draw(FrameOf({breath(1), {{{30, 4}, {40, 14}}, white, CountedTexture({8, 8}, white, paints)}}));
  EXPECT_EQ(surface.TextureSweeps(), sweeps + 2) << "a frame that draws another texture is swept";
}

TEST(GlSurfaceTest, ChangesFarApartAreDrawnApartAndOneBehindAnOpaqueCardNotAtAll) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  constexpr PixelSize kLarge{400, 300};
  const Pixel red{255, 0, 0, 255};
  const Pixel green{0, 255, 0, 255};
  const Square card{{{100, 100}, {200, 200}}, {255, 255, 255, 255}};
  // Each number moves one square: `left` moves the red one sideways, `right` the green one upwards
  // and `hidden` the blue one sideways. The card comes last and so lies over the blue square,
  // which at a shift of 30 reaches from 150 to 170, still inside the card's 100 to 200.
  const auto frame = [&](float left, float right, float hidden) {
    return FrameOf({{{{10 + left, 10}, {30 + left, 30}}, red},
                    {{{350, 250 + right}, {380, 280 + right}}, green},
                    {{{120 + hidden, 120}, {140 + hidden, 140}}, {0, 0, 255, 255}},
                    card},
                   kLarge);
  };
  // `drawn` holds the areas that the surface should report for the step, compared in order and
  // exactly.
  struct Step {
    const char* what;
    DrawList frame;
    std::vector<Rect> drawn;
  };
  // Each step is told against the one before, so an area spans the old and the new place. In the
  // first, the red square goes from 10..30 to 12..32, which gives 10..32. In the last, the green
  // one goes from 250..280 to 253..283 in height, which gives 250..283 as an area of its own. The
  // blue square's move in the second step adds none.
  const std::vector<Step> steps{
      {"one corner", frame(2, 0, 0), {{{10, 10}, {32, 30}}}},
      {"behind the card too", frame(4, 0, 30), {{{12, 10}, {34, 30}}}},
      {"both corners", frame(6, 3, 30), {{{14, 10}, {36, 30}}, {{350, 250}, {380, 283}}}},
  };

  // One surface at a time: each sets up the context's drawing state for itself.
  std::vector<std::vector<Pixel>> wholes;
  for (const Step& step : steps) {
    GlSurface whole;
    whole.Draw(step.frame, {});
    wholes.push_back(PixelsOf(whole.Read()));
  }

  GlSurface surface;
  DrawList shown = frame(0, 0, 0);
  surface.Draw(shown, {});
  // Takes away the areas of the first whole drawing, so that the loop's first step reports its own
  // alone. Each later round is emptied by the call that checks it.
  surface.TakeChangedAreas();
  for (std::size_t index = 0; index < steps.size(); ++index) {
    const Step& step = steps[index];
    EXPECT_TRUE(surface.Draw(step.frame, ChangedAreas(shown, step.frame))) << step.what;
    EXPECT_EQ(surface.TakeChangedAreas(), step.drawn) << step.what;
    EXPECT_EQ(PixelsOf(surface.Read()), wholes[index]) << step.what;
    shown = step.frame;
  }
  // Against the last step only the blue square moves, from 150..170 back to 120..140, and both
  // places are under the card.
  EXPECT_FALSE(surface.Draw(frame(6, 3, 0), ChangedAreas(shown, frame(6, 3, 0))))
      << "a change behind the card alone is not drawn";
}

/// A picture of the given size whose texels `texelAt` gives, its rows from the top.
template <typename TexelAt>
Image ImageOf(PixelSize size, const TexelAt& texelAt) {
  Image image(size);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) image.At(x, y) = texelAt(x, y);
  }
  return image;
}

/// A texture whose pixels differ from their neighbours, straight alpha, so that a misplaced draw of it shows.
SharedTexture PatternTexture(PixelSize size) {
  // Each channel grows at its own rate and wraps at 256, so a shift by one texel either way
  // changes the colours. Texel (3, 2) gets red 111, green 106, blue 55 and alpha 90 + 1 * 9 = 99.
  // The alpha varies too, so that what lies under the texture shows through it by different
  // amounts.
  return std::make_shared<const Texture>(size, Sampling::Smooth, [size] {
    const auto channel = [](int value) { return static_cast<std::uint8_t>(value % 256); };
    Image image = ImageOf(size, [&channel](int x, int y) {
      return Pixel{channel(x * 37), channel(y * 53), channel((x + y) * 11), channel(90 + (x ^ y) * 9)};
    });
    // Done once the whole image is filled, as it scales each colour by its own alpha; the formula
    // above gives the colours unscaled.
    image.Premultiply();
    return image;
  });
}

TEST(GlSurfaceTest, WhatAnOpaqueFaceHidesIsDrawnOnlyAroundItAndThePictureIsAWholeRedraws) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  constexpr PixelSize kWindow{240, 200};
  const Rect window{{0, 0}, kWindow};
  const SharedTexture pattern = PatternTexture({24, 20});
  const SharedTexture label = PatternTexture({40, 16});
  const Color green = Color::Hex(0x2EAA5C);
  struct Case {
    const char* what;
    // Two equal colours make a face of one colour, two different ones a gradient from top to
    // bottom.
    Color top;
    Color bottom;
    // Zero stands for the plain card: it gets no outline and no lip, and its frames change its
    // tint where those of the others change its scale.
    float radius;
    /// A small rounded badge after the face, in the face's batch.
    bool hasBadge = false;
    /// The face's clip.
    Rect clip = {{0, 0}, {240, 200}};
    /// The background's lower colour.
    Color lower = Color::Hex(0x1E2A6E);
  };
  const std::vector<Case> cases{
      {"a breathing face of one colour", green, green, 10},
      {"a badge after the face in its batch", green, green, 10, true},
      {"a face of two colours hides nothing", green, Color::Hex(0x1C7A3E), 10},
      {"a face that its clip cuts", green, green, 10, false, {{0, 0}, {185, 200}}},
      {"a background of two colours", green, green, 10, false, window, Color::Hex(0x3A1E6E)},
      {"a plain card hides all of its area", green, green, 0},
  };
  // A plain background and a picture over the whole window, and a button over them, scaled about its centre, with a
  // label and perhaps a badge on it.
  const auto frameOf = [&](const Case& shown, float scale, Color tint) {
    DrawList frame{.size = kWindow, .background = Color{0.2f, 0.4f, 0.6f, 1}};
    frame.clips.push_back({.bounds = window});
    // Clip 1, used by the button's painter alone. The background keeps clip 0, so a narrower clip
    // here cuts the face and leaves the picture behind it whole.
    frame.clips.push_back({.bounds = shown.clip});
    Painter back(frame, {.toPixels = {}, .rect = window, .tint = Color::White()});
    back.Box({.rect = window}, {.top = Color::Hex(0x1E2A6E), .bottom = shown.lower});
    back.Textured(window, pattern, Color::White());
    const Vec2 centre{120, 100};
    // The shift keeps the centre in its place while the rest scales around it. At 1.04 the shift
    // in x is 120 * -0.04 = -4.8, so the button's left edge goes from 40 to 36.8 and its right
    // edge from 200 to 203.2, while 120 stays at 120.
    const Transform breath{{scale, 0}, {0, scale}, centre * (1 - scale)};
    const Rect button{{40, 60}, {200, 140}};
    Painter face(frame, {.toPixels = breath, .rect = button, .tint = tint, .clip = 1});
    const bool isPlain = shown.radius == 0;
    face.Box({.rect = button, .corners = shown.radius}, {.top = shown.top,
                                                         .bottom = shown.bottom,
                                                         .outlineWidth = isPlain ? 0.0f : 3.0f,
                                                         .outlineColor = Color::Hex(0x0F5A2A),
                                                         .lipDepth = isPlain ? 0.0f : 8.0f,
                                                         .lipColor = Color::Hex(0x0B4020)});
    if (shown.hasBadge) {
      face.Box({.rect = {{150, 105}, {170, 125}}, .corners = 10},
               {.top = Color::Hex(0xE03030), .bottom = Color::Hex(0xE03030), .outlineWidth = 2});
    }
    // The label is partly see-through and lies on the face. Were the face left out where the label
    // is redrawn, the old label or the background would show through it.
    face.Textured({{80, 90}, {160, 110}}, label, Color::White());
    return frame;
  };

  for (const Case& shown : cases) {
    // A breath, and for the plain card a pulse of its colour, as the menu's button and the board's cell have.
    const bool pulses = shown.radius == 0;
    std::vector<DrawList> frames;
    // The steps give scales of 1, 1.04, 0.976 and 1.012, so the button both grows over its
    // surroundings and shrinks back from them, which uncovers what it hid. For the card they give
    // a blue tint of 1, 0.8, 0.88 and 0.94; without the absolute value the step of -0.6 would give
    // 1.12, more than full colour.
    for (const float step : {0.0f, 1.0f, -0.6f, 0.3f}) {
      frames.push_back(pulses ? frameOf(shown, 1, Color{1, 1, 1 - 0.2f * std::abs(step), 1})
                              : frameOf(shown, 1 + 0.04f * step, Color::White()));
    }
    std::vector<std::vector<Pixel>> wholes;
    for (const DrawList& frame : frames) {
      GlSurface whole;
      whole.Draw(frame, {});
      wholes.push_back(PixelsOf(whole.Read()));
    }
    GlSurface surface;
    // An empty list of areas goes with the first drawing, when the surface has no picture yet. The
    // rounds below pass on only what changed, and any error in one stays in the picture for the
    // next to show.
    surface.Draw(frames[0], {});
    for (std::size_t index = 1; index < frames.size(); ++index) {
      const std::vector<Rect> changed = ChangedAreas(frames[index - 1], frames[index]);
      // A pair of frames without a difference would pass the comparison of pixels without testing
      // anything, so the test stops there.
      ASSERT_FALSE(changed.empty()) << shown.what;
      surface.Draw(frames[index], changed);
      EXPECT_EQ(PixelsOf(surface.Read()), wholes[index]) << shown.what << ", frame " << index;
    }
  }
}

TEST(GlSurfaceTest, APictureHeldBlueFirstIsReadSoIntoAWindowsRowsAndLooksTheSame) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const Square red{{{4, 4}, {20, 20}}, {255, 0, 0, 255}};
  const Square green{{{40, 30}, {50, 40}}, {0, 255, 0, 255}};
  const DrawList before = FrameOf({red});
  const DrawList after = FrameOf({red, green});
  GlSurface redFirst;
  redFirst.Draw(after, {});

  GlSurface blueFirst(GlSurface::Target::OwnPicture, GlSurface::ByteOrder::BlueFirst);
  // `Order` tells what the surface really uses, which may differ from what was asked for. The
  // bytes checked below mean something only when it is blue first.
  ASSERT_EQ(blueFirst.Order(), GlSurface::ByteOrder::BlueFirst) << "the driver holds a picture blue first";
  // Drawn in two steps, so that both a whole drawing and the redrawing of an area pass through the
  // blue-first picture.
  blueFirst.Draw(before, {});
  blueFirst.Draw(after, ChangedAreas(before, after));
  EXPECT_EQ(PixelsOf(blueFirst.Read()), PixelsOf(redFirst.Read())) << "a screenshot is red first all the same";

  // Two rows of the window, 100 pixels wide, take the red square's lowest rows at their place.
  constexpr int kRowPixels = 100;
  // Two rows of 100 pixels at four bytes each, 800 bytes, filled with 7. No colour of this frame
  // has that value in any channel, so a byte that was written can be told from one that was not.
  std::vector<std::uint8_t> window(std::size_t{kRowPixels} * 2 * 4, 7);
  // The area is four pixels wide and two high and goes to column 3 of the first row; the last
  // argument is the length of the window's row, so the second row lands at the same column. The
  // frame's columns 2 and 3 are background and arrive at 3 and 4, while 4 and 5 belong to the
  // square and arrive at 5 and 6.
  blueFirst.ReadArea({{2, 4}, {6, 6}}, window.data() + std::size_t{3} * 4, kRowPixels);
  const auto pixelAt = [&window](int x, int row) {
    const std::size_t at = (std::size_t{kRowPixels} * row + x) * 4;
    return std::vector<std::uint8_t>(window.begin() + static_cast<std::ptrdiff_t>(at),
                                     window.begin() + static_cast<std::ptrdiff_t>(at + 4));
  };
  // The frame's background of 0.2, 0.4 and 0.6 is 51, 102 and 153 in bytes, here with blue in
  // front. In the same way the red square below has its 255 in third place.
  const std::vector<std::uint8_t> background{153, 102, 51, 255};
  const std::vector<std::uint8_t> square{0, 0, 255, 255};
  EXPECT_EQ(pixelAt(3, 0), background);
  EXPECT_EQ(pixelAt(5, 1), square);
  EXPECT_EQ(pixelAt(6, 0), square);
  EXPECT_EQ(pixelAt(7, 1), std::vector<std::uint8_t>(4, 7)) << "nothing is written beside the area";
  EXPECT_EQ(pixelAt(2, 0), std::vector<std::uint8_t>(4, 7));
}

TEST(GlSurfaceTest, OnlyTheAreasItIsToldOfAreDrawn) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const Pixel red{255, 0, 0, 255};
  const Pixel blue{0, 0, 255, 255};
  GlSurface surface;
  surface.Draw(FrameOf({{{{4, 4}, {20, 20}}, red}, {{{40, 30}, {50, 40}}, red}}), {});
  surface.TakeChangedAreas();
  // Edges between pixels are widened to whole ones: 3.5 and 3.2 go down to 3, and 20.5 goes up to
  // 21. Rounding to the nearest would leave out pixels that the area touches in part.
  const std::vector<Rect> told{{{3.5f, 3.2f}, {20, 20.5f}}};
  // Both squares turn blue in the frame, but only the first is told of. The second must stay red,
  // which shows that the surface trusts the list and does not compare frames itself.
  EXPECT_TRUE(surface.Draw(FrameOf({{{{4, 4}, {20, 20}}, blue}, {{{40, 30}, {50, 40}}, blue}}), told));
  const std::vector<Rect> inWholePixels{{{3, 3}, {20, 21}}};
  EXPECT_EQ(surface.TakeChangedAreas(), inWholePixels);
  const Image shown = surface.Read();
  EXPECT_EQ(shown.At(10, kSize.y - 10), blue);
  EXPECT_EQ(shown.At(45, kSize.y - 35), red) << "a change it was not told of is left for the caller to tell";
  // This frame has no squares and so differs from the picture everywhere they were, yet the one
  // area told of lies outside it. Clipped to the picture nothing is left, and the draw returns
  // false.
  const std::vector<Rect> outside{{{-10, -10}, {-2, -2}}};
  EXPECT_FALSE(surface.Draw(FrameOf({}), outside)) << "nothing outside the picture";
}

/// The files in the data folder's "programs", with when each was last written.
std::map<Path, std::filesystem::file_time_type> KeptPrograms() {
  std::map<Path, std::filesystem::file_time_type> kept;
  std::error_code none;
  // With an error code in place of an exception, a folder that does not exist yet gives an empty
  // map. Comparing two of these maps shows both a new file and an old one that was written again.
  for (const auto& file : std::filesystem::directory_iterator(Files::DataFolder() / "programs", none)) {
    kept[file.path()] = file.last_write_time();
  }
  return kept;
}

TEST(GlSurfaceTest, AProgramLoadedFromItsKeptBinaryDrawsAsOneCompiledAndADamagedBinaryIsCompiledAgain) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  // The process number in the name keeps test programs that run at the same time out of each
  // other's folders.
  const Path folder = std::filesystem::temp_directory_path() / fmt::format("lurbin-gl-programs-{}", getpid());
  Files::SetDataFolder(folder);
  int paints = 0;
  const DrawList frame =
      FrameOf({{{{4, 4}, {20, 20}}, {255, 0, 0, 255}},
               {{{30, 10}, {46, 26}}, {255, 255, 255, 255}, CountedTexture({8, 8}, {0, 255, 0, 255}, paints)}});
  // Each call makes a new surface, so no program can come from the memory of the one before and
  // the data folder is all that they share.
  const auto drawn = [&frame] {
    GlSurface surface;
    surface.Draw(frame, {});
    return PixelsOf(surface.Read());
  };

  const std::vector<Pixel> compiled = drawn();
  const auto kept = KeptPrograms();
  ASSERT_EQ(kept.size(), 1) << "a binary for the one program that the frame's batch needed";
  EXPECT_EQ(drawn(), compiled) << "drawn alike by the programs loaded from their binaries";
  EXPECT_EQ(KeptPrograms(), kept) << "which were loaded, not made and written again";

  // Keeps the file's name but not its contents, so the surface finds a binary where it expects one
  // and has to notice that it cannot be used.
  Files::Write(kept.begin()->first, "damaged");
  EXPECT_EQ(drawn(), compiled) << "a program whose binary is damaged is compiled again";
  // The damaged text is 7 bytes long, so a size above 100 shows that the file was written again.
  EXPECT_GT(std::filesystem::file_size(kept.begin()->first), 100) << "and its binary kept anew";
  std::filesystem::remove_all(folder);
}

// The window's surface is made before the game names its data folder: its programs are made at its first drawing, so
// that they are kept there and loaded from there by the next run instead of compiled at every start.
TEST(GlSurfaceTest, ASurfaceMadeBeforeTheDataFolderIsNamedKeepsItsProgramsInIt) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const Path folder = std::filesystem::temp_directory_path() / fmt::format("lurbin-gl-named-later-{}", getpid());
  // The folder that is named when the surface is made. Programs made that early would land in its
  // own "programs", and the count below, which looks in the folder named later, would be 0. It
  // lies inside the other folder, so one removal clears both.
  Files::SetDataFolder(folder / "before");
  const DrawList frame = FrameOf({{{{4, 4}, {20, 20}}, {255, 0, 0, 255}}});
  {
    GlSurface surface;
    Files::SetDataFolder(folder);
    surface.Draw(frame, {});
  }
  const auto kept = KeptPrograms();
  EXPECT_EQ(kept.size(), 1) << "the program that the frame needed";
  {
    GlSurface next;
    next.Draw(frame, {});
  }
  EXPECT_EQ(KeptPrograms(), kept) << "loaded by the next surface, not made and written again";
  std::filesystem::remove_all(folder);
}

/// A data folder of its own for the driver's kept programs, a frame drawn with a picture and frames of flat colour
/// only, to see a program let go and made again.
class ProgramsInUse {
 public:
  // The members below are ready before this body runs, so the folder has its name by now. They
  // also have an order to keep: `context` comes first, so that it goes last, and `paints` comes
  // before `textured`, whose texture holds a reference to it.
  ProgramsInUse() { Files::SetDataFolder(folder); }
  ProgramsInUse(const ProgramsInUse&) = delete;
  ProgramsInUse& operator=(const ProgramsInUse&) = delete;
  ~ProgramsInUse() { std::filesystem::remove_all(folder); }

  /// Draws `count` frames of flat colour after `last`, each moved from the one before so that it is drawn.
  static void DrawPlainFrames(GlSurface& surface, DrawList& last, int count) {
    for (int frame = 0; frame < count; ++frame) {
      // The left edge goes 4, 5, 4, 5, so each frame differs from its neighbour. An even count
      // ends on 5, and a further call starts at 4 and is drawn again; after an odd count its first
      // frame would equal `last` and the check below would fail.
      DrawList next = FrameOf({{{{4.0f + frame % 2, 4}, {20, 20}}, {255, 0, 0, 255}}});
      EXPECT_TRUE(surface.Draw(next, ChangedAreas(last, next)));
      last = std::move(next);
    }
  }

  const BufferContext context;
  const Path folder = std::filesystem::temp_directory_path() / fmt::format("lurbin-gl-in-use-{}", getpid());
  int paints = 0;
  const DrawList textured =
      FrameOf({{{{30, 10}, {46, 26}}, {255, 255, 255, 255}, CountedTexture({8, 8}, {0, 255, 0, 255}, paints)}});
};

TEST(GlSurfaceTest, AProgramThatNoFrameDrawsWithForAWhileIsLetGoAndMadeAgainWhenAFrameDrawsWithIt) {
  const ProgramsInUse programs;
  ASSERT_TRUE(programs.context.isCurrent);
  std::vector<Pixel> expected;
  {
    // Drawn by a surface of its own that is gone before the next is made, so the expected pixels
    // owe nothing to programs being let go.
    GlSurface fresh;
    fresh.Draw(programs.textured, {});
    expected = PixelsOf(fresh.Read());
  }

  GlSurface surface;
  DrawList last = programs.textured;
  surface.Draw(last, {});
  // The frames of flat colour need a second program and leave the textured one unused. Ten of them
  // and then 410 in all lie on either side of the wait before it is let go, so a change of that
  // wait must stay between the two.
  ProgramsInUse::DrawPlainFrames(surface, last, 10);
  EXPECT_EQ(surface.HeldPrograms(), 2) << "a program drawn with a few frames ago is kept";
  ProgramsInUse::DrawPlainFrames(surface, last, 400);
  EXPECT_EQ(surface.HeldPrograms(), 1) << "one that no frame drew with for a while is let go";
  // The surface's last picture is a plain frame, so only the difference from it is drawn; the
  // pixels still have to match the whole drawing of the fresh surface.
  surface.Draw(programs.textured, ChangedAreas(last, programs.textured));
  EXPECT_EQ(surface.HeldPrograms(), 2) << "and made again when a frame draws with it";
  EXPECT_EQ(PixelsOf(surface.Read()), expected) << "drawing as before";
}

// The driver's compiler is let go once nothing was compiled for a while; a program compiled after that starts it again.
TEST(GlSurfaceTest, AProgramCompiledLongAfterTheLastDrawsAsTheFirstCompiledOnes) {
  const ProgramsInUse programs;
  ASSERT_TRUE(programs.context.isCurrent);
  GlSurface surface;
  surface.Draw(programs.textured, {});
  const std::vector<Pixel> expected = PixelsOf(surface.Read());

  DrawList last = programs.textured;
  ProgramsInUse::DrawPlainFrames(surface, last, 400);
  ASSERT_EQ(surface.HeldPrograms(), 1) << "the textured program was let go";
  // Takes away the kept binaries while the surface lives, so the textured program can be neither
  // found in memory nor loaded, and compiling is the only way left.
  std::filesystem::remove_all(programs.folder / "programs");
  surface.Draw(programs.textured, ChangedAreas(last, programs.textured));
  // One file and not two: the flat program is still held by the surface and needs neither making
  // nor writing.
  EXPECT_EQ(KeptPrograms().size(), 1) << "with no binary left, it was compiled again";
  EXPECT_EQ(PixelsOf(surface.Read()), expected) << "and draws as the one compiled first";
}

/// Cut to a rounded box, as a mask cuts what it holds.
void AddMaskedSquare(DrawList& frame, const Rect& area, Pixel color) {
  // The clip is added before the quad because the quad names it by its index, which is the last
  // one once it is in the list.
  frame.clips.push_back({.bounds = area, .shape = ClipShape{.box = {.rect = area, .corners = Corners(4)}}});
  Quad quad;
  const std::array corners{area.min, Vec2(area.max.x, area.min.y), area.max, Vec2(area.min.x, area.max.y)};
  for (std::size_t corner = 0; corner < quad.size(); ++corner) {
    quad[corner].position = corners[corner];
    // The quad has no feature or texture set here; the rounding comes from its clip's shape alone.
    quad[corner].color = color;
  }
  frame.Add(quad, frame.clips.size() - 1, nullptr, nullptr);
}

/// A picture of four blocks of two by two texels, one colour each, so that a quad's quarters sample one colour alone:
/// the top left, top right, bottom left and bottom right, as an image's rows run from the top.
SharedTexture QuartersTexture(const std::array<Pixel, 4>& colors) {
  // The colours are copied into the painting function, which may run long after the caller's array
  // has gone.
  return std::make_shared<const Texture>(PixelSize(4, 4), Sampling::Smooth, [colors] {
    // Halving the coordinates picks the block: texel (3, 0) gives 0 * 2 + 1 = 1, the top right,
    // and (0, 2) gives 1 * 2 + 0 = 2, the bottom left.
    return ImageOf({4, 4}, [&colors](int x, int y) { return colors[(y / 2) * 2 + x / 2]; });
  });
}

// Each kind of quad reads its own values from the vertex stage: a value that arrived in another's place would show in
// the wrong colour or at the wrong place.
TEST(GlSurfaceTest, EachKindOfQuadShowsItsColoursInTheirPlaces) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  constexpr PixelSize kPicture{160, 100};
  const Rect window{{0, 0}, kPicture};
  const Pixel flat{200, 40, 40, 255};
  const Pixel fill{40, 200, 40, 255};
  const Pixel outline{40, 40, 200, 255};
  const Pixel lip{200, 200, 40, 255};
  const std::array<Pixel, 4> quarters{Pixel{255, 0, 0, 255}, Pixel{0, 255, 0, 255}, Pixel{0, 0, 255, 255},
                                      Pixel{255, 255, 255, 255}};
  const Pixel masked{40, 200, 200, 255};
  DrawList frame{.size = kPicture, .background = Color{0, 0, 0, 1}};
  frame.clips.push_back({.bounds = window});
  Painter painter(frame, {.toPixels = {}, .rect = window, .tint = Color::White()});
  const auto colorOf = [](Pixel pixel) { return Color(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1); };
  painter.Box({.rect = {{4, 4}, {24, 24}}}, {.top = colorOf(flat), .bottom = colorOf(flat)});
  painter.Box({.rect = {{30, 4}, {70, 44}}, .corners = 8}, {.top = colorOf(fill),
                                                            .bottom = colorOf(fill),
                                                            .outlineWidth = 3,
                                                            .outlineColor = colorOf(outline),
                                                            .lipDepth = 8,
                                                            .lipColor = colorOf(lip)});
  painter.Textured({{76, 4}, {116, 44}}, QuartersTexture(quarters), Color::White());
  AddMaskedSquare(frame, {{122, 4}, {152, 34}}, masked);
  // Writes the place across the quad into the red channel, so that the position which reaches the
  // material can be read back as a number.
  const auto redAcross = std::make_shared<const Material>(
      "RedAcross", "vec4 Shade(vec4 color, vec2 place) { return vec4(place.x, 0.0, 0.0, 1.0); }",
      Material::Properties{});
  Painter shaded(frame, {.toPixels = {}, .rect = {{4, 50}, {104, 90}}, .tint = Color::White(), .material = redAcross});
  shaded.Box({.rect = {{4, 50}, {104, 90}}}, {.top = Color::White(), .bottom = Color::White()});

  GlSurface surface;
  surface.Draw(frame, {});
  const Image shown = surface.Read();
  // From the lower left, as the frame places them; the picture's rows run from the top.
  const auto at = [&shown](int x, int y) { return shown.At(x, kPicture.y - 1 - y); };
  EXPECT_EQ(at(14, 14), flat);
  EXPECT_EQ(at(50, 28), fill) << "the rounded face's fill";
  EXPECT_EQ(at(31, 28), outline) << "its outline, three pixels wide";
  EXPECT_EQ(at(50, 5), lip) << "its lip, under the face";
  // The corner's circle has a radius of 8 around (38, 36). This pixel's centre is 7.5 from it both
  // ways, about 10.6 in all, so it lies clear of the edge and of its smoothing.
  EXPECT_EQ(at(30, 43), Pixel(0, 0, 0, 255)) << "the background where its corner is rounded off";
  // The point is a quarter of the way across and falls between the centres of two texels of the
  // same block, so smooth sampling blends equal colours and the comparison can be exact. Nearer
  // the middle two blocks would mix. The image's first row is at the top, so block 0 is found at
  // the greater height.
  EXPECT_EQ(at(86, 34), quarters[0]) << "each quarter of the picture where it is stretched";
  EXPECT_EQ(at(106, 34), quarters[1]);
  EXPECT_EQ(at(86, 14), quarters[2]);
  EXPECT_EQ(at(106, 14), quarters[3]);
  EXPECT_EQ(at(137, 19), masked);
  EXPECT_EQ(at(122, 4), Pixel(0, 0, 0, 255)) << "the background where the mask's corner is rounded off";
  // The box is 100 wide from 4 on, so the pixel's centre at 29.5 gives 0.255, which is 65 of 255;
  // the one at 79.5 gives 192.5. The margin of 2 takes up that half pixel and the rounding.
  EXPECT_NEAR(at(29, 70).r, 64, 2) << "the material's place, a quarter across";
  EXPECT_NEAR(at(79, 70).r, 191, 2) << "and three quarters across";
}

/// The kinds of drawing that the data folder keeps for the next run.
std::vector<int> KeptKinds() {
  const std::optional<Json> kept =
      Json::TryParse(Files::TryRead(Files::DataFolder() / "first_draws.json").value_or(""));
  std::vector<int> kinds;
  // A text that does not parse, or a list made by another driver than the current one, counts as
  // empty, so tests see only kinds that this driver could use.
  if (!kept || (*kept)["maker"].AsString() != GlDriverName()) return kinds;
  // An item that is not a whole number becomes -1, so that it shows in a comparison and is not
  // dropped.
  for (const Json& kind : (*kept)["kinds"].Items()) kinds.push_back(kind.AsInt().value_or(-1));
  return kinds;
}

/// A run's clock that moves only when told to, and a data folder of its own, both gone with it.
class RunFolder {
 public:
  RunFolder() {
    Files::SetDataFolder(folder);
    Time::UseClock(clock);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder() {
    // The clock belongs to the whole process, so the system's is put back; the next test would
    // otherwise run on one that stands still.
    Time::UseClock(std::make_shared<SystemClock>());
    std::filesystem::remove_all(folder);
  }

  const Path folder = std::filesystem::temp_directory_path() / fmt::format("lurbin-first-draws-{}", getpid());
  const std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
};

TEST(GlSurfaceTest, TheKindsOfDrawingOfTheFirstSecondsAreKeptAndTheNextRunMakesThemAheadLeavingThePictureAsItWas) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const RunFolder run;
  int paints = 0;
  const Pixel white{255, 255, 255, 255};
  // Two textures of different shapes, each with a place of its own in the list expected below,
  // though both are drawn by the textured feature.
  const SharedTexture square = CountedTexture({8, 8}, {0, 255, 0, 255}, paints);
  const SharedTexture wide = CountedTexture({5, 3}, {0, 0, 255, 255}, paints);
  const DrawList first = FrameOf({{{{4, 4}, {20, 20}}, {255, 0, 0, 255}},
                                  {{{24, 4}, {32, 12}}, white, square},
                                  {{{36, 4}, {46, 10}}, white, wide}});
  DrawList second = first;
  AddMaskedSquare(second, {{30, 24}, {50, 40}}, {255, 255, 0, 255});
  // Samples in the repeating way, which no texture above does, so its kind would stand out in the
  // list if drawing after the first seconds were still recorded. Its painting is not counted.
  const DrawList late =
      FrameOf({{{{4, 30}, {12, 38}}, white, std::make_shared<const Texture>(PixelSize(4, 4), Sampling::Repeating, [] {
                  return Image({4, 4}, Pixel{9, 9, 9, 255});
                })}});
  // The flat square goes in the batch of the first picture.
  const std::vector<int> drawnFirst{KindOf(kTextured, square.get(), nullptr), KindOf(kTextured, wide.get(), nullptr),
                                    KindOf(kMasked, nullptr, nullptr)};

  std::vector<Pixel> secondWhole;
  {
    GlSurface surface;
    surface.Draw(second, {});
    secondWhole = PixelsOf(surface.Read());
  }
  {
    GlSurface surface;
    surface.Draw(first, {});
    // One second passes, less than the recording lasts, and the masked square that comes next must
    // still be in the list.
    run.clock->Advance(1);
    surface.PrepareAhead(1);
    surface.Draw(second, ChangedAreas(first, second));
    EXPECT_EQ(PixelsOf(surface.Read()), secondWhole);
    EXPECT_TRUE(KeptKinds().empty()) << "nothing is kept while the first seconds last";
    run.clock->Advance(FirstDraws::kKeptSeconds);
    surface.Draw(late, ChangedAreas(second, late));
    // With the first seconds over, this call writes the list, even though the frame just drawn
    // brought a kind that came too late for it.
    surface.PrepareAhead(1);
  }
  EXPECT_EQ(KeptKinds(), drawnFirst) << "what the first seconds drew, in its order, and not what came later";

  // Removes the programs and leaves the list of kinds, so what is made ahead below can come only
  // from the list.
  std::filesystem::remove_all(run.folder / "programs");
  GlSurface surface;
  surface.Draw(first, {});
  const auto programsOfFirst = KeptPrograms();
  surface.PrepareAhead(0);
  EXPECT_EQ(KeptPrograms(), programsOfFirst) << "a frame with no time left makes nothing ahead";
  surface.PrepareAhead(10);
  // The first frame's own drawing made its program already; the masked kind is the one in the list
  // that still lacks one.
  EXPECT_EQ(KeptPrograms().size(), programsOfFirst.size() + 1) << "the masked program, made before a frame needs it";
  EXPECT_TRUE(surface.Draw(second, ChangedAreas(first, second)));
  EXPECT_EQ(PixelsOf(surface.Read()), secondWhole) << "the picture and its drawing state as they were";
  // Two counted textures and three surfaces that drew them give 2 * 3 = 6. Making a kind ahead
  // with the frame's own textures would have raised it.
  EXPECT_EQ(paints, 6) << "the frames' pictures painted once by each surface, none for making ahead";
}

TEST(GlSurfaceTest, AKeptListThatIsDamagedOrOfAnotherDriverIsLeftOutWholeAndReplacedByTheRunsOwn) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const RunFolder run;
  const DrawList frame = FrameOf({{{{4, 4}, {20, 20}}, {255, 0, 0, 255}}});
  std::vector<Pixel> drawn;
  {
    GlSurface surface;
    surface.Draw(frame, {});
    drawn = PixelsOf(surface.Read());
  }
  // Written as a JSON string with its quotes and escapes, so that the driver's name cannot break
  // the texts below and each fails only for the reason it is meant to.
  const std::string maker = Json(GlDriverName()).Dump();
  // One way of being wrong for each text: cut short, another maker, a number too large, one below
  // zero, a string, a repeated item, two combinations that do not fit, and a list with no maker.
  // Those with a list begin alike, and no program at all may come of them, so a list must not be
  // used up to its bad item.
  const std::vector<std::string> damaged{
      "{\"maker\": " + maker + ", \"kinds\": [2, 6",
      "{\"maker\": \"another driver\", \"kinds\": [2, 6]}",
      "{\"maker\": " + maker + ", \"kinds\": [2, 4096]}",
      "{\"maker\": " + maker + ", \"kinds\": [2, -1]}",
      "{\"maker\": " + maker + ", \"kinds\": [2, \"6\"]}",
      "{\"maker\": " + maker + ", \"kinds\": [2, 2]}",
      // Textured pictures on a flat program, and a mask's picture without a mask.
      "{\"maker\": " + maker + ", \"kinds\": [2, 8]}",
      "{\"maker\": " + maker + ", \"kinds\": [2, 128]}",
      "[2, 6]",
  };
  for (const std::string& text : damaged) {
    // Each round starts without programs; those that the round before drew with would otherwise
    // hide whether the list made any.
    std::filesystem::remove_all(run.folder / "programs");
    Files::Write(run.folder / "first_draws.json", text);
    GlSurface surface;
    surface.PrepareAhead(10);
    EXPECT_TRUE(KeptPrograms().empty()) << "nothing of it is made: " << text;
    surface.Draw(frame, {});
    EXPECT_EQ(PixelsOf(surface.Read()), drawn) << text;
    // Ends the recording of this round's surface, and the next call writes its list over the
    // damaged text.
    run.clock->Advance(FirstDraws::kKeptSeconds + 1);
    surface.PrepareAhead(1);
    EXPECT_EQ(KeptKinds(), std::vector<int>{kFlatColor}) << "replaced by what this run drew: " << text;
  }
}

/// Shaded by a material that holds a picture and a number.
DrawList FrameWithMaterial(const std::string& code) {
  DrawList frame = FrameOf({});
  // White all over, so multiplying by it changes nothing and the result does not depend on where
  // it is sampled; the quad below sets no texture coordinates.
  const auto pattern = std::make_shared<const Texture>(PixelSize(2, 2), Sampling::Repeating,
                                                       [] { return Image({2, 2}, Pixel{255, 255, 255, 255}); });
  // The code uses the properties by these names. Name and properties are the same for every code
  // passed in, so two frames made here differ in the material's code alone.
  const auto material =
      std::make_shared<const Material>("Tint", code, Material::Properties{{"_Strength", 1.0f}, {"_Pattern", pattern}});
  Quad quad;
  const std::array<Vec2, 4> corners{Vec2(8, 8), Vec2(40, 8), Vec2(40, 40), Vec2(8, 40)};
  for (std::size_t corner = 0; corner < quad.size(); ++corner) {
    quad[corner].position = corners[corner];
    quad[corner].color = {255, 255, 255, 255};
  }
  frame.Add(quad, 0, nullptr, material);
  return frame;
}

TEST(GlSurfaceTest, AMaterialIsMadeAheadFromTheLastRunsCodeAndMadeAgainWhereTheGameBringsOtherCode) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const RunFolder run;
  const DrawList red =
      FrameWithMaterial("vec4 Shade(vec4 color, vec2 place) { return vec4(_Strength, 0.0, 0.0, 1.0); }");
  const DrawList green = FrameWithMaterial(
      "vec4 Shade(vec4 color, vec2 place) { return texture(_Pattern, place) * vec4(0.0, _Strength, 0.0, 1.0); }");
  const auto drawnWhole = [](const DrawList& frame) {
    GlSurface surface;
    surface.Draw(frame, {});
    return PixelsOf(surface.Read());
  };
  // Drawn before any list is kept, so it owes nothing to programs made ahead.
  const std::vector<Pixel> greenWhole = drawnWhole(green);
  {
    GlSurface surface;
    // The run that leaves its list behind: it draws the red material alone, lets the first seconds
    // pass and writes what it drew.
    surface.Draw(red, {});
    run.clock->Advance(FirstDraws::kKeptSeconds + 1);
    surface.PrepareAhead(1);
  }

  // The list holds the red code in both rounds, as the clock stands still here and nothing new is
  // kept. For the red frame the program made ahead fits; for the green one it has the right name
  // but other code, and using it would draw red.
  for (const DrawList* frame : {&red, &green}) {
    std::filesystem::remove_all(run.folder / "programs");
    GlSurface surface;
    surface.PrepareAhead(10);
    EXPECT_EQ(KeptPrograms().size(), 1) << "the material's program made before the game brings the material";
    surface.Draw(*frame, {});
    EXPECT_EQ(PixelsOf(surface.Read()), drawnWhole(*frame)) << "drawn with the code that the game brings";
  }
  // Makes sure that the two codes give different pictures, as the comparison above could not
  // otherwise tell which one was drawn.
  EXPECT_NE(drawnWhole(red), greenWhole);
}

}  // namespace
}  // namespace Brackenhold::Testing
